#pragma once

#include "core/calculator.h"
#include "core/calculators/build_checks.h"

namespace voltaro {

// Leyden jar with a conical cup: plate diameters, the flat shape each plate is
// cut from, plate areas and the capacitance as two plates and as two cylinders.
// Thirteen, seventeen or twenty-one lines.
extern const Calculator leydenJar;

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

// The cup and where its plates lie on it, as typed (cm; the lengths along the side).
struct LeydenJarCup {
    double side = 0;            // s
    double topDiameter = 0;     // dmax
    double bottomDiameter = 0;  // dmin
    double plateLength = 0;     // h
    double plateStart = 0;      // h0, from the bottom edge
    double wall = 0;            // w
};

// Why no cup of these sizes can be made, in the order a cutting template
// refuses them, before the plates' problems: a size that is not more than 0,
// or plates running off the side.
BuildProblems leydenJarCupProblems(const LeydenJarCup& cup);

// Why the plates cannot be cut, in the order a cutting template refuses them:
// a size that is not more than 0, or a sector of a full turn or more.
BuildProblems leydenJarProblems(const LeydenJarPlates& plates);

}  // namespace voltaro
