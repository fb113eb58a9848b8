#pragma once

#include <QMainWindow>
#include <memory>

#include "core/line_sink.h"

namespace Ui {
class TForm3;
}

namespace voltaro {

// The window for two disks cut from a rectangular plate.
class TForm3 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm3(LineSink& log);
    ~TForm3() override;

private:
    void Button1Click();
    void Button2Click();
    void PlotButtonClick();

    std::unique_ptr<Ui::TForm3> ui;
    LineSink& log_;
};

}  // namespace voltaro
