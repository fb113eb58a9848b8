#pragma once

#include <string>
#include <string_view>

#include "core/number/extended.h"

namespace voltaro {

// The number an edit box's text stands for: blanks, an optional sign, digits
// with an optional "." (either side may be empty), an optional exponent, then
// only blanks. "", "-" and "." give 0. The mantissa digits are accumulated as
// one integer in extended precision and scaled by a single multiplication or
// division by 10^n (n = exponent - decimal places); n <= -5120 gives 0.
//
// Throws Error(MalformedNumber) for any other text, and Error(Overflow) when
// n >= 5120 or the value leaves the extended range.
Extended fieldValue(std::string_view text);

// The message for a refused text: the text as typed, cut to 40 characters.
std::string malformedNumberMessage(std::string_view text);

}  // namespace voltaro
