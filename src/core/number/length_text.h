#pragma once

#include <string_view>

#include "core/number/extended.h"

namespace voltaro {

// A length as typed in a box that takes a unit: a number as the field rule
// reads it, then optionally a unit, blanks allowed before it: "12in", "12 in",
// "12\"", "305mm", "0.3m", "30.5cm"; the box's own unit `boxUnit` ("mm", "cm"
// or "m") when none. The value is in the box's unit.
//
// Throws Error(MalformedNumber) naming `field`, "'12 ft' is not a valid number"
// as for any refused text, and the field rule's faults.
Stored lengthInUnit(std::string_view text, std::string_view boxUnit, std::string_view field);

// The same for a box in centimetres.
Stored lengthInCentimetres(std::string_view text, std::string_view field);

}  // namespace voltaro
