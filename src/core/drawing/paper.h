#pragma once

#include <span>
#include <string>
#include <string_view>

namespace voltaro {

// A paper size, upright, mm. A roll has a width and is as long as a page needs.
struct Paper {
    std::string name;
    double width = 0;
    double height = 0;  // 0 for a roll
    bool roll() const { return height == 0; }
};

// The sheets a printer takes: A4, Letter, A3, Legal, Tabloid, A2, A1 and A0, in this order.
std::span<const Paper> papers();
const Paper* findPaper(std::string_view name);

// A plotter's roll `width` mm wide ("610 mm roll").
Paper rollPaper(double width);

}  // namespace voltaro
