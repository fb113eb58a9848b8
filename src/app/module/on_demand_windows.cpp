/*
 * Opens the windows through a table of functions, taken either from the program itself or from the
 * library beside it. Each open call asks module() for the table, and the library is loaded only
 * when no linked table has been set.
 */
#include "app/module/on_demand_windows.h"

#include <QCoreApplication>
#include <QLibrary>
#include <string>

#include "app/dialogs/error_report.h"
#include "app/module/on_demand_module.h"
#include "core/errors.h"

namespace voltaro::on_demand {
namespace {

const OnDemandModule* linkedModule = nullptr;

const OnDemandModule& module()
{
    // While a linked table is set, the library is not even looked for.
    return linkedModule ? *linkedModule : installedModule();
}

}  // namespace

// Loaded once and never unloaded: its windows may outlive any caller.
const OnDemandModule& installedModule()
{
    // Set only after a successful load, so a call after a failure tries again.
    static const OnDemandModule* loaded = nullptr;
    if (loaded)
        return *loaded;
    // Beside the program as installed and as built (VOLTARO_MODULE: relative to the binaries' folder).
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/" VOLTARO_MODULE));
    using Entry = const OnDemandModule* (*)();
    // resolve() loads the library first, and gives null whether the file or the function is
    // missing.
    const auto entry = reinterpret_cast<Entry>(library.resolve(onDemandModuleEntry));
    if (!entry) {
        std::string message = "The plot and template windows cannot be loaded: ";
        message += library.errorString().toStdString();
        throw Error(ErrorKind::Io, message);
    }
    loaded = entry();
    return *loaded;
}

void useLinkedModule(const OnDemandModule& linked)
{
    // Only the address is kept, so `linked` must outlive every later opening.
    linkedModule = &linked;
}

void openPlotWindow(QWidget& window, const Calculator& calculator)
{
    // module() is called inside the handler so that an Error from loading is raised where
    // runHandler can report it.
    runHandler(window, [&] { module().openPlotWindow(window, calculator.name); });
}

void openCuttingTemplate(QWidget& window, const Calculator& calculator)
{
    runHandler(window, [&] { module().openCuttingTemplate(window, calculator.name); });
}

void openFieldWindow(QWidget& window, const Calculator& calculator)
{
    runHandler(window, [&] { module().openFieldWindow(window, calculator.name); });
}

void printLog(QWidget& parent, const ResultsLog& log)
{
    runHandler(parent, [&] { module().printLog(parent, log); });
}

}  // namespace voltaro::on_demand
