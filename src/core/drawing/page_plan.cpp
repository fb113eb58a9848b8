#include "core/drawing/page_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/drawing/drawn_area.h"
#include "core/drawing/sheet.h"
#include "core/errors.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double pageMargin = 10;  // mm that printers may leave blank
constexpr long double overlap = 10;     // mm that neighbouring pages share
constexpr long double footer = 14;      // mm at the bottom for the label and the check bar
constexpr long double clearance = 2;    // mm kept free around a moved note
constexpr long double noteStep = 5;     // mm between the places tried for a note
constexpr int mostPages = 200;
// mm a point may lie beyond a tile and still count as on it: the tiles' edges
// are rounded to doubles, and an outline along the drawing's edge must not
// fall between the last tile and nothing.
constexpr long double rounding = 1e-6L;

// The pages needed along one side, counted no further than one past the most.
int pagesAlong(Extended extent, Extended usable)
{
    int count = 1;
    for (Extended covered = usable; covered < extent && count <= mostPages; covered = covered + (usable - overlap))
        ++count;
    return count;
}

struct Grid {
    bool landscape = false;
    Extended pageWidth;
    Extended pageHeight;
    int rows = 0;
    int columns = 0;
    Extended left;  // where the first tile begins, drawing mm
    Extended top;

    Extended tileWidth() const { return pageWidth - 2 * pageMargin; }
    Extended tileHeight() const { return pageHeight - 2 * pageMargin - footer; }
    Extended columnStep() const { return tileWidth() - overlap; }
    Extended rowStep() const { return tileHeight() - overlap; }
    bool tooLarge() const { return rows > mostPages || columns > mostPages; }
    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * columns + column); }
    // From 0.
    Rect tile(int row, int column) const
    {
        return {Stored(left + Extended(column) * columnStep()).value(), Stored(top + Extended(row) * rowStep()).value(),
                Stored(tileWidth()).value(), Stored(tileHeight()).value()};
    }
};

// The grid from the corner of `extent` on `paper` lying `landscape`. Across a
// roll there are as many pages as its width needs, along it one page as long
// as the drawing.
Grid gridFor(const Rect& extent, const Paper& paper, bool landscape)
{
    Grid grid;
    grid.landscape = landscape;
    grid.left = extent.left;
    grid.top = extent.top;
    if (!paper.roll()) {
        grid.pageWidth = landscape ? paper.height : paper.width;
        grid.pageHeight = landscape ? paper.width : paper.height;
    } else if (!landscape) {
        grid.pageWidth = paper.width;
        grid.pageHeight = Extended(extent.height) + 2 * pageMargin + footer;
    } else {
        grid.pageWidth = Extended(extent.width) + 2 * pageMargin;
        grid.pageHeight = paper.width;
    }
    grid.columns = pagesAlong(extent.width, grid.tileWidth());
    grid.rows = pagesAlong(extent.height, grid.tileHeight());
    return grid;
}

// A grid and the places of it that get a page.
struct Choice {
    Grid grid;
    std::vector<char> kept;
    int pages = 0;
    bool textWithoutCut = false;  // a page is kept for a text alone
};

// The places along one side whose tiles hold `at`: at most two, as tiles overlap.
int placesAlong(long double at, const std::vector<Rect>& tiles, bool across, int found[2])
{
    const auto start = [&](const Rect& tile) { return across ? tile.left : tile.top; };
    const auto length = [&](const Rect& tile) { return across ? tile.width : tile.height; };
    int guess = 0;
    if (tiles.size() > 1) {
        const long double step = static_cast<long double>(start(tiles[1])) - start(tiles[0]);
        guess = static_cast<int>(
            std::clamp(std::floor((at - start(tiles[0])) / step), -1.0L, static_cast<long double>(tiles.size())));
    }
    int count = 0;
    for (const int i : {guess - 1, guess}) {
        if (i < 0 || i >= static_cast<int>(tiles.size()))
            continue;
        const Rect& tile = tiles[static_cast<std::size_t>(i)];
        if (at >= start(tile) - rounding && at <= static_cast<long double>(start(tile)) + length(tile) + rounding)
            found[count++] = i;
    }
    return count;
}

// The tiles of `grid`'s first row and first column, whose spans along x and y
// are every column's and every row's.
std::pair<std::vector<Rect>, std::vector<Rect>> edgeTiles(const Grid& grid)
{
    std::vector<Rect> columns;
    for (int column = 0; column < grid.columns; ++column)
        columns.push_back(grid.tile(0, column));
    std::vector<Rect> rows;
    for (int row = 0; row < grid.rows; ++row)
        rows.push_back(grid.tile(row, 0));
    return {columns, rows};
}

