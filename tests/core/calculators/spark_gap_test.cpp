/*
 * Checks the calculator that gives the spark voltage of a gap between two balls, or between a ball
 * and a plane, with a simpler approximation beside it. A run adds an empty line and one result
 * line, which repeats the radius and distance as typed. Both voltages are worked out before
 * anything is added, so each fault case expects 0 lines, even where only the approximation fails.
 */
#include "core/calculators/spark_gap.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::divisionByZero;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::Lines;
using testing_support::overflow;
using testing_support::PrintTo;
using testing_support::run;

struct GapCase {
    const char* name;
    Changes changes;
    const char* line;  // shown below an empty line
};

class SparkGapTest : public testing::TestWithParam<GapCase> {};

TEST(SparkGap, WorkedExampleQuantities)
{
    const auto result = run(sparkGap);
    // The inputs are compared in order, and the chosen item of the radio group is recorded as a
    // number after the three edit boxes.
    EXPECT_EQ(result.inputs, (std::vector<std::pair<std::string, double>>{
                                 {"Edit1", 1}, {"Edit2", 10}, {"Edit3", 30000}, {"RadioGroup1", 0}}));
    EXPECT_EQ(result.cases, (std::map<std::string, std::string>{{"gap_type", "two_balls"}}));
    ASSERT_EQ(result.quantities.size(), 2u);
    EXPECT_NEAR(result.quantity("spark_voltage"), 53672.5, 0.05);
    EXPECT_NEAR(result.quantity("spark_voltage_approximation"), 55555.6, 0.05);
}

TEST(SparkGap, GapTypeCase)
{
    EXPECT_EQ(run(sparkGap, {{"RadioGroup1", "1"}}).cases.at("gap_type"), "ball_plane");
    EXPECT_EQ(run(sparkGap, {{"RadioGroup1", "2"}}).cases.at("gap_type"), "two_balls");
    // The gap type is recorded before the division by the zero radius, so it outlives the fault,
    // while no quantity does.
    const auto fault = run(sparkGap, {{"Edit1", "0"}});
    EXPECT_EQ(fault.cases.at("gap_type"), "two_balls");
    EXPECT_TRUE(fault.quantities.empty());
}

TEST_P(SparkGapTest, AppendsAnEmptyLineAndTheResult)
{
    const GapCase& c = GetParam();
    const auto result = run(sparkGap, c.changes);
    // The whole list is compared, so an extra line fails too.
    EXPECT_EQ(result.lines, (Lines{"", c.line}));
    EXPECT_EQ(result.message, "");
}

// Only item 1 means ball and plane. The echoed texts keep their form, such as 1e1 or a leading
// blank, while the voltages are padded to five characters: 0 prints as two blanks and 0.0.
INSTANTIATE_TEST_SUITE_P(
    Gaps, SparkGapTest,
    testing::Values(GapCase{"TwoBallsWorkedExample",
                            {},
                            "Two balls gap: R: 1 cm, d: 10 cm, Spark voltage: 53672.5 V (~ 55555.6 V)"},
                    GapCase{"BallPlane",
                            {{"RadioGroup1", "1"}},
                            "Ball-plane gap: R: 1 cm, d: 10 cm, Spark voltage: 28443.0 V (~ 30303.0 V)"},
                    GapCase{"AnyOtherItemIsTwoBalls",
                            {{"RadioGroup1", "2"}},
                            "Two balls gap: R: 1 cm, d: 10 cm, Spark voltage: 53672.5 V (~ 55555.6 V)"},
                    GapCase{"TextsEchoedAsTyped",
                            {{"Edit1", "1.0"}, {"Edit2", "1e1"}},
                            "Two balls gap: R: 1.0 cm, d: 1e1 cm, Spark voltage: 53672.5 V (~ 55555.6 V)"},
                    GapCase{"LeadingBlankEchoed",
                            {{"Edit1", " 1"}, {"RadioGroup1", "1"}},
                            "Ball-plane gap: R:  1 cm, d: 10 cm, Spark voltage: 28443.0 V (~ 30303.0 V)"},
                    GapCase{"NoFieldPadsTheVoltages",
                            {{"Edit3", "0"}},
                            "Two balls gap: R: 1 cm, d: 10 cm, Spark voltage:   0.0 V (~   0.0 V)"},
                    GapCase{"NoSeparation",
                            {{"Edit2", "0"}},
                            "Two balls gap: R: 1 cm, d: 0 cm, Spark voltage:   0.0 V (~   0.0 V)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected voltages fit field x distance / f, with f = (x + sqrt(x² + 8)) / 4 and x = d/R + 1
// for two balls: x = 11 gives f = 5.589 and 300000 / 5.589 = 53672.5. At d = -1e10 the sum is only
// about 4e-10, too small to survive extended precision at that size, so f becomes 0. At d = 100
// and a field of 1e308, 1e310 / 50.5 = 1.98e308 is just beyond a double. At d = -2 only the
// approximation divides by 0.
INSTANTIATE_TEST_SUITE_P(
    SparkGap, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        sparkGap,
        {FaultCase{"FieldBeyondDouble", {{"Edit3", "1e400"}}, 0, overflow},
         FaultCase{"NoRadius", {{"Edit1", "0"}}, 0, divisionByZero},
         FaultCase{"NoRadiusBallPlane", {{"Edit1", "0"}, {"RadioGroup1", "1"}}, 0, divisionByZero},
         FaultCase{"NoRadiusNoSeparation", {{"Edit1", "0"}, {"Edit2", "0"}}, 0, invalidOperation},
         FaultCase{"TwoBallsApproximationDivisorZero", {{"Edit2", "-2"}}, 0, divisionByZero},
         FaultCase{"BallPlaneApproximationDivisorZero", {{"Edit2", "-1"}, {"RadioGroup1", "1"}}, 0, divisionByZero},
         FaultCase{"ApproximationOfNoField", {{"Edit2", "-2"}, {"Edit3", "0"}}, 0, invalidOperation},
         FaultCase{"VoltageDivisorCancels", {{"Edit2", "-1e10"}}, 0, divisionByZero},
         FaultCase{"VoltageBeyondDouble", {{"Edit2", "100"}, {"Edit3", "1e308"}}, 0, overflow},
         FaultCase{"RefusedText", {{"Edit2", "1O"}}, 0, "'1O' is not a valid number"}})),
    testing_support::faultName);

}  // namespace
}  // namespace voltaro
