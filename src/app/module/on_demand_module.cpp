/*
 * Fills the table of functions through which these windows are opened, turning each calculator's
 * command-line name back into the calculator, so the name must be one that findCalculator knows.
 */
#include "app/module/on_demand_module.h"

#include "app/field/field_window.h"
#include "app/main/log_print.h"
#include "app/plot/plot_window.h"
#include "app/template/cutting_template_button.h"
#include "core/calculator.h"

namespace voltaro {

const OnDemandModule& onDemandModule()
{
    // Built on the first call and kept from then on, so a pointer to it stays valid.
    static const OnDemandModule module{
        [](QWidget& window, std::string_view calculator) { openPlotWindow(window, *findCalculator(calculator)); },
        [](QWidget& window, std::string_view calculator) { openCuttingTemplate(window, *findCalculator(calculator)); },
        printLog,
        [](QWidget& window, std::string_view calculator) { openFieldWindow(window, *findCalculator(calculator)); },
    };
    return module;
}

}  // namespace voltaro
