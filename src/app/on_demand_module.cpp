/*
 * Gives the windows' functions as one table, whose entries look a calculator up by name and pass
 * it on by reference.
 */
#include "app/on_demand_module.h"

#include "app/cutting_template_button.h"
#include "app/field_window.h"
#include "app/log_print.h"
#include "app/plot_window.h"
#include "core/calculator.h"

namespace voltaro {

const OnDemandModule& onDemandModule()
{
    // A static, because callers get a reference and may hold on to it after the call.
    static const OnDemandModule module{
        [](QWidget& window, std::string_view calculator) { openPlotWindow(window, *findCalculator(calculator)); },
        [](QWidget& window, std::string_view calculator) { openCuttingTemplate(window, *findCalculator(calculator)); },
        printLog,
        [](QWidget& window, std::string_view calculator) { openFieldWindow(window, *findCalculator(calculator)); },
    };
    return module;
}

}  // namespace voltaro
