#pragma once

#include <string>

#include "core/number/extended.h"

namespace voltaro {

// A number in fixed notation with `decimals` places, right-aligned with blanks
// in `width` characters and never cut. The digits are those of the value first
// rounded (ties to even) to 18 significant digits, or to 17 decimal places below
// 1, then rounded half away from zero to `decimals`; positions beyond that
// precision show as zeros. "-" whenever the sign bit is set. From 2^120 on the
// exponential form " d.dddE+dddd" with width - 8 significant digits (2 to 18).
// Infinities and NaN give "+Inf", "-Inf" and "Nan".
std::string fixedText(Extended value, int width, int decimals);

}  // namespace voltaro
