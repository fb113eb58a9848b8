#pragma once

#include <vector>

#include "core/drawing/drawing.h"
#include "core/drawing/sheet.h"

namespace voltaro {

struct Calculator;
class CalculationReport;

// The flat shape of one Leyden jar plate, as the calculation gives it (cm,
// degrees).
struct UnrolledPlate {
    double topDiameter = 0;
    double bottomDiameter = 0;
    bool sector = false;  // an annular sector; else a rectangle
    // The sector's; a plate narrower at the top has negative radii and angle.
    double outerRadius = 0;  // rout
    double innerRadius = 0;  // rin, the radius of the bottom edge
    double angle = 0;        // alpha
    double innerChord = 0;
    double outerChord = 0;
    double width = 0;  // the rectangle's
};

struct LeydenJarPlates {
    UnrolledPlate external;
    UnrolledPlate internal;
    double length = 0;  // h, along the side, cm
};

// The external and the internal plate, each labelled with its dimensions and
// an arrow to its bottom edge. A sector is drawn with its arcs' centre below
// it; one narrower at the top is the same band with its bottom edge outside.
// Throws ErrorKind::Undrawable for a size that is not more than 0 or a sector
// of a full turn or more.
Drawing leydenJarTemplate(const LeydenJarPlates& plates, const std::vector<InputValue>& inputs);

// The template of one Leyden jar calculation, from what it reported.
Drawing leydenJarTemplate(const Calculator& calculator, const CalculationReport& report);

}  // namespace voltaro
