#pragma once

#include "core/calculator.h"

class QWidget;

namespace voltaro {

// What one press of a calculator's button reads from `window`: the texts of
// the edit boxes and the items of the radio groups that the calculator names.
Inputs readInputs(const QWidget& window, const Calculator& calculator);

// One press of a calculator's button: reads `window`, runs `calculator` into
// `log`, hands `log` the whole calculation, and reports an error that stops it.
void runCalculator(QWidget& window, const Calculator& calculator, LineSink& log);

}  // namespace voltaro
