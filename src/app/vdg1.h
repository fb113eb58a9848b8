#pragma once

#include <array>
#include <filesystem>

#include "app/calculator_window.h"
#include "app/design_dialog.h"

class QLabel;
class QLineEdit;

namespace voltaro {

// The Van de Graaff generator window, with its design file menu.
class TForm1 : public CalculatorWindow {
    Q_OBJECT

public:
    TForm1(const CalculatorWindowRow& row, LineSink& log);
    ~TForm1() override;

    // The boxes no longer hold the design file named right of File.
    void putInputs(const Calculator& calculator, const Inputs& in) override;

private:
    void Load1Click();
    void Save1Click();
    void Exit1Click();

    // The six boxes a design file holds, in the file's order.
    std::array<QLineEdit*, 6> designBoxes() const;
    // "Loaded design.vdg": where the boxes' texts came from or went to, until one is edited.
    void showDesignFile(const QString& done, const std::filesystem::path& file);

    DesignDialog OpenDialog1;
    DesignDialog SaveDialog1;
    QLabel* designFile_;  // in the menu bar, right of File
};

}  // namespace voltaro
