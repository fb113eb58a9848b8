#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "app/design_dialog.h"
#include "core/line_sink.h"

class QLineEdit;

namespace Ui {
class TForm1;
}

namespace voltaro {

// The Van de Graaff generator window, with its design file menu.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(LineSink& log);
    ~TForm1() override;

private:
    void Button1Click();
    void PlotButtonClick();
    void Load1Click();
    void Save1Click();
    void Exit1Click();

    // The six boxes a design file holds, in the file's order.
    std::array<QLineEdit*, 6> designBoxes() const;

    std::unique_ptr<Ui::TForm1> ui;
    LineSink& log_;
    DesignDialog OpenDialog1;
    DesignDialog SaveDialog1;
};

}  // namespace voltaro
