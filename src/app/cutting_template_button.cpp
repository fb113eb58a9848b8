/*
 * Turns a window's current inputs into a cutting template and shows it, all inside runHandler,
 * which reports a thrown Error.
 */
#include "app/cutting_template_button.h"

#include "app/calculator_run.h"
#include "app/error_report.h"
#include "app/template_window.h"
#include "core/catalogue.h"

namespace voltaro {

void openCuttingTemplate(QWidget& window, const Calculator& calculator)
{
    runHandler(window, [&] { showTemplate(window, cuttingTemplate(calculator, readInputs(window, calculator))); });
}

}  // namespace voltaro
