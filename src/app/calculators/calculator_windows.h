#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/calculators/calculator_table.h"
#include "app/main/results_log.h"

namespace voltaro {

class CalculatorWindow;

// The calculator windows of one run, one per row of the calculator table. Each
// is built hidden when first asked for, belonging to the main window, and
// lives until the program ends, so that it keeps its texts, choices and place
// between showings.
class CalculatorWindows {
public:
    CalculatorWindows(QWidget& mainWindow, ResultsLog& log);
    ~CalculatorWindows();

    CalculatorWindow& window(const CalculatorWindowRow& row);
    // The window of `row` if it is built, else nullptr.
    CalculatorWindow* builtWindow(const CalculatorWindowRow& row) const;
    // The windows built so far.
    std::vector<QWidget*> built() const;

private:
    QWidget& mainWindow_;
    ResultsLog& log_;
    // By the row's place in calculatorTable(); empty until built.
    std::vector<std::unique_ptr<CalculatorWindow>> windows_;
};

}  // namespace voltaro
