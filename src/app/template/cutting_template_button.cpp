/*
 * Reads the window's texts, makes the cutting template from them and shows it, all inside
 * runHandler so that it covers errors from each step.
 */
#include "app/template/cutting_template_button.h"

#include "app/calculators/calculator_form.h"
#include "app/dialogs/error_report.h"
#include "app/template/template_window.h"
#include "core/catalogue.h"

namespace voltaro {

void openCuttingTemplate(QWidget& window, const Calculator& calculator)
{
    runHandler(window,
               [&] { showTemplate(window, cuttingTemplate(calculator, CalculatorForm(window, calculator).read())); });
}

}  // namespace voltaro
