#include "core/solve/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/sphere_gap.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/van_de_graaff.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/solve/scan_points.h"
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
    EXPECT_EQ(result.noSolution, "spark_voltage only reaches 2.9022–56.886 kV for separation 0.1–20 cm (lowest at "
                                 "0.1 cm, highest at 20 cm)");
}

TEST(Solve, TheReachIsTheQuantityAsCalculatedWhateverTheTarget)
{
    const long double lowest = quantityAt(sparkGap, sparkGap.defaults(), "Edit2", "0.1", 0);
    const long double highest = quantityAt(sparkGap, sparkGap.defaults(), "Edit2", "20", 0);
    for (const long double target : {60000.0L, 1e22L, 1e308L, -1e308L}) {
        const SolveResult result =
            solve(sparkGap, sparkGap.defaults(), {"spark_voltage", target, "separation", 0.1, 20});
        ASSERT_TRUE(result.lowest && result.highest);
        EXPECT_EQ(result.lowest->value, lowest) << static_cast<double>(target);
        EXPECT_EQ(result.highest->value, highest) << static_cast<double>(target);
        EXPECT_NE(result.noSolution.find("2.9022–56.886 kV"), std::string::npos) << result.noSolution;
    }
}

TEST(Solve, ATargetJustBeyondTheReachReadsAsBeyondIt)
{
    // The terminal's onset voltage peaks at 456.258… kV near a radius of 29 cm.
    const SolveResult peak =
        solve(terminalCorona, terminalCorona.defaults(), {"onset_voltage", 456.258L, "radius", 1, 59});
    ASSERT_TRUE(peak.highest);
    for (const long double above : {1e-3L, 1e-6L, 1e-7L, 1e-10L}) {
        const long double target = peak.highest->value * (1 + above);
        const SolveResult result =
            solve(terminalCorona, terminalCorona.defaults(), {"onset_voltage", target, "radius", 1, 59});
        ASSERT_TRUE(result.solutions.empty());
        const std::string& said = result.noSolution;
        const std::size_t dash = said.find("–");
        ASSERT_NE(dash, std::string::npos) << said;
        const std::string high = said.substr(dash + std::string("–").size(), said.find(' ', dash) - dash - 3);
        // The target at as many significant digits reads above the end printed.
        const auto digits = static_cast<int>(std::count_if(high.begin(), high.end(), ::isdigit));
        ASSERT_GE(digits, 6) << said;
        EXPECT_GT(std::stold(readableNumber(static_cast<double>(target), digits)), std::stold(high)) << said;
    }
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
    // Halved towards 0 from either side down to the last values that calculate.
    EXPECT_NE(result.jumps[0].find("between ball_radius -1.08098e-9 and 4.94066e-324 cm"), std::string::npos)
        << result.jumps[0];
}

TEST(Solve, AQuantityOfHugeValuesIsRefinedNotCalledAJumpAtNoPlace)
{
    // Spheres of 1e300 cm: the breakdown voltage runs from a few kV to 1.5e301 kV
    // over the range, smoothly, so 1e300 kV is a root, not a jump "at nan".
    Inputs in = sphereGap.defaults();
    in.setText("diameter", "1e300");
    const SolveResult result = solve(sphereGap, in, {"breakdown_voltage", 1e300, "spacing", 0.1, 1e300});
    for (const std::string& jump : result.jumps)
        EXPECT_EQ(jump.find("nan"), std::string::npos) << jump;
    ASSERT_FALSE(result.solutions.empty()) << result.noSolution;
    for (const Solution& s : result.solutions)
        EXPECT_NEAR(static_cast<double>(quantityAt(sphereGap, in, "spacing", s.text, 1) / 1e300L), 1, 1e-9) << s.text;
}

struct ReproductionCase {
    const char* name;
    const Calculator& calculator;
    SolveGoal goal;
    std::vector<double> roots;
};

class SolveFindsEveryRoot : public testing::TestWithParam<ReproductionCase> {};

