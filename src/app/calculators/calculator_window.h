#pragma once

#include <QMainWindow>

#include "app/calculators/calculator_form.h"
#include "app/calculators/calculator_table.h"
#include "app/calculators/warning_line.h"
#include "app/main/results_log.h"
#include "app/qt_text.h"

namespace voltaro {

// A calculator window, built from its row of the calculator table: its
// Designer file, its calculate buttons appending to the log, and its plot,
// cutting template and material buttons when the row has them.
class CalculatorWindow : public QMainWindow {
    Q_OBJECT

public:
    CalculatorWindow(const CalculatorWindowRow& row, ResultsLog& log);
    ~CalculatorWindow() override;

    const CalculatorWindowRow& row() const { return row_; }

    // Puts `in`, the texts and choices of one of the window's calculators,
    // into its boxes and groups, pressing nothing.
    virtual void putInputs(const Calculator& calculator, const Inputs& in);

protected:
    // The control named `name` of the window's Designer file; throws
    // std::logic_error when there is none.
    template <typename Control>
    Control& control(std::string_view name) const
    {
        return findControl<Control>(*this, name);
    }

    ResultsLog& log() const { return log_; }
    // The press of the window's first calculate button.
    void calculate();

private:
    // Runs `calculator` on the window's texts, its lines to the log and its warnings to the warning line.
    void run(const Calculator& calculator);

    const CalculatorWindowRow& row_;
    ResultsLog& log_;
    WarningLine* warningLine_;
};

}  // namespace voltaro
