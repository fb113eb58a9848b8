/*
 * Checks window placement on plain rectangles, without opening a window. The first table gives
 * onScreenPosition a designed rectangle and a screen area and expects a position. The second gives
 * clearOfTheLog a wanted size, a least size and a LogInSight, and expects a whole rectangle, since
 * that function may also shrink the window. The helpers with and movedTo derive further layouts
 * from the two shared ones. Rectangles are written as left, top, width, height.
 */
#include "app/desktop/on_screen.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing_support::PrintTo;

// The result is only a point: the size stays as designed, even where it exceeds the available
// area.
struct PlaceCase {
    const char* name;
    QRect designed;
    QRect available;
    QPoint opened;
};

class OnScreen : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OnScreen, OpensAtTheDesignedPositionOrTheNearestThatFits)
{
    EXPECT_EQ(onScreenPosition(GetParam().designed, GetParam().available), GetParam().opened);
}

// A window over the right or bottom edge moves back by the excess: 640 - 369 = 271 and 512 - 244 =
// 268. The left and top edges win when it cannot fit: a width of 500 in an area 400 wide starting
// at 20 would give 420 - 500 = -80, so it opens at 20.
INSTANTIATE_TEST_SUITE_P(
    Places, OnScreen,
    ::testing::Values(PlaceCase{"FitsWhole", {222, 152, 546, 405}, {0, 0, 1280, 1024}, {222, 152}},
                      PlaceCase{"TouchesTheRightAndBottomEdges", {734, 619, 546, 405}, {0, 0, 1280, 1024}, {734, 619}},
                      PlaceCase{"OffTheRightAndBottom", {415, 323, 369, 244}, {0, 0, 640, 512}, {271, 268}},
                      PlaceCase{"OffTheRightOnly", {479, 109, 316, 124}, {0, 0, 640, 512}, {324, 109}},
                      PlaceCase{"OffTheLeftAndTop", {-50, -20, 100, 100}, {0, 0, 640, 512}, {0, 0}},
                      PlaceCase{"UnderAPanelAtTheTop", {10, 10, 100, 100}, {0, 30, 640, 482}, {10, 30}},
                      PlaceCase{"AboveAPanelAtTheBottom", {10, 400, 100, 100}, {0, 0, 640, 482}, {10, 382}},
                      PlaceCase{"OnASecondScreen", {1000, 100, 300, 200}, {1280, 0, 800, 600}, {1280, 100}},
                      PlaceCase{"LargerThanTheArea", {222, 152, 546, 405}, {0, 0, 400, 300}, {0, 0}},
                      PlaceCase{"WiderThanTheAreaOnly", {100, 50, 500, 100}, {20, 10, 400, 300}, {20, 50}},
                      PlaceCase{"AsTallAsTheArea", {100, 50, 100, 300}, {0, 0, 400, 300}, {100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 1280 x 1024 screen with a 30-pixel panel at its foot, the main window at
// its designed place (outer frame 554 x 432 under a window manager drawing
// 4-pixel borders and a 23-pixel top), its log's last six lines at the
// bottom of the log; and the same at twice the scale, where it is moved up
// and left to stay whole on the screen.
const LogInSight designed{{222, 152, 554, 432}, {234, 499, 521, 78}, {0, 0, 1280, 994}, {}, 23};
// The frame keeps its size in a halved area, so it ends exactly at the right and bottom edges: 86
// + 554 = 640 and 65 + 432 = 497. Only 86 pixels remain on the left and 65 above.
const LogInSight doubled{{86, 65, 554, 432}, {98, 412, 521, 78}, {0, 0, 640, 497}, {}, 23};

// Takes the layout by value, so the shared constants stay unchanged, and replaces the list of
// other windows instead of adding to it.
LogInSight with(LogInSight log, std::vector<QRect> others)
{
    log.others = std::move(others);
    return log;
}

LogInSight movedTo(LogInSight log, QPoint mainWindow)
{
    // Worked out before the main window moves; the log's lines shift by the same amount and so
    // keep their place inside it. The other windows do not shift, so cases list them where they
    // finally stand.
    const QPoint by = mainWindow - log.mainWindow.topLeft();
    log.mainWindow.translate(by);
    log.lastLines.translate(by);
    return log;
}

struct ClearCase {
    const char* name;
    LogInSight log;
    QSize wanted;
    QSize least;
    QRect opened;
};

class ClearOfTheLog : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearOfTheLog, OpensWhereTheLogsLastLinesStayInSight)
{
    const ClearCase& c = GetParam();
    const QRect opened = clearOfTheLog(c.wanted, c.least, c.log);
    EXPECT_EQ(opened, c.opened);
    // Holds independently of the expected rectangle, but only when the least size fits the area:
    // 868 x 567 cannot lie inside 640 x 497.
    if (c.least.width() <= c.log.available.width() && c.least.height() <= c.log.available.height()) {
        EXPECT_TRUE(c.log.available.contains(opened));
    }
}

// The cases show an order of preference: right, left, below, above the last lines, then over them.
// At the designed place the right side starts at 222 + 554 = 776 and has 504 pixels, so a width of
// 631 goes below, at 152 + 432 = 584. A wanted size shrinks only as far as the least one: below,
// 994 - 584 leaves a height of 410. Cascading steps by 23, from 776, 152 to 799, 175 and then 822,
// 198. On the doubled screen 412 pixels lie above the lines, so a least height of 450 covers them.
INSTANTIATE_TEST_SUITE_P(
    Places, ClearOfTheLog,
    ::testing::Values(
        ClearCase{"BesideOnTheRight", designed, {345, 343}, {345, 343}, {776, 152, 345, 343}},
        ClearCase{"CascadedFromTheWindowsBeside",
                  with(designed, {{776, 152, 345, 343}, {799, 175, 365, 371}}),
                  {345, 343},
                  {345, 343},
                  {822, 198, 345, 343}},
        ClearCase{"BesideNotCascadedOffTheScreen",
                  with(movedTo(designed, {222, 700}), {{776, 651, 345, 343}}),
                  {345, 343},
                  {345, 343},
                  {776, 651, 345, 343}},
        ClearCase{"LevelWithTheMainWindowOrAsHighAsTheScreenLetsIt",
                  movedTo(designed, {222, 700}),
                  {345, 343},
                  {345, 343},
                  {776, 651, 345, 343}},
        ClearCase{"BesideOnTheLeftWhenTheRightIsFull",
                  movedTo(designed, {700, 152}),
                  {345, 343},
                  {345, 343},
                  {355, 152, 345, 343}},
        ClearCase{"CascadedLeftOnTheLeft",
                  with(movedTo(designed, {700, 152}), {{355, 152, 345, 343}}),
                  {345, 343},
                  {345, 343},
                  {332, 175, 345, 343}},
        ClearCase{"BelowWhenTooWideForEitherSide", designed, {631, 400}, {631, 400}, {222, 584, 631, 400}},
        ClearCase{"SmallerBelowWhereItMayBe", designed, {868, 567}, {600, 300}, {222, 584, 868, 410}},
        ClearCase{"BesideWhereItMayBeNarrower", designed, {868, 567}, {480, 300}, {776, 152, 504, 567}},
        ClearCase{"AboveTheLastLinesOnAScaledScreen", doubled, {345, 343}, {345, 343}, {86, 0, 345, 343}},
        ClearCase{"CascadedAboveTheLastLines",
                  with(doubled, {{86, 0, 345, 343}}),
                  {345, 343},
                  {345, 343},
                  {109, 23, 345, 343}},
        ClearCase{"AboveTheLastLinesOfAMaximisedMainWindow",
                  LogInSight{{0, 0, 1280, 994}, {12, 900, 1250, 78}, {0, 0, 1280, 994}, {}, 23},
                  {868, 567},
                  {600, 300},
                  {0, 0, 868, 567}},
        ClearCase{"AtTheTopOverTheMainWindowWhereNothingHasRoom", doubled, {631, 417}, {631, 417}, {9, 0, 631, 417}},
        ClearCase{"SmallerAboveTheLastLines", doubled, {868, 567}, {600, 300}, {0, 0, 640, 412}},
        ClearCase{"SmallerDownToTheScreen", doubled, {868, 567}, {600, 450}, {0, 0, 640, 497}},
        ClearCase{"LargerThanTheScreenAtItsTopLeft", doubled, {868, 567}, {868, 567}, {0, 0, 868, 567}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
