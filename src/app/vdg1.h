#pragma once

#include <QMainWindow>
#include <memory>

#include "core/line_sink.h"

namespace Ui {
class TForm1;
}

namespace voltaro {

// The Van de Graaff generator window.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(LineSink& log);
    ~TForm1() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm1> ui;
    LineSink& log_;
};

}  // namespace voltaro
