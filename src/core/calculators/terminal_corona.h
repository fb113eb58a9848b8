#pragma once

#include "core/calculator.h"

namespace voltaro {

// A spherical terminal in the day's air, above an earthed floor or isolated:
// the voltage at which it goes into corona, its capacitance there, and the
// charge and energy it then holds, beside the Van de Graaff window's 30 kV/cm
// times the radius. Eight lines.
extern const Calculator terminalCorona;

}  // namespace voltaro
