#pragma once

#include <string_view>

#include "core/number/extended.h"

namespace voltaro {

// A length as typed in a box that takes a unit: a number as the field rule
// reads it, then optionally a unit, blanks allowed before it: "12in", "12 in",
// "12\"", "305mm", "0.3m", "30.5cm"; centimetres when none.
//
// Throws Error(MalformedNumber) naming `field`, "'12 ft' is not a valid number"
// as for any refused text, and the field rule's faults.
Stored lengthInCentimetres(std::string_view text, std::string_view field);

}  // namespace voltaro
