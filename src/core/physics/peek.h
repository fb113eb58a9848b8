#pragma once

#include "core/number/extended.h"

namespace voltaro {

// Peek's visual corona onset fields (peak, kV/cm), δ the relative air density
// and m the surface's irregularity factor (F. W. Peek, Dielectric Phenomena in
// High-Voltage Engineering, 3rd ed., McGraw-Hill, 1929, ch. II).

// Of a sphere of radius R cm: g = 27.2 · δ · m · (1 + 0.54 / √(δ·R)).
Extended peekSphereOnsetField(Extended density, Extended surfaceFactor, Extended radius);
// Of a round conductor of radius r cm: g = 30 · δ · m · (1 + 0.301 / √(δ·r)).
Extended peekConductorOnsetField(Extended density, Extended surfaceFactor, Extended radius);

}  // namespace voltaro
