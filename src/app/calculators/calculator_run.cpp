#include "app/calculators/calculator_run.h"

#include "app/calculators/calculator_form.h"
#include "app/dialogs/error_report.h"
#include "core/calculation.h"

namespace voltaro {

std::vector<std::string> runCalculator(QWidget& window, const Calculator& calculator, CalculationSink& log)
{
    const Inputs typed = CalculatorForm(window, calculator).read();
    RowRecorder recorder(calculator);
    const CalculationRow& row = recorder.run(typed);
    log.addCalculation(typed, row);
    if (recorder.error())
        reportError(window, *recorder.error());
    return row.warnings;
}

}  // namespace voltaro
