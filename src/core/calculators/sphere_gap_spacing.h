#pragma once

#include "core/calculator.h"

namespace voltaro {

// Sphere gap voltmeter, the other way round: the spacing at which the gap
// sparks over at a voltage, solved from the sphere gap's own calculation. An
// empty line, the spacing found, then that spacing's sphere gap lines.
extern const Calculator sphereGapSpacing;

}  // namespace voltaro
