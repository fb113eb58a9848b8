#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/drawing/drawing.h"

namespace voltaro {

// A paper size, upright, mm.
struct Paper {
    std::string_view name;
    double width;
    double height;
};

// A4, Letter and A3, in this order.
std::span<const Paper> papers();
const Paper* findPaper(std::string_view name);

// One printed page: the part of the drawing it shows, at true scale, and what
// the page adds of its own.
struct PrintedPage {
    int row = 0;     // from 1, top to bottom
    int column = 0;  // from 1, left to right
    Rect tile;       // the part of the drawing, drawing mm
    Point tileOnPage;  // where the tile's top-left corner lies, page mm
    // In page mm: marks to lay the pages on one another by, the page's number
    // and place, and its own check bar.
    Piece furniture;
};

struct PagePlan {
    bool landscape = false;
    double pageWidth = 0;  // mm, as the page lies
    double pageHeight = 0;
    int rows = 0;
    int columns = 0;
    std::vector<PrintedPage> pages;  // row by row
};

// How the drawing's printed part spreads at true scale over pages of `paper`,
// neighbouring pages overlapping by 10 mm, in the orientation that needs fewer
// pages. Throws ErrorKind::Undrawable when that is more than 200 pages.
PagePlan planPages(const Drawing& drawing, const Paper& paper);

}  // namespace voltaro

namespace voltaro {

// Whether the pages show `piece` of the drawing: its check bar stays off them,
// as each page carries its own.
bool tiled(const Piece& piece);

}  // namespace voltaro
