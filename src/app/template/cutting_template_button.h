#pragma once

#include "core/calculator.h"

class QWidget;

namespace voltaro {

// A press of a calculator window's "Cutting template..." button: calculates
// with the window's current texts, appending nothing to the log, and shows the
// template in the window's template window; reports an error that stops it.
void openCuttingTemplate(QWidget& window, const Calculator& calculator);

}  // namespace voltaro
