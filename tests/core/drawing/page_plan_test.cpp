/*
 * Checks how a drawing is spread over printed pages. planPages picks an orientation, cuts the
 * drawing into tiles that overlap by 10 mm, leaves out tiles without lines and gives each page
 * furniture: a check bar, marks for joining and a label. The first tests look at one plan closely;
 * tables then cover orientation and rolls. The last test prints real templates on each paper and
 * requires that no line or text gets lost and that moved notes stay clear of the lines. Measures
 * are in millimetres.
 */
#include "core/drawing/page_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "calculators/calculator_run.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/two_disks.h"
#include "core/catalogue.h"
#include "core/drawing/disks_template.h"
#include "core/drawing/drawn_area.h"
#include "core/errors.h"
#include "drawing/drawn_geometry.h"
#include "support/case_name.h"

namespace voltaro {

// Found by GoogleTest beside Paper, for the cases' names.
void PrintTo(const Paper& paper, std::ostream* os);
void PrintTo(const Paper& paper, std::ostream* os)
{
    *os << paper.name;
}

namespace {

using testing_support::PrintTo;
using namespace testing_support;

// Makes a drawing without pieces, known to the planner only by the rectangle to print. That
// rectangle starts at (10, 10), so the sheet leaves 10 mm on the left, above and on the right, and
// 30 mm below. With nothing drawn, these tests count the pages of the whole grid.
Drawing printedPart(double width, double height)
{
    Drawing drawing;
    drawing.printed = {10, 10, width, height};
    drawing.width = width + 20;
    drawing.height = height + 40;
    return drawing;
}

TEST(PagePlan, TilesALargeDrawingWithOverlapsMarksAndACheckBarOnEveryPage)
{
    // A plate of 100 x 50 cm is 1000 x 500 mm, enough to need several rows and columns of A4.
    const Drawing drawing = twoDisksTemplate({100, 50, 25, DiskPlacement::OppositeCorners}, {});
    const PagePlan plan = planPages(drawing, *findPaper("A4"));
    EXPECT_EQ(std::min(plan.pageWidth, plan.pageHeight), 210);
    EXPECT_EQ(std::max(plan.pageWidth, plan.pageHeight), 297);
    EXPECT_EQ(plan.landscape, plan.pageWidth > plan.pageHeight);
    // At most, not exactly, since places of the grid without lines get no page.
    ASSERT_LE(plan.pages.size(), static_cast<std::size_t>(plan.rows * plan.columns));
    EXPECT_GT(plan.columns, 3);
    EXPECT_GT(plan.rows, 1);

    // Looks up a printed neighbour by row and column. The pointers stay valid because plan.pages
    // is not changed afterwards.
    std::map<std::pair<int, int>, const PrintedPage*> at;
    for (const PrintedPage& page : plan.pages)
        at[{page.row, page.column}] = &page;
    int previous = 0;
    for (const PrintedPage& page : plan.pages) {
        // The number is the page's position in the vector, starting from 1, and must match the
        // label below.
        const int number = static_cast<int>(&page - plan.pages.data()) + 1;
        SCOPED_TRACE(number);
        // Row by row.
        const int place = (page.row - 1) * plan.columns + page.column;
        // Rows and columns count from 1, so with 5 columns row 2, column 1 is place 6. Places must
        // rise from page to page but may skip where a page was left out.
        EXPECT_GT(place, previous);
        previous = place;
        // Each page overlaps its right and lower neighbours by 10 mm.
        if (const auto right = at.find({page.row, page.column + 1}); right != at.end()) {
            // The right tile starts 10 mm before this one ends, so the same strip is printed on
            // both pages and they can be laid over each other.
            EXPECT_NEAR(right->second->tile.left, page.tile.left + page.tile.width - 10, 1e-9);
        }
        if (const auto below = at.find({page.row + 1, page.column}); below != at.end()) {
            EXPECT_NEAR(below->second->tile.top, page.tile.top + page.tile.height - 10, 1e-9);
        }
        // The tile and the page's own furniture stay on the page.
        EXPECT_LE(page.tileOnPage.x + page.tile.width, plan.pageWidth);
        EXPECT_LE(page.tileOnPage.y + page.tile.height, plan.pageHeight);

        // The tests rely on the order within the furniture: the label is the last text and the
        // check bar the first path.
        const Text& label = page.furniture.texts.back();
        EXPECT_EQ(label.text, "page " + std::to_string(number) + " of " + std::to_string(plan.pages.size()) +
                                  " — row " + std::to_string(page.row) + ", column " + std::to_string(page.column));
        const Path& bar = page.furniture.paths.front();
        EXPECT_EQ(bar.kind, LineKind::Scale);
        EXPECT_EQ(boundsOf(bar).width, 100);
        // The bar belongs in the footer, below the tile, where it cannot cross the drawing, and
        // above the bottom margin of 10 mm.
        EXPECT_GT(boundsOf(bar).top, page.tileOnPage.y + page.tile.height);
        EXPECT_LT(boundsOf(bar).top, plan.pageHeight - 10);

        // Two marks on each side that has a printed neighbour.
        const int neighbours =
            static_cast<int>(at.count({page.row - 1, page.column}) + at.count({page.row + 1, page.column}) +
                             at.count({page.row, page.column - 1}) + at.count({page.row, page.column + 1}));
        // Two paths are on each page whatever its place, and the marks come on top: a page with
        // four printed neighbours has 2 + 2 * 4 = 10.
        EXPECT_EQ(page.furniture.paths.size(), 2u + 2u * neighbours);
    }
}

TEST(PagePlan, MarksOfNeighbouringPagesFallOnTheSamePointsOfTheDrawing)
{
    // A width of 400 mm needs two landscape A4 pages, whose tiles are 277 mm wide, against three
    // upright ones.
    const PagePlan plan = planPages(printedPart(400, 100), *findPaper("A4"));
    ASSERT_EQ(plan.pages.size(), 2u);
    // Turns a mark's place on the page back into a place on the drawing, by taking off where the
    // tile sits on the page and adding where it sits in the drawing. Both pages must then name the
    // same point, or the marks would not meet when the sheets are laid together.
    const auto markAt = [](const PrintedPage& page, std::size_t index) {
        const Line stroke = std::get<Line>(page.furniture.paths[index].edges.front());
        return Point{(stroke.from.x + stroke.to.x) / 2 - page.tileOnPage.x + page.tile.left,
                     stroke.from.y - page.tileOnPage.y + page.tile.top};
    };
    // Paths 0 and 1 are the two found on each page, so the marks start at 2. Each page here has
    // one neighbour and therefore two marks.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_DOUBLE_EQ(markAt(plan.pages[0], i).x, markAt(plan.pages[1], i).x);
        EXPECT_DOUBLE_EQ(markAt(plan.pages[0], i).y, markAt(plan.pages[1], i).y);
    }
}

struct OrientationCase {
    const char* name;
    const char* paper;
    double width;
    double height;
    bool landscape;
    int pages;
};

class PageOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(PageOrientation, TakesTheOneNeedingFewerPages)
{
    const OrientationCase& c = GetParam();
    const PagePlan plan = planPages(printedPart(c.width, c.height), *findPaper(c.paper));
    EXPECT_EQ(plan.landscape, c.landscape);
    EXPECT_EQ(plan.pages.size(), static_cast<std::size_t>(c.pages));
}

// An upright A4 tile is 210 - 20 = 190 mm wide and 297 - 34 = 263 mm high, the 34 being the
// margins and the footer. At 191 mm both orientations need two pages, and the tie goes to upright.
// On A3, 1000 x 500 takes 3 x 2 pages in landscape against 4 x 2 upright.
INSTANTIATE_TEST_SUITE_P(Drawings, PageOrientation,
                         testing::Values(OrientationCase{"SmallUpright", "A4", 100, 100, false, 1},
                                         OrientationCase{"WideOnA4", "A4", 250, 150, true, 1},
                                         OrientationCase{"TallOnA4", "A4", 150, 250, false, 1},
                                         OrientationCase{"ExactlyTheTile", "A4", 190, 263, false, 1},
                                         OrientationCase{"OneMillimetreMore", "A4", 191, 263, false, 2},
                                         OrientationCase{"WideOnLetter", "Letter", 250, 150, true, 1},
                                         OrientationCase{"LargeOnA3", "A3", 1000, 500, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagePlan, RefusesMoreThanTwoHundredPagesGivingTheSizeInCentimetres)
{
    try {
        // On A4 this takes 15 x 15 = 225 pages in landscape and 23 x 10 = 230 upright, so neither
        // orientation gets under the limit.
        planPages(printedPart(4000, 2500), *findPaper("A4"));
        FAIL() << "planned";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
        EXPECT_EQ(error.message(), "Cannot print the template: the drawing, 400.00 x 250.00 cm, needs more than 200 "
                                   "pages of A4");
    }
    // The same drawing fits the limit on A3: upright tiles of 277 x 386 mm, overlapping by 10,
    // give 15 columns and 7 rows.
    EXPECT_EQ(planPages(printedPart(4000, 2500), *findPaper("A3")).pages.size(), 105u);
}

TEST(Papers, AreTheSheetsPrintersTakeAndRollsOfAnyWidth)
{
    std::vector<std::string> names;
    for (const Paper& paper : papers())
        names.emplace_back(paper.name);
    // The order is compared as well as the names, so a new or moved sheet needs a change here.
    EXPECT_EQ(names, (std::vector<std::string>{"A4", "Letter", "A3", "Legal", "Tabloid", "A2", "A1", "A0"}));
    // An unknown name gives a null pointer, so a caller must check before using the result. The
    // names looked up elsewhere in these tests are in the list above.
    EXPECT_EQ(findPaper("B5"), nullptr);
    // Widths and heights are in millimetres with the sheet upright: Letter is 8.5 inches wide, 8.5
    // * 25.4 = 215.9.
    EXPECT_EQ(findPaper("Letter")->width, 215.9);
    EXPECT_EQ(findPaper("A0")->height, 1189);
    EXPECT_EQ(findPaper("Tabloid")->width, 279.4);
    const Paper roll = rollPaper(914);
    EXPECT_TRUE(roll.roll());
    EXPECT_EQ(roll.name, "914 mm roll");
    EXPECT_FALSE(findPaper("A4")->roll());
}

TEST(PagePlan, TheTwoDisksOfTheDefaultsTakeFewerA4PagesWithNoPageForANoteAlone)
{
    // Tiled as it stands on the sheet, this takes 16 pages, four of them for the
    // note under the plate and a centimetre of arc.
    const Drawing drawing = cuttingTemplate(twoDisks, twoDisks.defaults());
    const PagePlan plan = planPages(drawing, *findPaper("A4"));
    EXPECT_LE(plan.pages.size(), 12u);
    // Built from the plan's pieces and not from the drawing's, because the planner may have moved
    // notes and the tiles refer to the moved state.
    const DrawnArea lines(plan.pieces);
    const auto holds = [](const PrintedPage& page, const std::vector<Point>& points) {
        return std::any_of(points.begin(), points.end(), [&](Point p) { return contains(page.tile, p); });
    };
    for (const PrintedPage& page : plan.pages) {
        SCOPED_TRACE(page.furniture.texts.back().text);
        // A page must show at least one point of a line. One that held nothing but text would be
        // the waste that moving the notes is meant to avoid.
        EXPECT_TRUE(holds(page, lines.cutPoints()) || holds(page, lines.otherPoints()));
    }
}

TEST(PagePlan, PrintsNoPageWhereTheGridHoldsNoCutLine)
{
    // Two small disks a metre apart: the pages between them would be blank.
    Drawing drawing = printedPart(1000, 40);
    drawing.pieces.push_back({"left", {circle(pointAt(30, 30), 15, LineKind::Cut)}, {}});
    drawing.pieces.push_back({"right", {circle(pointAt(990, 30), 15, LineKind::Cut)}, {}});
    // In landscape the grid has 1 + ceil((1000 - 277) / 267) = 4 columns, and the disks touch only
    // the first and the last.
    const PagePlan plan = planPages(drawing, *findPaper("A4"));
    ASSERT_EQ(plan.pages.size(), 2u);
    // The total in the label counts printed pages, not places of the grid. The first 11 characters
    // are compared so that row and column stay out of it.
    EXPECT_EQ(plan.pages[0].furniture.texts.back().text.substr(0, 11), "page 1 of 2");
    // Neither has a printed neighbour to lay it on.
    EXPECT_EQ(plan.pages[0].furniture.paths.size(), 2u);
    EXPECT_EQ(plan.pages[1].furniture.paths.size(), 2u);
}

// One drawing on one roll. The width belongs to the roll and is fixed; the other side of the page
// is expected to follow from the drawing.
struct RollCase {
    const char* name;
    double width;
    double drawingWidth;
    double drawingHeight;
    bool landscape;
    int pages;
    double pageWidth;
    double pageHeight;
};

class RollPages : public testing::TestWithParam<RollCase> {};

// An upright page is as wide as the roll and as long as the drawing plus 34 mm; in landscape the
// drawing's width runs along the roll and gets 20 mm more. So 1000 x 500 on 610 gives 1020 x 610.
// A drawing too large across the roll is split only that way, and a tiny one still takes the full
// width: 5 + 34 = 39 mm of 914.
TEST_P(RollPages, RunAsLongAsTheDrawingWithNoBreakAlongTheRoll)
{
    const RollCase& c = GetParam();
    const PagePlan plan = planPages(printedPart(c.drawingWidth, c.drawingHeight), rollPaper(c.width));
    EXPECT_EQ(plan.landscape, c.landscape);
    EXPECT_EQ(plan.pages.size(), static_cast<std::size_t>(c.pages));
    EXPECT_DOUBLE_EQ(plan.pageWidth, c.pageWidth);
    EXPECT_DOUBLE_EQ(plan.pageHeight, c.pageHeight);
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollPages,
                         testing::Values(
                             // Along the roll the drawing's longer side, with the margins and the footer.
                             RollCase{"WideDrawingOn610", 610, 1000, 500, true, 1, 1020, 610},
                             RollCase{"TallDrawingOn610", 610, 500, 1000, false, 1, 610, 1034},
                             RollCase{"WiderThanTheRoll", 610, 1000, 1000, false, 2, 610, 1034},
                             RollCase{"TinyDrawingOn914", 914, 5, 5, false, 1, 914, 39}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calculator with changes to its default input texts. The calculator is held by pointer and must
// outlive the tests, as the catalogue's objects named below do.
struct CoverageCase {
    const char* name;
    const Calculator* calculator;
    testing_support::Changes changes;
};

// Every sheet a printer takes, and a roll.
std::vector<Paper> everyPaper()
{
    // Copies the papers, so that the roll can be added to the same list and each test can own its
    // paper.
    std::vector<Paper> all(papers().begin(), papers().end());
    all.push_back(rollPaper(610));
    return all;
}

class PageCoverage : public testing::TestWithParam<std::tuple<CoverageCase, Paper>> {};

TEST_P(PageCoverage, EveryLineMarkAndTextIsPrintedAndNotesTouchNoLine)
{
    const auto& [c, paper] = GetParam();
    const Drawing drawing = cuttingTemplate(*c.calculator, inputsWith(*c.calculator, c.changes));
    const PagePlan plan = planPages(drawing, paper);
    // Within a hair: an arc's end computed to lie on the edge of the drawing may fall a rounding outside it.
    const auto onOnePage = [&](const Rect& box) {
        return std::any_of(plan.pages.begin(), plan.pages.end(), [&](const PrintedPage& page) {
            // Widens the tile by 1e-9 on each side. Two opposite corners inside one tile mean that
            // the whole box is inside it; a box of zero size stands for a single point.
            const Rect tile{page.tile.left - 1e-9, page.tile.top - 1e-9, page.tile.width + 2e-9,
                            page.tile.height + 2e-9};
            return contains(tile, {box.left, box.top}) && contains(tile, {box.left + box.width, box.top + box.height});
        });
    };
    std::vector<Piece> tiledPieces;
    // Keeps only the pieces that tiled accepts, since these are what the plan is compared with.
    // Counting the others would make the totals below disagree.
    std::copy_if(drawing.pieces.begin(), drawing.pieces.end(), std::back_inserter(tiledPieces), tiled);
    const DrawnArea printed(plan.pieces);
    const DrawnArea drawn(tiledPieces);
    // Cut lines, centre marks, arrows and reference outlines alike: each point of them on some page.
    for (const auto* points : {&drawn.cutPoints(), &drawn.otherPoints()})
        for (const Point p : *points)
            EXPECT_TRUE(onOnePage({p.x, p.y, 0, 0})) << p.x << ", " << p.y;
    // Equal counts show that planning neither dropped nor doubled a line; the loop above shows
    // that the points are on the pages.
    EXPECT_EQ(printed.cutPoints().size(), drawn.cutPoints().size());
    EXPECT_EQ(printed.otherPoints().size(), drawn.otherPoints().size());

    // A text may run over a page break, as the lines do; a note moved to where
    // there was room stands whole on one page.
    const auto movedNote = [&](const Piece& piece, const Text& text) {
        // Finds the same text in the piece of the same id and compares the baselines, exactly,
        // because an unmoved text is expected to keep its coordinates. A text with no counterpart
        // counts as not moved.
        for (const Piece& drawnPiece : drawing.pieces)
            for (const Text& before : drawnPiece.texts)
                if (drawnPiece.id == piece.id && before.text == text.text)
                    return before.baseline.x != text.baseline.x || before.baseline.y != text.baseline.y;
        return false;
    };
    // Counts the expected texts and is taken down once for each planned one. Zero at the end means
    // none was lost or added; one too many would wrap this unsigned number to a huge value and
    // fail as well.
    std::size_t texts = 0;
    for (const Piece& piece : tiledPieces)
        texts += piece.texts.size();
    std::vector<Piece> linesOnly;
    for (const Piece& piece : plan.pieces) {
        // The copy leaves the texts out, so that the notes are later judged against paths alone.
        linesOnly.push_back({piece.id, piece.paths, {}});
        for (const Text& text : piece.texts) {
            const Rect box = textBox(text);
            if (movedNote(piece, text)) {
                EXPECT_TRUE(onOnePage(box)) << text.text;
            } else {
                // An unmoved text may be cut by a page break, so its corners may lie on different
                // pages, but each must be on some page.
                for (const Point corner : {Point{box.left, box.top}, Point{box.left + box.width, box.top + box.height}})
                    EXPECT_TRUE(onOnePage({corner.x, corner.y, 0, 0})) << text.text;
            }
            --texts;
        }
    }
    EXPECT_EQ(texts, 0u);
    // A note laid where there was room is clear of every line.
    const DrawnArea lines(linesOnly);
    for (const Piece& piece : plan.pieces) {
        // A piece without paths consists of notes only, the kind that can be laid elsewhere.
        // Labels that belong to a piece with lines are not held to this rule.
        if (piece.paths.empty()) {
            for (const Text& text : piece.texts)
                EXPECT_TRUE(lines.clear(textBox(text))) << text.text;
        }
    }
}

// Combine pairs each of the ten templates with each of the nine papers, 90 tests in all. The sizes
// reach from plates that fit one sheet to ones that need many, and include both disk placements
// and each taper of the cup.
INSTANTIATE_TEST_SUITE_P(
    Templates, PageCoverage,
    testing::Combine(
        testing::Values(
            CoverageCase{"TwoDisks", &twoDisks, {}},
            CoverageCase{"SideBySideDisks", &twoDisks, {{"EL", "120"}, {"EA", "30"}}},
            CoverageCase{"SmallDisks", &twoDisks, {{"EL", "12"}, {"EA", "7"}}},
            CoverageCase{"LargeDisks", &twoDisks, {{"EL", "230"}, {"EA", "170"}}},
            CoverageCase{"LeydenJar", &leydenJar, {}},
            CoverageCase{"LargeLeydenJar", &leydenJar, {{"Es", "70"}, {"Edmax", "40"}, {"Edmin", "30"}, {"Eh", "60"}}},
            CoverageCase{"StraightLeydenJar", &leydenJar, {{"Edmax", "8"}, {"Edmin", "8"}}},
            CoverageCase{"LeydenJarNarrowerAtTheRim", &leydenJar, {{"Edmax", "6.45"}, {"Edmin", "8.1"}}},
            CoverageCase{"PlateCapacitor", &plateCapacitor, {}},
            CoverageCase{"LargePlateCapacitor", &plateCapacitor, {{"Ew", "80"}, {"El", "120"}, {"Ec", "3000"}}}),
        testing::ValuesIn(everyPaper())),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and a roll's
        // name, such as "610 mm roll", has spaces. A name here reads TwoDisksOnA4 or
        // TwoDisksOnRoll; a second roll in the list would repeat names.
        std::string paper = std::get<1>(info.param).roll() ? "Roll" : std::get<1>(info.param).name;
        return std::string(std::get<0>(info.param).name) + "On" + paper;
    });

}  // namespace
}  // namespace voltaro
