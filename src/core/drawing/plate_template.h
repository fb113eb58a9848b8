#pragma once

#include <vector>

#include "core/drawing/drawing.h"
#include "core/drawing/sheet.h"

namespace voltaro {

struct Calculator;
class CalculationReport;

// A plate capacitor's plates, as the calculation gives them (cm).
struct CapacitorPlates {
    double dielectricWidth = 0;   // W, drawn across
    double dielectricLength = 0;  // L, drawn down
    double plateWidth = 0;        // Pw
    double plateLength = 0;       // Pl
    double cornerRadius = 0;      // r
    double margin = 0;            // from the dielectric's edges to the plate's: m + x
    double diskRadius = 0;        // Rd
};

// The dielectric's outline for reference with the capacitor plate centred on
// it, and on its own the disk plate of the same capacitance with its centre
// marked. Throws ErrorKind::Undrawable for a plate larger than its dielectric,
// a size that is not more than 0, or corners rounded beyond half the plate.
Drawing plateCapacitorTemplate(const CapacitorPlates& plates, const std::vector<InputValue>& inputs);

// The template of one plate capacitor calculation, from what it reported.
Drawing plateCapacitorTemplate(const Calculator& calculator, const CalculationReport& report);

}  // namespace voltaro
