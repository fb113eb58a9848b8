#pragma once

#include "core/calculator.h"

namespace voltaro {

// Van de Graaff generator: maximum and working voltage, belt length, charging
// current, terminal capacitance, energy, charge, power, pulley speed, charging
// time and maximum load. Thirteen lines.
extern const Calculator vanDeGraaff;

}  // namespace voltaro
