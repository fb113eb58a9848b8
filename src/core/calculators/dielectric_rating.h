#pragma once

#include "core/calculator.h"

namespace voltaro {

// The voltage a dielectric wall stands: puncture and working voltage, the charge
// and energy of a capacitance at the working voltage, and the bare margin its
// plates' edges need. Eight lines.
extern const Calculator dielectricRating;

}  // namespace voltaro
