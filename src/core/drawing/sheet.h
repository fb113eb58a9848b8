#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/calculators/build_checks.h"
#include "core/drawing/drawing.h"

namespace voltaro {

// Text sizes on a sheet, mm.
constexpr long double titleHeight = 5;
constexpr long double textHeight = 3.5;
constexpr long double smallTextHeight = 3;
// From one baseline to the next, for a text `height` high.
constexpr long double lineStep(long double height)
{
    return height * 1.4;
}

// How wide a text will come out, overestimated so that it never runs past
// the room it was given: the fonts' widest average character is 0.6 em.
double estimatedWidth(std::string_view text, long double height);

// An input of the calculation, as its window labels it, for the title.
struct InputValue {
    std::string label;  // "Cup side length (cm)"
    double value;
};

// Pieces drawn about their own corner (0, 0), and the room they take.
struct Block {
    std::vector<Piece> pieces;
    double width = 0;
    double height = 0;
};

// The check bar with its top-left corner at `topLeft`: a bar exactly 100 mm
// long, ticks every centimetre above it and the words to print it by beside it.
Piece checkBar(Point topLeft);
constexpr long double checkBarWidth = 190;  // mm, words included
constexpr long double checkBarHeight = 7;   // mm

// A sheet with its title and the inputs at the top, the blocks one under the
// other, and the check bar at the bottom.
Drawing sheet(const std::string& title, const std::vector<InputValue>& inputs, const std::vector<Block>& blocks);

}  // namespace voltaro

namespace voltaro {

// Refuses a template with the first of `problems`, when there is one.
void refuse(const BuildProblems& problems);

}  // namespace voltaro
