#pragma once

#include <iosfwd>

#include "core/calculator.h"

namespace voltaro {

// voltaro-calc --help: how to call it, and every calculator.
void listCalculators(std::ostream& out);
// voltaro-calc CALC --help: a calculator's fields, radio groups, quantities and cases.
void listFields(const Calculator& calc, std::ostream& out);

}  // namespace voltaro
