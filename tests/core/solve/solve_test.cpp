#include "core/solve/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/calculators/spark_gap.h"
#include "core/calculators/van_de_graaff.h"
#include "core/number/field_value.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve_error.h"
#include "core/sweep/calculation_row.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

std::vector<std::string> textsOf(const SolveResult& result)
{
    std::vector<std::string> texts;
    for (const Solution& s : result.solutions)
        texts.push_back(s.text);
    return texts;
}

long double quantityAt(const Calculator& calc, Inputs in, const std::string& field, const std::string& text,
                       std::size_t quantity)
{
    in.setText(field, text);
    return *RowRecorder(calc).run(in).quantities.at(quantity);
}

TEST(Solve, TerminalRadiusForACapacitance)
{
    const SolveResult result =
        solve(vanDeGraaff, vanDeGraaff.defaults(), {"terminal_capacitance", 20, "terminal_radius", 1, 100});
    ASSERT_EQ(result.solutions.size(), 1u) << result.noSolution;
    const Solution& s = result.solutions[0];
    // C = 4π·ε0·r: r = 20 pF / (4π · 8.85e-12 F/m · 0.01 m/cm · 1e12 pF/F).
    const long double expected = 20 / (4 * 3.1415926535897932385L * 8.85e-12L * 0.01L * 1e12L);
    const double nearest = static_cast<double>(expected);
    const double ulp = std::nextafter(nearest, 100.0) - nearest;
    EXPECT_NEAR(Stored(fieldValue(s.text)).value(), nearest, 4 * ulp) << s.text;
    EXPECT_LE(std::fabs(s.reached - 20), s.resolution);
    EXPECT_EQ(s.row.lines.at(6), "Terminal capacitance:  20.00 pF");
    EXPECT_TRUE(result.noSolution.empty());
}

TEST(Solve, TheGapsSeparationForItsOwnVoltageIsItsText)
{
    const long double voltage = quantityAt(sparkGap, sparkGap.defaults(), "Edit2", "10", 0);
    const SolveResult result =
        solve(sparkGap, sparkGap.defaults(), {"spark_voltage", voltage, "separation", 0.1, 1000});
    EXPECT_EQ(textsOf(result), std::vector<std::string>{"10"});
    EXPECT_EQ(result.solutions.at(0).reached, voltage);
    EXPECT_EQ(result.solutions[0].row.lines, RowRecorder(sparkGap).run(sparkGap.defaults()).lines);
}

TEST(Solve, EveryRootInAscendingOrder)
{
    // With the maximum voltage the charging time grows as the square of the radius.
    Inputs in = vanDeGraaff.defaults();
    const long double time = quantityAt(vanDeGraaff, in, "Eradius", "5", 9);
    const SolveResult result = solve(vanDeGraaff, in, {"charging_time", time, "Eradius", -10, 10});
    EXPECT_EQ(textsOf(result), (std::vector<std::string>{"-5", "5"}));
}

TEST(Solve, NoRootSaysWhatTheQuantityReachedAndWhere)
{
    const SolveResult result = solve(sparkGap, sparkGap.defaults(), {"spark_voltage", 60000, "separation", 0.1, 20});
    EXPECT_TRUE(result.solutions.empty());
    ASSERT_TRUE(result.lowest && result.highest);
    EXPECT_EQ(result.lowest->at, 0.1);
    EXPECT_EQ(result.highest->at, 20);
    EXPECT_LT(result.highest->value, 60000);
    EXPECT_EQ(result.noSolution,
              "spark_voltage only reaches 2.9–56.9 kV for separation 0.1–20 cm (lowest at 0.1 cm, highest at 20 cm)");
}

TEST(Solve, FindsTheRootBesideFaultingPointsAndCallsTheJumpAJump)
{
    // Ball radius 0 divides by zero; from -1 to 198 the scan steps through every whole number.
    // Above the target at -1, below at 1: it jumps at 0, and crosses at 1.5.
    const long double voltage = quantityAt(sparkGap, sparkGap.defaults(), "Edit1", "1.5", 0);
    const SolveResult result = solve(sparkGap, sparkGap.defaults(), {"spark_voltage", voltage, "ball_radius", -1, 198});
    EXPECT_EQ(textsOf(result), std::vector<std::string>{"1.5"});
    ASSERT_EQ(result.jumps.size(), 1u);
    EXPECT_NE(result.jumps[0].find("Floating point division by zero"), std::string::npos) << result.jumps[0];
    EXPECT_NE(result.jumps[0].find("between ball_radius -1 and 1 cm"), std::string::npos) << result.jumps[0];
}

TEST(Solve, EveryPointStopping)
{
    Inputs in = sparkGap.defaults();
    in.setText("Edit3", "x");
    const SolveResult result = solve(sparkGap, in, {"spark_voltage", 1, "separation", 1, 2});
    EXPECT_TRUE(result.solutions.empty());
    EXPECT_FALSE(result.lowest);
    EXPECT_EQ(result.noSolution, "every calculation for separation 1–2 cm stops: 'x' is not a valid number");
}

struct GoalCase {
    const char* name;
    SolveGoal goal;
};

class SolveRefuses : public testing::TestWithParam<GoalCase> {};

TEST_P(SolveRefuses, AGoalThatIsNoGoal)
{
    EXPECT_THROW(solve(sparkGap, sparkGap.defaults(), GetParam().goal), SolveError);
}

INSTANTIATE_TEST_SUITE_P(Solve, SolveRefuses,
                         testing::Values(GoalCase{"UnknownQuantity", {"voltage", 1, "Edit2", 1, 2}},
                                         GoalCase{"UnknownField", {"spark_voltage", 1, "Edit9", 1, 2}},
                                         GoalCase{"RadioGroup", {"spark_voltage", 1, "arrangement", 0, 1}},
                                         GoalCase{"EmptyRange", {"spark_voltage", 1, "Edit2", 2, 2}},
                                         GoalCase{"InfiniteRange", {"spark_voltage", 1, "Edit2", 1, INFINITY}},
                                         GoalCase{"NotANumberTarget", {"spark_voltage", NAN, "Edit2", 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScanPoints, LogarithmicOverMoreThanTwoDecadesOfPositiveValues)
{
    const auto log = scanPoints(0.1, 1000, 5);
    EXPECT_EQ(log, (std::vector<double>{0.1, 1, 10, 100, 1000}));
    const auto even = scanPoints(1, 100, 3);
    EXPECT_EQ(even, (std::vector<double>{1, 50.5, 100}));
    const auto negative = scanPoints(-1, 1, 3);
    EXPECT_EQ(negative, (std::vector<double>{-1, 0, 1}));
}

TEST(DefaultSolveRange, AHundredfoldEachWay)
{
    EXPECT_EQ(defaultSolveRange(10), (std::pair{0.1, 1000.0}));
    EXPECT_EQ(defaultSolveRange(-2), (std::pair{-200.0, -0.02}));
    EXPECT_EQ(defaultSolveRange(0), (std::pair{0.0, 100.0}));
}

}  // namespace
}  // namespace voltaro
