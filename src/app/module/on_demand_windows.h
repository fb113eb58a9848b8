#pragma once

#include "core/calculator.h"

class QWidget;

namespace voltaro {

class ResultsLog;
struct OnDemandModule;

// The windows that need Qt Charts, Qt Print Support or Qt SVG, whose
// libraries take as long to load as the rest of the start-up: they are in a
// module of their own, loaded the first time one of them is asked for. A
// module that cannot be loaded is reported as an error over `window`.
namespace on_demand {

void openPlotWindow(QWidget& window, const Calculator& calculator);
void openCuttingTemplate(QWidget& window, const Calculator& calculator);
void printLog(QWidget& parent, const ResultsLog& log);
void openFieldWindow(QWidget& window, const Calculator& calculator);

// The module beside the program, loaded on the first call. Throws Error when
// it cannot be loaded.
const OnDemandModule& installedModule();
// Has the windows of `linked`, linked into the program, opened instead: a
// window test then sees the classes it knows.
void useLinkedModule(const OnDemandModule& linked);

}  // namespace on_demand
}  // namespace voltaro
