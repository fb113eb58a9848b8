#pragma once

#include "core/calculator.h"

namespace voltaro {

// Flat capacitor centred on a rectangular dielectric plate: the plate size for
// a wanted capacitance, given the dielectric constant and the effective extra
// margin that the calibration reports. Ten lines.
extern const Calculator plateCapacitor;

}  // namespace voltaro
