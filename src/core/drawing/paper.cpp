/*
 * Keeps the fixed table of sheets, finds one of them by name, and makes up a roll on request from
 * its width alone.
 */
#include "core/drawing/paper.h"

#include <array>
#include <charconv>

namespace voltaro {
namespace {

const std::array<Paper, 8> sheets{{{"A4", 210, 297},
                                   {"Letter", 215.9, 279.4},
                                   {"A3", 297, 420},
                                   {"Legal", 215.9, 355.6},
                                   {"Tabloid", 279.4, 431.8},
                                   {"A2", 420, 594},
                                   {"A1", 594, 841},
                                   {"A0", 841, 1189}}};

}  // namespace

std::span<const Paper> papers()
{
    return sheets;
}

// The match is exact, case included, so "a4" gives null. A pointer that is found leads into the
// constant table and is not to be freed.
const Paper* findPaper(std::string_view name)
{
    for (const Paper& paper : sheets)
        if (paper.name == name)
            return &paper;
    return nullptr;
}

Paper rollPaper(double width)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, width).ptr;
    // The height of 0 is what makes roll() true.
    return {std::string(text, end) + " mm roll", width, 0};
}

}  // namespace voltaro