// Marks each place of `grid` whose tile holds one of `points`.
void markPoints(const Grid& grid, const std::vector<Point>& points, std::vector<char>& marked)
{
    const auto [columns, rows] = edgeTiles(grid);
    for (const Point p : points) {
        int across[2];
        int down[2];
        const int nc = placesAlong(p.x, columns, true, across);
        const int nr = placesAlong(p.y, rows, false, down);
        for (int c = 0; c < nc; ++c)
            for (int r = 0; r < nr; ++r)
                marked[grid.index(down[r], across[c])] = 1;
    }
}

// Keeps, for each of `points` that no kept place holds, the first place whose
// tile holds it: a mark beside the cut lines needs one page, not every page
// around it.
void keepUncovered(const Grid& grid, const std::vector<Point>& points, std::vector<char>& kept)
{
    const auto [columns, rows] = edgeTiles(grid);
    for (const Point p : points) {
        int across[2];
        int down[2];
        const int nc = placesAlong(p.x, columns, true, across);
        const int nr = placesAlong(p.y, rows, false, down);
        bool held = false;
        for (int c = 0; c < nc; ++c)
            for (int r = 0; r < nr; ++r)
                held = held || kept[grid.index(down[r], across[c])];
        if (!held && nc > 0 && nr > 0)
            kept[grid.index(down[0], across[0])] = 1;
    }
}

Choice choose(const Grid& grid, const DrawnArea& area)
{
    Choice choice{grid, {}, mostPages + 1, false};
    if (grid.tooLarge())
        return choice;
    const std::size_t places = grid.index(grid.rows, 0);
    choice.kept.assign(places, area.cutPoints().empty() ? 1 : 0);
    markPoints(grid, area.cutPoints(), choice.kept);
    // A text is printed wherever it lies, even on a page that holds no cut line.
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            char& kept = choice.kept[grid.index(row, column)];
            const Rect tile = grid.tile(row, column);
            const bool text = std::any_of(area.textBoxes().begin(), area.textBoxes().end(),
                                          [&](const Rect& box) { return overlaps(box, tile); });
            choice.textWithoutCut = choice.textWithoutCut || (text && !kept);
            kept = kept || text;
        }
    }
    // The marks and outlines beside them are printed too, on as few more pages as they need.
    keepUncovered(grid, area.otherPoints(), choice.kept);
    choice.pages = static_cast<int>(std::count(choice.kept.begin(), choice.kept.end(), 1));
    return choice;
}

// Every grid worth trying over `extent`, upright and turned, begun at the
// extent's corner, half its spare room before it or all of it; those that keep
// no page for a text alone first, each part by the fewest pages.
std::vector<Choice> choices(const Rect& extent, const Paper& paper, const DrawnArea& area)
{
    std::vector<Choice> tried;
    for (const bool landscape : {false, true}) {
        const Grid first = gridFor(extent, paper, landscape);
        const Extended spareWidth = first.tileWidth() + Extended(first.columns - 1) * first.columnStep() - extent.width;
        const Extended spareHeight = first.tileHeight() + Extended(first.rows - 1) * first.rowStep() - extent.height;
        for (const long double acrossShare : {0.0L, 0.5L, 1.0L}) {
            for (const long double downShare : {0.0L, 0.5L, 1.0L}) {
                Grid grid = first;
                grid.left = Extended(extent.left) - spareWidth * acrossShare;
                grid.top = Extended(extent.top) - spareHeight * downShare;
                tried.push_back(choose(grid, area));
                if (grid.tooLarge())
                    break;
            }
        }
    }
    std::stable_sort(tried.begin(), tried.end(), [](const Choice& a, const Choice& b) {
        return a.textWithoutCut != b.textWithoutCut ? !a.textWithoutCut : a.pages < b.pages;
    });
    return tried;
}

// The box around a note's texts with the room kept free around it.
Rect roomFor(const Piece& note)
{
    Rect box = textBox(note.texts.front());
    for (const Text& text : note.texts)
        box = unionOf(box, textBox(text));
    return {Stored(Extended(box.left) - clearance).value(), Stored(Extended(box.top) - clearance).value(),
            Stored(Extended(box.width) + 2 * clearance).value(), Stored(Extended(box.height) + 2 * clearance).value()};
}

