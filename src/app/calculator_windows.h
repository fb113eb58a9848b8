#pragma once

#include <QWidget>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/line_sink.h"

namespace voltaro {

// A push button of a calculator window and the calculation it runs.
struct CalculateButton {
    std::string_view button;  // "Button1"
    const Calculator* calculator;
};

// One calculator window: its object name, the main window's button that shows
// it, the calculations its own buttons run, and how it is built.
struct CalculatorWindowKind {
    std::string_view name;              // "Form1"
    std::string_view mainWindowButton;  // "Button3"
    std::vector<CalculateButton> calculateButtons;
    std::unique_ptr<QWidget> (*build)(LineSink& log);
};

// Every calculator window, in the order of calculators().
std::span<const CalculatorWindowKind> calculatorWindowKinds();
// The kind named `name`, or nullptr.
const CalculatorWindowKind* findCalculatorWindowKind(std::string_view name);

// The calculator windows of one run. Each is built hidden when first asked
// for, belonging to the main window, and lives until the program ends, so that
// it keeps its texts, choices and place between showings.
class CalculatorWindows {
public:
    CalculatorWindows(QWidget& mainWindow, LineSink& log);
    ~CalculatorWindows();

    QWidget& window(const CalculatorWindowKind& kind);
    // The windows built so far.
    std::vector<QWidget*> built() const;

private:
    QWidget& mainWindow_;
    LineSink& log_;
    // By the kind's place in calculatorWindowKinds(); empty until built.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace voltaro
