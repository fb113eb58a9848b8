#pragma once

#include <vector>

#include "core/drawing/drawing.h"
#include "core/drawing/paper.h"

namespace voltaro {

// One printed page: the part of the drawing it shows, at true scale, and what
// the page adds of its own.
struct PrintedPage {
    int row = 0;       // from 1, top to bottom
    int column = 0;    // from 1, left to right
    Rect tile;         // the part of the drawing, drawing mm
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
    // Row by row; a place of the grid that would hold no cut line has no page.
    std::vector<PrintedPage> pages;
    // The pieces the pages show, in drawing mm: the drawing's own, but for
    // notes that have been moved to where the pages had room for them.
    std::vector<Piece> pieces;
};

// How the drawing's printed part spreads at true scale over pages of `paper`,
// neighbouring pages overlapping by 10 mm, with the orientation and the
// origin of the grid that need the fewest pages. The texts that lie apart from
// the lines of their piece (the title, a piece's labels below it) go where a
// page has room for them when that saves pages, and a page that would hold no
// cut line is not printed. On a roll, the pages run the length that the
// drawing needs. Throws ErrorKind::Undrawable when that is more than 200 pages.
PagePlan planPages(const Drawing& drawing, const Paper& paper);

}  // namespace voltaro

namespace voltaro {

// Whether the pages show `piece` of the drawing: its check bar stays off them,
// as each page carries its own.
bool tiled(const Piece& piece);

}  // namespace voltaro
