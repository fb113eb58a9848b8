#pragma once

#include <vector>

#include "core/calculators/leyden_jar.h"
#include "core/drawing/drawing.h"
#include "core/drawing/sheet.h"

namespace voltaro {

struct Calculator;
class CalculationReport;

// The external and the internal plate, each labelled with its dimensions and
// an arrow to its bottom edge. A sector is drawn with its arcs' centre below
// it; one narrower at the top is the same band with its bottom edge outside.
// Throws ErrorKind::Undrawable for a size that is not more than 0 or a sector
// of a full turn or more.
Drawing leydenJarTemplate(const LeydenJarPlates& plates, const std::vector<InputValue>& inputs);

// The template of one Leyden jar calculation, from what it reported; it
// refuses a cup that cannot be made before its plates.
Drawing leydenJarTemplate(const Calculator& calculator, const CalculationReport& report);

}  // namespace voltaro
