/*
 * Declares a window that owns its generated controls and borrows the log its calculation writes
 * to.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "core/line_sink.h"

namespace Ui {
class TForm2;
}

namespace voltaro {

// The Leyden jar window.
class TForm2 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm2(LineSink& log);
    ~TForm2() override;

private:
    void Button1Click();
    void Button2Click();
    void PlotButtonClick();

    std::unique_ptr<Ui::TForm2> ui;
    // Not owned: the sink must outlive the window.
    LineSink& log_;
};

}  // namespace voltaro
