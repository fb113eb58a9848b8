/*
 * Declares a window with one slot to run its calculator and one to plot it.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "core/line_sink.h"

namespace Ui {
class TForm4;
}

namespace voltaro {

// The ball spark gap window.
class TForm4 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm4(LineSink& log);
    ~TForm4() override;

private:
    void Button1Click();
    void PlotButtonClick();

    std::unique_ptr<Ui::TForm4> ui;
    // Held by reference, so the sink must outlive the window.
    LineSink& log_;
};

}  // namespace voltaro
