#pragma once

#include "core/calculator.h"

namespace voltaro {

// What a belt or disk machine delivers: the charge density its surfaces carry
// at the air's breakdown field, the current that carries, and what that current
// does to a load: the time to charge it to a voltage, where leakage holds it,
// the sparks a second over a gap and their energy, and the power.
extern const Calculator machineCurrent;

}  // namespace voltaro
