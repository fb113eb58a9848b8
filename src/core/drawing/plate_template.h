#pragma once

#include <vector>

#include "core/calculators/plate_capacitor.h"
#include "core/drawing/drawing.h"
#include "core/drawing/sheet.h"

namespace voltaro {

struct Calculator;
class CalculationReport;

// The dielectric's outline for reference with the capacitor plate centred on
// it, and on its own the disk plate of the same capacitance with its centre
// marked. Throws ErrorKind::Undrawable for a plate larger than its dielectric,
// a size that is not more than 0, or corners rounded beyond half the plate.
Drawing plateCapacitorTemplate(const CapacitorPlates& plates, const std::vector<InputValue>& inputs);

// The template of one plate capacitor calculation, from what it reported.
Drawing plateCapacitorTemplate(const Calculator& calculator, const CalculationReport& report);

}  // namespace voltaro
