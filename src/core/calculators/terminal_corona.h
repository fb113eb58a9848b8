#pragma once

#include <vector>

#include "core/calculator.h"

namespace voltaro {

// A spherical terminal in the day's air, above an earthed floor or isolated:
// the voltage at which it goes into corona, its capacitance there, and the
// charge and energy it then holds, beside the Van de Graaff window's 30 kV/cm
// times the radius. Eight lines.
extern const Calculator terminalCorona;

// Its boxes, radio groups and quantities, for the calculator that answers it
// the other way round; functions, so that a global in another file may copy
// them whatever the order the globals are built in.
std::vector<FieldInfo> terminalCoronaFields();
std::vector<ChoiceInfo> terminalCoronaChoices();
std::vector<QuantityInfo> terminalCoronaQuantities();

}  // namespace voltaro
