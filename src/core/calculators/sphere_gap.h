#pragma once

#include "core/calculator.h"

namespace voltaro {

// Sphere gap voltmeter: the spark-over voltage of two spheres or a sphere and a
// plane at a spacing, in the air of the day and in standard air. An empty line
// and three or four lines.
extern const Calculator sphereGap;

}  // namespace voltaro