// The notes laid on the kept pages of `choice` where they touch nothing
// drawn, each as near to where the sheet has it as there is room; nothing
// when one finds no room.
std::optional<std::vector<Piece>> placeNotes(const Choice& choice, DrawnArea area, const std::vector<Piece>& notes)
{
    std::vector<Piece> placed;
    for (const Piece& note : notes) {
        const Rect room = roomFor(note);
        const Extended width = room.width;
        const Extended height = room.height;
        // Where the room's corner may go.
        struct Spot {
            long double distance;
            Point corner;
        };
        std::vector<Spot> spots;
        for (int row = 0; row < choice.grid.rows; ++row) {
            for (int column = 0; column < choice.grid.columns; ++column) {
                const Rect tile = choice.grid.tile(row, column);
                if (!choice.kept[choice.grid.index(row, column)] || width > tile.width || height > tile.height)
                    continue;
                const Extended spareX = Extended(tile.width) - width;
                const Extended spareY = Extended(tile.height) - height;
                const int stepsX = static_cast<int>((spareX / noteStep).value()) + 1;
                const int stepsY = static_cast<int>((spareY / noteStep).value()) + 1;
                for (int i = 0; i <= stepsX; ++i) {
                    for (int j = 0; j <= stepsY; ++j) {
                        const Extended x = Extended(tile.left) + std::min(spareX, Extended(i) * noteStep);
                        const Extended y = Extended(tile.top) + std::min(spareY, Extended(j) * noteStep);
                        const Extended dx = x - room.left;
                        const Extended dy = y - room.top;
                        spots.push_back({(dx * dx + dy * dy).value(), pointAt(x, y)});
                    }
                }
            }
        }
        std::stable_sort(spots.begin(), spots.end(),
                         [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
        const auto free = std::find_if(spots.begin(), spots.end(), [&](const Spot& spot) {
            return area.clear({spot.corner.x, spot.corner.y, room.width, room.height});
        });
        if (free == spots.end())
            return std::nullopt;
        area.addBox({free->corner.x, free->corner.y, room.width, room.height});
        placed.push_back(
            moved(note, pointAt(Extended(free->corner.x) - room.left, Extended(free->corner.y) - room.top)));
    }
    return placed;
}

// A mark at `at` (drawing mm), shown on a page whose tile begins at `tile`.
Path registrationCross(Point at, const Rect& tile, Point tileOnPage)
{
    const Point onPage = pointAt(Extended(at.x) - tile.left + tileOnPage.x, Extended(at.y) - tile.top + tileOnPage.y);
    return centreMark(onPage, overlap * 0.4L);
}

struct Neighbours {
    bool left;
    bool right;
    bool above;
    bool below;
};

void addMarks(Piece& furniture, const Rect& tile, Point tileOnPage, Neighbours printed)
{
    // On the middle of each band shared with a printed neighbour, at a quarter
    // and three quarters of its length: the neighbour prints them at the same places.
    const Extended left = tile.left;
    const Extended top = tile.top;
    const Extended right = left + tile.width;
    const Extended bottom = top + tile.height;
    const Extended halfOverlap = overlap * 0.5L;
    for (const long double along : {0.25L, 0.75L}) {
        const Extended x = left + Extended(tile.width) * along;
        const Extended y = top + Extended(tile.height) * along;
        if (printed.left)
            furniture.paths.push_back(registrationCross(pointAt(left + halfOverlap, y), tile, tileOnPage));
        if (printed.right)
            furniture.paths.push_back(registrationCross(pointAt(right - halfOverlap, y), tile, tileOnPage));
        if (printed.above)
            furniture.paths.push_back(registrationCross(pointAt(x, top + halfOverlap), tile, tileOnPage));
        if (printed.below)
            furniture.paths.push_back(registrationCross(pointAt(x, bottom - halfOverlap), tile, tileOnPage));
    }
}

PagePlan planOf(const Choice& choice, std::vector<Piece> pieces)
{
    const Grid& grid = choice.grid;
    PagePlan plan{
        grid.landscape,   Stored(grid.pageWidth).value(), Stored(grid.pageHeight).value(), grid.rows, grid.columns, {},
        std::move(pieces)};
    const auto printed = [&](int row, int column) {
        return row >= 0 && row < grid.rows && column >= 0 && column < grid.columns &&
               choice.kept[grid.index(row, column)];
    };
    const Point tileOnPage = pointAt(pageMargin, pageMargin);
    const std::string count = std::to_string(choice.pages);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (!printed(row, column))
                continue;
            PrintedPage page;
            page.row = row + 1;
            page.column = column + 1;
            page.tile = grid.tile(row, column);
            page.tileOnPage = tileOnPage;
            page.furniture = checkBar(pointAt(pageMargin, grid.pageHeight - pageMargin - checkBarHeight));
            page.furniture.id = "page";
            page.furniture.texts.push_back({pointAt(pageMargin, grid.pageHeight - pageMargin - footer + textHeight),
                                            "page " + std::to_string(plan.pages.size() + 1) + " of " + count +
                                                " — row " + std::to_string(page.row) + ", column " +
                                                std::to_string(page.column),
                                            smallTextHeight, TextAnchor::Start});
            addMarks(page.furniture, page.tile, tileOnPage,
                     {printed(row, column - 1), printed(row, column + 1), printed(row - 1, column),
                      printed(row + 1, column)});
            plan.pages.push_back(std::move(page));
        }
    }
    return plan;
}

