#include "core/drawing/page_plan.h"

#include <array>
#include <string>

#include "core/drawing/sheet.h"
#include "core/errors.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double pageMargin = 10;  // mm that printers may leave blank
constexpr long double overlap = 10;     // mm that neighbouring pages share
constexpr long double footer = 14;      // mm at the bottom for the label and the check bar
constexpr int mostPages = 200;

constexpr std::array<Paper, 3> paperSizes{{{"A4", 210, 297}, {"Letter", 215.9, 279.4}, {"A3", 297, 420}}};

// The pages needed along one side, counted no further than one past the most.
int pagesAlong(Extended extent, Extended usable)
{
    int count = 1;
    for (Extended covered = usable; covered < extent && count <= mostPages; covered = covered + (usable - overlap))
        ++count;
    return count;
}

struct Grid {
    bool landscape;
    Extended pageWidth;
    Extended pageHeight;
    int rows;
    int columns;
    Extended tileWidth() const { return pageWidth - 2 * pageMargin; }
    Extended tileHeight() const { return pageHeight - 2 * pageMargin - footer; }
    long pages() const { return static_cast<long>(rows) * columns; }
};

Grid gridFor(const Rect& printed, Extended pageWidth, Extended pageHeight, bool landscape)
{
    Grid grid{landscape, pageWidth, pageHeight, 0, 0};
    grid.columns = pagesAlong(printed.width, grid.tileWidth());
    grid.rows = pagesAlong(printed.height, grid.tileHeight());
    return grid;
}

// A mark at `at` (drawing mm), shown on a page whose tile begins at `tile`.
Path registrationCross(Point at, const Rect& tile, Point tileOnPage)
{
    const Point onPage = pointAt(Extended(at.x) - tile.left + tileOnPage.x, Extended(at.y) - tile.top + tileOnPage.y);
    return centreMark(onPage, overlap * 0.4L);
}

void addMarks(Piece& furniture, const Grid& grid, const Rect& tile, Point tileOnPage, int row, int column)
{
    // On the middle of each band shared with a neighbour, at a quarter and three
    // quarters of its length: the neighbour prints them at the same places.
    const Extended left = tile.left;
    const Extended top = tile.top;
    const Extended right = left + tile.width;
    const Extended bottom = top + tile.height;
    const Extended halfOverlap = overlap * 0.5L;
    for (const long double along : {0.25L, 0.75L}) {
        const Extended x = left + Extended(tile.width) * along;
        const Extended y = top + Extended(tile.height) * along;
        if (column > 1)
            furniture.paths.push_back(registrationCross(pointAt(left + halfOverlap, y), tile, tileOnPage));
        if (column < grid.columns)
            furniture.paths.push_back(registrationCross(pointAt(right - halfOverlap, y), tile, tileOnPage));
        if (row > 1)
            furniture.paths.push_back(registrationCross(pointAt(x, top + halfOverlap), tile, tileOnPage));
        if (row < grid.rows)
            furniture.paths.push_back(registrationCross(pointAt(x, bottom - halfOverlap), tile, tileOnPage));
    }
}

}  // namespace

std::span<const Paper> papers()
{
    return paperSizes;
}

const Paper* findPaper(std::string_view name)
{
    for (const Paper& paper : paperSizes)
        if (paper.name == name)
            return &paper;
    return nullptr;
}

PagePlan planPages(const Drawing& drawing, const Paper& paper)
{
    const Grid upright = gridFor(drawing.printed, paper.width, paper.height, false);
    const Grid turned = gridFor(drawing.printed, paper.height, paper.width, true);
    const Grid& grid = turned.pages() < upright.pages() ? turned : upright;
    if (grid.pages() > mostPages) {
        throw Error(ErrorKind::Undrawable,
                    "Cannot print the template: the drawing, " +
                        FixedText(Extended(drawing.printed.width) / mmPerCm, 0, 2) + " x " +
                        FixedText(Extended(drawing.printed.height) / mmPerCm, 0, 2) + " cm, needs more than " +
                        std::to_string(mostPages) + " pages of " + std::string(paper.name));
    }

    PagePlan plan{grid.landscape, Stored(grid.pageWidth).value(), Stored(grid.pageHeight).value(), grid.rows,
                  grid.columns, {}};
    const Point tileOnPage = pointAt(pageMargin, pageMargin);
    const Extended step = grid.tileWidth() - overlap;
    const Extended rowStep = grid.tileHeight() - overlap;
    const int count = grid.rows * grid.columns;
    for (int row = 1; row <= grid.rows; ++row) {
        for (int column = 1; column <= grid.columns; ++column) {
            PrintedPage page;
            page.row = row;
            page.column = column;
            page.tile = {Stored(Extended(drawing.printed.left) + Extended(column - 1) * step).value(),
                         Stored(Extended(drawing.printed.top) + Extended(row - 1) * rowStep).value(),
                         Stored(grid.tileWidth()).value(), Stored(grid.tileHeight()).value()};
            page.tileOnPage = tileOnPage;
            page.furniture = checkBar(pointAt(pageMargin, grid.pageHeight - pageMargin - checkBarHeight));
            page.furniture.id = "page";
            const int number = (row - 1) * grid.columns + column;
            page.furniture.texts.push_back({pointAt(pageMargin, grid.pageHeight - pageMargin - footer + textHeight),
                                            "page " + std::to_string(number) + " of " + std::to_string(count) +
                                                " — row " + std::to_string(row) + ", column " + std::to_string(column),
                                            smallTextHeight, TextAnchor::Start});
            addMarks(page.furniture, grid, page.tile, tileOnPage, row, column);
            plan.pages.push_back(std::move(page));
        }
    }
    return plan;
}

}  // namespace voltaro

namespace voltaro {

bool tiled(const Piece& piece)
{
    return piece.id != "check-bar";
}

}  // namespace voltaro
