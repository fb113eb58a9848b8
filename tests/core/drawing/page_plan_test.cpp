#include "core/drawing/page_plan.h"

#include <gtest/gtest.h>

#include "core/drawing/disks_template.h"
#include "core/errors.h"
#include "drawing/drawn_geometry.h"

namespace voltaro {
namespace {

using namespace testing_support;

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
    const Drawing drawing = twoDisksTemplate({100, 50, 25, DiskPlacement::OppositeCorners}, {});
    const PagePlan plan = planPages(drawing, *findPaper("A4"));
    EXPECT_TRUE(plan.landscape);
    EXPECT_EQ(plan.pageWidth, 297);
    EXPECT_EQ(plan.pageHeight, 210);
    ASSERT_EQ(plan.pages.size(), static_cast<std::size_t>(plan.rows * plan.columns));
    EXPECT_GT(plan.columns, 3);
    EXPECT_GT(plan.rows, 1);

    for (const PrintedPage& page : plan.pages) {
        const int number = static_cast<int>(&page - plan.pages.data()) + 1;
        SCOPED_TRACE(number);
        EXPECT_EQ(page.row, (number - 1) / plan.columns + 1);
        EXPECT_EQ(page.column, (number - 1) % plan.columns + 1);
        // Each page overlaps its right and lower neighbours by 10 mm.
        if (page.column < plan.columns) {
            EXPECT_NEAR(plan.pages[number].tile.left, page.tile.left + page.tile.width - 10, 1e-9);
        }
        if (page.row < plan.rows) {
            EXPECT_NEAR(plan.pages[number - 1 + plan.columns].tile.top, page.tile.top + page.tile.height - 10, 1e-9);
        }
        // The tile and the page's own furniture stay on the page.
        EXPECT_LE(page.tileOnPage.x + page.tile.width, plan.pageWidth);
        EXPECT_LE(page.tileOnPage.y + page.tile.height, plan.pageHeight);

        const Text& label = page.furniture.texts.back();
        EXPECT_EQ(label.text, "page " + std::to_string(number) + " of " + std::to_string(plan.pages.size()) +
                                  " — row " + std::to_string(page.row) + ", column " + std::to_string(page.column));
        const Path& bar = page.furniture.paths.front();
        EXPECT_EQ(bar.kind, LineKind::Scale);
        EXPECT_EQ(boundsOf(bar).width, 100);
        EXPECT_GT(boundsOf(bar).top, page.tileOnPage.y + page.tile.height);
        EXPECT_LT(boundsOf(bar).top, plan.pageHeight - 10);

        // Two marks on each side that has a neighbour.
        const int neighbours = (page.row > 1) + (page.row < plan.rows) + (page.column > 1) + (page.column < plan.columns);
        EXPECT_EQ(page.furniture.paths.size(), 2u + 2u * neighbours);
    }
    const PrintedPage& last = plan.pages.back();
    EXPECT_GE(last.tile.left + last.tile.width, drawing.printed.left + drawing.printed.width);
    EXPECT_GE(last.tile.top + last.tile.height, drawing.printed.top + drawing.printed.height);
}

TEST(PagePlan, MarksOfNeighbouringPagesFallOnTheSamePointsOfTheDrawing)
{
    const PagePlan plan = planPages(printedPart(400, 100), *findPaper("A4"));
    ASSERT_EQ(plan.pages.size(), 2u);
    const auto markAt = [](const PrintedPage& page, std::size_t index) {
        const Line stroke = std::get<Line>(page.furniture.paths[index].edges.front());
        return Point{(stroke.from.x + stroke.to.x) / 2 - page.tileOnPage.x + page.tile.left,
                     stroke.from.y - page.tileOnPage.y + page.tile.top};
    };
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
        planPages(printedPart(4000, 2500), *findPaper("A4"));
        FAIL() << "planned";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
        EXPECT_EQ(error.message(), "Cannot print the template: the drawing, 400.00 x 250.00 cm, needs more than 200 "
                                   "pages of A4");
    }
    EXPECT_EQ(planPages(printedPart(4000, 2500), *findPaper("A3")).pages.size(), 105u);
}

TEST(Papers, AreA4LetterAndA3)
{
    std::vector<std::string> names;
    for (const Paper& paper : papers())
        names.emplace_back(paper.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A4", "Letter", "A3"}));
    EXPECT_EQ(findPaper("Legal"), nullptr);
    EXPECT_EQ(findPaper("Letter")->width, 215.9);
}

}  // namespace
}  // namespace voltaro
