#pragma once

#include <QMainWindow>
#include <memory>

#include "core/line_sink.h"

namespace Ui {
class TForm5;
}

namespace voltaro {

// The plate capacitor window: plate dimensions on the left, calibration from
// two test capacitors on the right.
class TForm5 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm5(LineSink& log);
    ~TForm5() override;

private:
    void Button1Click();
    void PlotButtonClick();
    void Button2Click();
    void Button3Click();

    std::unique_ptr<Ui::TForm5> ui;
    LineSink& log_;
};

}  // namespace voltaro
