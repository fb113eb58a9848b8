#pragma once

#include "core/calculator.h"

namespace voltaro {

// A toroid or corona ring in the day's air, above an earthed floor or isolated,
// by the field engine: its capacitance, its highest surface field at a voltage,
// the voltages at which it breaks out and goes into corona, and the builders'
// empirical capacitance beside the computed one. Nine lines, the first blank.
extern const Calculator toroid;

}  // namespace voltaro
