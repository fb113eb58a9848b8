#pragma once

#include "core/calculator.h"

namespace voltaro {

// Calibration of the plate capacitor model from two test capacitors on one
// dielectric: the effective extra margin and the relative dielectric constant.
// Four lines, from two texts.
extern const Calculator plateCalibration;

}  // namespace voltaro
