#pragma once

#include <string>
#include <vector>

#include "core/calculator.h"

namespace voltaro {

// Flat capacitor centred on a rectangular dielectric plate: the plate size for
// a wanted capacitance, given the dielectric constant and the effective extra
// margin that the calibration reports. Ten lines.
extern const Calculator plateCapacitor;

// A plate capacitor's plates, as the calculation gives them (cm).
struct CapacitorPlates {
    double dielectricWidth = 0;   // W
    double dielectricLength = 0;  // L
    double plateWidth = 0;        // Pw
    double plateLength = 0;       // Pl
    double cornerRadius = 0;      // r
    double margin = 0;            // from the dielectric's edges to the plate's: m + x
    double diskRadius = 0;        // Rd
};

// Why the plates cannot be cut, in the order a cutting template refuses them:
// a size that is not more than 0, a plate larger than its dielectric, corners
// rounded below 0 or beyond half the plate.
std::vector<std::string> capacitorPlateProblems(const CapacitorPlates& plates);

}  // namespace voltaro
