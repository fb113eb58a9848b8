#pragma once

#include "core/number/extended.h"

namespace voltaro {

// A conducting sphere of radius R whose centre is h above an earthed conducting
// floor, as functions of x = h / R. Each sums a series whose terms fall as
// e^(-n·α), cosh α = x, so the closer the floor the more terms: close to it
// the first few thousand are summed and the rest in closed form.

// The least gap between a sphere and the floor, over its radius: nearer, it
// touches the floor as far as any builder can tell.
inline constexpr long double closestFloorClearance = 1e-9L;

// Whether a sphere at x = h / R clears the floor by more than
// closestFloorClearance of its radius.
bool sphereClearsFloor(Extended heightOverRadius);

// C / (4π·ε0·R) of a sphere that clears the floor: 1 far from it, growing
// without bound as h → R.
Extended sphereAboveFloorCapacitanceRatio(Extended heightOverRadius);

// The highest field on the surface of a sphere that clears the floor, at the
// point facing it, as a multiple of V / R: 1 far from the floor, nearly
// R / (h − R) close to it.
Extended sphereAboveFloorFieldFactor(Extended heightOverRadius);

}  // namespace voltaro
