#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculator.h"

namespace voltaro {

// The Van de Graaff edit boxes a design file holds, one line each, in this order.
inline constexpr std::array<std::string_view, 6> designFields{"Eradius",   "Ewidth", "Ediameter",
                                                              "Edistance", "Eturns", "Evoltage"};

// The most characters a line of a design file may hold: as many as an edit
// box takes. A longer line is refused, on load and on save alike.
inline constexpr std::size_t longestDesignLine = 32767;

// The texts of those boxes, in UTF-8, in the order of designFields.
using DesignTexts = std::array<std::string, designFields.size()>;

DesignTexts designTexts(const Inputs& in);
void setDesignTexts(Inputs& in, const DesignTexts& texts);

// The index of the first text that a calculation would refuse as a number:
// a sign that the file read is no design. None when every text is a number,
// empty or blanks (a number too large for the calculation is still a number).
std::optional<std::size_t> firstTextNotANumber(const DesignTexts& texts);

}  // namespace voltaro
