/*
 * Checks, case by case, that onScreenPosition() keeps a window's designed position where it fits
 * the available area and otherwise moves it no further than needed.
 */
#include "app/on_screen.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing_support::PrintTo;

// The rectangles are given as x, y, width and height; `opened` is the expected top left corner.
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

// Off the right and bottom, the far edges are brought to the area's: 640 - 369 = 271 and 512 - 244
// = 268. A window too large for the area starts at its left or top edge. Each direction is settled
// by itself: 500 wide in 400 moves x to 20, while y stays at 50.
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

}  // namespace
}  // namespace voltaro
