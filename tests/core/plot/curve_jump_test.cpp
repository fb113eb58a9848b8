/*
 * Checks the decision whether a quantity leaps between two points of a curve or only changes fast.
 * Each case runs a real calculator at both ends of an interval, with one field changed, and hands
 * the two points over together with the calculator and its inputs.
 */
#include "core/plot/curve_jump.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/calculation.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct JumpCase {
    const char* name;
    const char* calculator;
    std::string_view field;
    std::string_view quantity;
    double from;
    double to;
    bool jumps;
};

class CurveJumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(CurveJumpTest, TellsALeapFromACurve)
{
    const JumpCase& c = GetParam();
    const Calculator& calculator = *findCalculator(c.calculator);
    const Inputs inputs = calculator.defaults();
    // The distance from the first quantity is its index, used below to pick the same quantity from
    // the recorded row.
    const auto quantity = static_cast<std::size_t>(calculator.quantity(c.quantity) - calculator.quantities.data());
    const auto at = [&](double value) {
        Inputs in = inputs;
        // to_string writes six decimals, so 8.2 goes in as 8.200000 and anything finer would be
        // lost.
        in.setText(calculator.field(c.field)->name, std::to_string(value));
        RowRecorder recorder(calculator);
        const std::optional<long double> reached = recorder.run(in).quantities[quantity];
        // An ASSERT can't be used in a lambda that returns a value, so a missing quantity is
        // reported and the run goes on with 0.
        EXPECT_TRUE(reached.has_value()) << value;
        return CurvePoint{value, reached.value_or(0)};
    };
    EXPECT_EQ(jumpsBetween(calculator, inputs, c.field, c.quantity, at(c.from), at(c.to)), c.jumps);
}

// The spark voltage climbs far from 0.1 to 20 but without a break, so a large change alone must
// not count as a jump.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveJumpTest,
    testing::Values(
        // The top diameter is 8.1 cm: the plate's inner radius goes through a pole there.
        JumpCase{"CupDiametersPassingEqual", "leyden", "cup_bottom_diameter", "external_inner_radius", 8, 8.2, true},
        JumpCase{"CupDiametersApart", "leyden", "cup_bottom_diameter", "external_inner_radius", 6, 6.5, false},
        JumpCase{"SteepButWhole", "gap", "separation", "spark_voltage", 0.1, 20, false}),
    [](const auto& info) { return info.param.name; });

TEST(CurveJump, NoneBetweenEqualValues)
{
    const Calculator& gap = *findCalculator("gap");
    EXPECT_FALSE(jumpsBetween(gap, gap.defaults(), "separation", "spark_voltage", {1, 5}, {2, 5}));
}

}  // namespace
}  // namespace voltaro
