#pragma once

#include <array>
#include <filesystem>

#include "app/calculators/calculator_window.h"
#include "app/dialogs/design_dialog.h"

class QLabel;
class QLineEdit;

namespace voltaro {

// The Van de Graaff generator window, with its design file menu.
class VanDeGraaffWindow : public CalculatorWindow {
    Q_OBJECT

public:
    VanDeGraaffWindow(const CalculatorWindowRow& row, LineSink& log);
    ~VanDeGraaffWindow() override;

    // The boxes no longer hold the design file named right of File.
    void putInputs(const Calculator& calculator, const Inputs& in) override;

private:
    void loadDesign();
    void saveDesign();
    void closeWindow();

    // The six boxes a design file holds, in the file's order.
    std::array<QLineEdit*, 6> designBoxes() const;
    // "Loaded design.vdg": where the boxes' texts came from or went to, until one is edited.
    void showDesignFile(const QString& done, const std::filesystem::path& file);

    DesignDialog openDesignDialog;
    DesignDialog saveDesignDialog;
    QLabel* designFile_;  // in the menu bar, right of File
};

}  // namespace voltaro
