#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"

class QWidget;

namespace voltaro {

// One press of a calculator's button: reads `window`, runs `calculator`,
// hands the whole calculation to `log` at once, and reports an error that
// stopped it. Returns its warnings, which the log never has.
std::vector<std::string> runCalculator(QWidget& window, const Calculator& calculator, CalculationSink& log);

}  // namespace voltaro
