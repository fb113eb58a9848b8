/*
 * Checks the marks chosen for a plot axis: the multiples of a round step that lie within the
 * range, each with its value and its text. The step is 1, 2 or 5 times a power of ten, large
 * enough to keep within the number of intervals allowed. Ranges that cannot be marked give an
 * empty list.
 */
#include "core/plot/axis_ticks.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Texts = std::vector<std::string>;

Texts textsOf(const std::vector<AxisTick>& ticks)
{
    Texts texts;
    for (const AxisTick& tick : ticks)
        texts.push_back(tick.text);
    return texts;
}

struct TicksCase {
    const char* name;
    double low;
    double high;
    // An upper bound, not a target: the axis may get fewer intervals.
    int mostIntervals;
    Texts texts;
};

class AxisTicksTest : public testing::TestWithParam<TicksCase> {};

TEST_P(AxisTicksTest, MarksEveryMultipleOfANiceStep)
{
    const std::vector<AxisTick> ticks = axisTicks(GetParam().low, GetParam().high, GetParam().mostIntervals);
    EXPECT_EQ(textsOf(ticks), GetParam().texts);
    // The text must read back as exactly the tick's value. Adding up steps would fail this, as 0.1
    // + 0.2 is not the double 0.3.
    for (const AxisTick& tick : ticks)
        EXPECT_EQ(std::stod(tick.text), tick.value) << tick.text;
}

// From 0 to 9.5 in at most 5 intervals needs a step of at least 1.9, so 2 is taken; 32 over 7 is
// about 4.6, so 5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisTicksTest,
    testing::Values(TicksCase{"AZoomedRange", 3.31487, 428.359, 6, {"100", "200", "300", "400"}},
                    TicksCase{
                        "TenthsAcrossZero", -0.31, 0.42, 8, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4"}},
                    TicksCase{"Twos", 0, 9.5, 5, {"0", "2", "4", "6", "8"}},
                    TicksCase{"Fives", 1, 33, 7, {"5", "10", "15", "20", "25", "30"}},
                    TicksCase{"Picofarads", 1.05e-11, 1.72e-11, 4, {"1.2e-11", "1.4e-11", "1.6e-11"}},
                    TicksCase{"DeepZoom", 274.000121, 274.00019, 4, {"274.00014", "274.00016", "274.00018"}},
                    TicksCase{"Negative", -4280, -1200, 4, {"-4000", "-3000", "-2000"}},
                    TicksCase{"Large", 0, 3e8, 3, {"0", "1e+08", "2e+08", "3e+08"}},
                    TicksCase{"EndsOnTicks", 1, 2, 5, {"1", "1.2", "1.4", "1.6", "1.8", "2"}}),
    [](const auto& info) { return info.param.name; });

TEST(AxisTicks, NoneForARangeThatCannotBeMarked)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(axisTicks(1, 1, 5).empty());
    EXPECT_TRUE(axisTicks(2, 1, 5).empty());
    EXPECT_TRUE(axisTicks(0, infinity, 5).empty());
    EXPECT_TRUE(axisTicks(std::numeric_limits<double>::quiet_NaN(), 1, 5).empty());
    // Neighbouring doubles, 16384 apart here, leave no value between them for a tick.
    EXPECT_TRUE(axisTicks(1e20, std::nextafter(1e20, infinity), 5).empty());
}

}  // namespace
}  // namespace voltaro
