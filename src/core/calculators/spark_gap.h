#pragma once

#include "core/calculator.h"

namespace voltaro {

// Spark voltage of a gap in air between two equal balls or a ball and a plane,
// by the closed formula and by an approximation. An empty line and one line.
extern const Calculator sparkGap;

}  // namespace voltaro