// Splits the texts that lie apart from their piece's lines into notes of
// their own, but for those too large for any page of `paper`, which stay as drawn.
void separateNotes(const std::vector<Piece>& pieces, const Paper& paper, std::vector<Piece>& lines,
                   std::vector<Piece>& notes)
{
    const auto fits = [&](const Piece& note) {
        const Rect box = roomFor(note);
        for (const bool landscape : {false, true}) {
            const Grid grid = gridFor(box, paper, landscape);
            if (box.width <= grid.tileWidth() && box.height <= grid.tileHeight())
                return true;
        }
        return false;
    };
    for (const Piece& piece : pieces) {
        Piece drawn{piece.id, piece.paths, {}};
        Piece note{piece.id, {}, {}};
        const DrawnArea own(std::span(&drawn, 1));
        for (const Text& text : piece.texts) {
            const Rect box = textBox(text);
            const bool within = !own.empty() && contains(own.bounds(), {box.left, box.top}) &&
                                contains(own.bounds(), {box.left + box.width, box.top + box.height});
            (within ? drawn : note).texts.push_back(text);
        }
        if (note.texts.empty() || !fits(note)) {
            lines.push_back(piece);
            continue;
        }
        lines.push_back(std::move(drawn));
        notes.push_back(std::move(note));
    }
}

}  // namespace

PagePlan planPages(const Drawing& drawing, const Paper& paper)
{
    std::vector<Piece> asDrawn;
    std::copy_if(drawing.pieces.begin(), drawing.pieces.end(), std::back_inserter(asDrawn), tiled);
    const DrawnArea drawnAsItStands(asDrawn);
    // The descenders of the last line of text reach below the printed part.
    const Rect extent = drawnAsItStands.empty() ? drawing.printed : unionOf(drawing.printed, drawnAsItStands.bounds());
    const Choice inPlace = choices(extent, paper, drawnAsItStands).front();

    std::optional<PagePlan> plan;
    std::vector<Piece> lines;
    std::vector<Piece> notes;
    separateNotes(asDrawn, paper, lines, notes);
    const DrawnArea drawn(lines);
    if (!notes.empty() && !drawn.cutPoints().empty()) {
        for (const Choice& choice : choices(drawn.bounds(), paper, drawn)) {
            // The drawing as it stands wins a tie.
            if (choice.pages > mostPages || (!inPlace.textWithoutCut && choice.pages >= inPlace.pages))
                break;
            if (auto placed = placeNotes(choice, drawn, notes)) {
                lines.insert(lines.end(), placed->begin(), placed->end());
                plan = planOf(choice, std::move(lines));
                break;
            }
        }
    }
    if (!plan && inPlace.pages > mostPages) {
        throw Error(ErrorKind::Undrawable, "Cannot print the template: the drawing, " +
                                               fixedText(Extended(drawing.printed.width) / mmPerCm, 0, 2) + " x " +
                                               fixedText(Extended(drawing.printed.height) / mmPerCm, 0, 2) +
                                               " cm, needs more than " + std::to_string(mostPages) + " pages of " +
                                               paper.name);
    }
    return plan ? *std::move(plan) : planOf(inPlace, std::move(asDrawn));
}

}  // namespace voltaro

namespace voltaro {

bool tiled(const Piece& piece)
{
    return piece.id != "check-bar";
}

}  // namespace voltaro
