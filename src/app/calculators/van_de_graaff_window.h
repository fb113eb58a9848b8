#pragma once

#include <filesystem>

#include "app/calculators/calculator_window.h"
#include "app/dialogs/design_dialog.h"

class QLabel;

namespace voltaro {

// The Van de Graaff generator window, with its design file menu.
class VanDeGraaffWindow : public CalculatorWindow {
    Q_OBJECT

public:
    VanDeGraaffWindow(const CalculatorWindowRow& row, ResultsLog& log);
    ~VanDeGraaffWindow() override;

    // The boxes no longer hold the design file named right of File.
    void putInputs(const Calculator& calculator, const Inputs& in) override;

private:
    void loadDesign();
    void saveDesign();
    void closeWindow();

    // "Loaded design.vdg": where the boxes' texts came from or went to, until one is edited.
    void showDesignFile(const QString& done, const std::filesystem::path& file);

    DesignDialog openDesignDialog;
    DesignDialog saveDesignDialog;
    QLabel* designFile_;  // in the menu bar, right of File
};

}  // namespace voltaro