TEST_P(SolveFindsEveryRoot, WhereTheScanAloneMissesIt)
{
    const ReproductionCase& c = GetParam();
    const SolveResult result = solve(c.calculator, c.calculator.defaults(), c.goal);
    ASSERT_EQ(result.solutions.size(), c.roots.size()) << result.noSolution;
    for (std::size_t i = 0; i < c.roots.size(); ++i)
        EXPECT_NEAR(Stored(fieldValue(result.solutions[i].text)).value(), c.roots[i], c.roots[i] * 1e-13);
    for (const Solution& s : result.solutions)
        EXPECT_LE(std::fabs(s.reached - c.goal.target), s.resolution + std::fabs(c.goal.target) * 1e-15L) << s.text;
}

INSTANTIATE_TEST_SUITE_P(Solve, SolveFindsEveryRoot,
                         testing::Values(
                             // The scan's first value, 0, stops: the root lies between it and the next, 0.5025.
                             ReproductionCase{"BesideAFaultAtTheStart",
                                              vanDeGraaff,
                                              {"charging_time", 10, "belt_turns_per_second", 0, 100},
                                              {0.19688012045146835}},
                             ReproductionCase{"BesideAFaultInside",
                                              vanDeGraaff,
                                              {"charging_time", 10, "belt_turns_per_second", -99, 100},
                                              {0.19688012045146835}},
                             // Both roots lie within one step of the scan, either side of a peak.
                             ReproductionCase{"TwoWithinOneStep",
                                              terminalCorona,
                                              {"onset_voltage", 456.258L, "radius", 1, 59},
                                              {29.041689462607, 29.060109597971}},
                             ReproductionCase{"TwoWithinOneStepOfANarrowRange",
                                              terminalCorona,
                                              {"onset_voltage", 456.258L, "radius", 28, 30},
                                              {29.041689462607, 29.060109597971}},
                             // Most of the range faults or saturates.
                             ReproductionCase{"OverTheWholeDoubleRange",
                                              sparkGap,
                                              {"spark_voltage", 50000, "separation", -1e308, 1e308},
                                              {6.318813079129868}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, SaysHowManyValuesOfTheScanStoppedAndWhere)
{
    const SolveResult result =
        solve(sparkGap, sparkGap.defaults(), {"spark_voltage", 70000, "separation", -1e308, 1e308});
    EXPECT_EQ(result.faults.count, 48);
    EXPECT_EQ(result.faults.scanned, 200);
    EXPECT_NE(result.noSolution.find("; 48 of the 200 values scanned stop (Floating point division by zero): from "
                                     "-1e+308 to -3.59381e+15 cm"),
              std::string::npos)
        << result.noSolution;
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
    try {
        solve(sparkGap, sparkGap.defaults(), GetParam().goal);
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SolveCannotStart);
    }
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
    const auto belowZero = scanPoints(-1000, -0.1, 5);
    EXPECT_EQ(belowZero, (std::vector<double>{-1000, -100, -10, -1, -0.1}));
}

TEST(ScanPoints, LogarithmicOnEachSideOfZeroOverManyDecades)
{
    // From 1/M to M on each side, M = 1e6: twelve decades each.
    const std::vector<std::pair<std::pair<double, double>, std::vector<double>>> cases{
        {{-1e6, 1e6}, {-1e6, -1, -1e-6, 0, 1e-6, 1, 1e6}},
        {{0, 1e8}, {0, 1e-8, 1e-4, 1, 1e4, 1e8}},
        {{-1e8, 0}, {-1e8, -1e4, -1, -1e-4, -1e-8, 0}},
    };
    for (const auto& [range, expected] : cases) {
        const auto values = scanPoints(range.first, range.second, static_cast<int>(expected.size()));
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], std::fabs(expected[i]) * 1e-14) << range.first << ":" << range.second;
    }
    for (const auto& [from, to] : {std::pair{-1e308, 1e308}, std::pair{-1e-320, 1e308}, std::pair{-5.0, 1e300}}) {
        const auto values = scanPoints(from, to, 200);
        EXPECT_EQ(values.size(), 200u);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << from << ":" << to;
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end()) << from << ":" << to;
        EXPECT_EQ(values.front(), from);
        EXPECT_EQ(values.back(), to);
    }
}

TEST(DefaultSolveRange, AHundredfoldEachWay)
{
    EXPECT_EQ(defaultSolveRange(10), (std::pair{0.1, 1000.0}));
    EXPECT_EQ(defaultSolveRange(-2), (std::pair{-200.0, -0.02}));
    EXPECT_EQ(defaultSolveRange(0), (std::pair{0.0, 100.0}));
}

}  // namespace
}  // namespace voltaro
