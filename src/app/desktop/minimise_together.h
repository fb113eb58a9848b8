#pragma once

#include <QObject>
#include <QWidget>
#include <vector>

#include "app/calculators/calculator_windows.h"

namespace voltaro {

// Minimising the main window takes the open calculator windows with it;
// restoring it brings them back where they were, not minimised.
class MinimiseTogether : public QObject {
public:
    MinimiseTogether(QWidget& mainWindow, const CalculatorWindows& calculatorWindows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mainWindow_;
    const CalculatorWindows& calculatorWindows_;
    std::vector<QWidget*> hidden_;
};

// Minimising `window`, which has no taskbar entry to come back by, minimises
// the main window, which takes every calculator window with it.
void minimiseWithMainWindow(QWidget& window, QWidget& mainWindow);

}  // namespace voltaro
