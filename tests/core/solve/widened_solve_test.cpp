#include "core/solve/widened_solve.h"

#include <gtest/gtest.h>

#include <string>

#include "core/calculator.h"
#include "core/number/field_value.h"
#include "core/solve/solve_report.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct WideningCase {
    const char* name;
    const char* calculator;
    std::map<std::string, std::string> texts;  // changed from the defaults
    const char* quantity;
    long double target;
    const char* field;
    double from;
    double to;
    // What it says when the solutions lie outside the range asked; "" when they lie inside it.
    std::string widened;
    // The solutions, or how the message of no solution ends.
    std::vector<double> solutions;
    std::string noSolutionEnd = {};
};

class Widening : public testing::TestWithParam<WideningCase> {};

TEST_P(Widening, LooksOverTheWholeRangeOnlyWhenTheRangeAskedHasNoSolution)
{
    const WideningCase& c = GetParam();
    const Calculator& calc = *findCalculator(c.calculator);
    Inputs in = calc.defaults();
    for (const auto& [name, text] : c.texts)
        in.setText(name, text);
    const SolveGoal goal{c.quantity, c.target, c.field, c.from, c.to, defaultScanPoints, SolveWording::Labels};
    const WidenedSolve solved = solveWidening(calc, in, goal);

    EXPECT_EQ(solved.widened, c.widened);
    ASSERT_EQ(solved.result.solutions.size(), c.solutions.size());
    for (std::size_t i = 0; i < c.solutions.size(); ++i) {
        // To the field's resolution: a scan over another range may pin the neighbouring double.
        const double found = Stored(fieldValue(solved.result.solutions[i].text)).value();
        EXPECT_NEAR(found / c.solutions[i], 1, 1e-14);
    }
    if (!c.noSolutionEnd.empty())
        EXPECT_TRUE(solved.result.noSolution.ends_with(c.noSolutionEnd)) << solved.result.noSolution;
    else
        EXPECT_EQ(solved.result.noSolution, "");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Widening,
    testing::Values(
        // 1 cm balls at 30 kV/cm spark over at 50 kV 6.318813079129868 cm apart (the two-ball formula).
        WideningCase{
            "InTheRangeAsked", "gap", {}, "spark_voltage", 50000, "separation", 0.1, 20, "", {6.318813079129868}},
        WideningCase{"BeyondTheRangeAsked",
                     "gap",
                     {},
                     "spark_voltage",
                     50000,
                     "separation",
                     0.6,
                     2.4,
                     "not between 0.6 and 2.4 cm; found at 6.31881 cm",
                     {6.318813079129868}},
        // A wall of 0.75 cm at 20 kV/mm and a safety factor of 3 works at 0.75 · 10 · 20 / 3 = 50 kV.
        WideningCase{"ThickerThanTheRangeAsked",
                     "dielectric",
                     {},
                     "working_voltage",
                     50,
                     "thickness",
                     0.125,
                     0.5,
                     "not between 0.125 and 0.5 cm; found at 0.75 cm",
                     {0.75}},
        // Two spheres of 5 cm reach 103.391 kV at a spacing of 5 cm, where their calibrated range ends.
        WideningCase{"BeyondTheCalibratedSpacings",
                     "spheregap",
                     {},
                     "breakdown_voltage",
                     300,
                     "spacing",
                     0.5,
                     2,
                     "",
                     {},
                     "(lowest at 0.05 cm, highest at 5 cm); the calibrated range ends at a spacing equal to the "
                     "sphere diameter, 5 cm: use larger spheres"},
        // A sphere 60 cm above the floor holds at most about 456 kV, at a radius of about 29 cm.
        WideningCase{"AboveWhatASphereOverTheFloorHolds",
                     "terminal",
                     {},
                     "onset_voltage",
                     500,
                     "radius",
                     3.375,
                     13.5,
                     "",
                     {},
                     "; a larger sphere nears the floor and holds less: raise it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing to widen into: a field whose default is 0 has no range of its own.
TEST(Widening, KeepsTheRangeAskedForAFieldWithoutARange)
{
    const Calculator& calc = *findCalculator("plate");
    const SolveGoal goal{"plate_width", 1e6, "plate_corner_radius", 0, 1, 20, SolveWording::Labels};
    const WidenedSolve solved = solveWidening(calc, calc.defaults(), goal);
    EXPECT_TRUE(solved.result.solutions.empty());
    EXPECT_EQ(solved.widened, "");
    EXPECT_EQ(solved.goal.from, 0);
    EXPECT_EQ(solved.goal.to, 1);
}

// The command line names quantities and fields as its CSV does; a window by their labels.
TEST(SolveWording, NamesByTheCsvNamesOrByTheLabels)
{
    const Calculator& calc = *findCalculator("gap");
    const FieldInfo& separation = *calc.field("separation");
    const QuantityInfo& voltage = *calc.quantity("spark_voltage");
    const SolveReport names(voltage, 60000, separation, SolveWording::Names);
    const SolveReport labels(voltage, 60000, separation, SolveWording::Labels);
    EXPECT_EQ(names.jumpAt(2), "spark_voltage jumps across 60000 V without taking it at separation 2 cm");
    EXPECT_EQ(labels.jumpAt(2), "spark voltage jumps across 60000 V without taking it at separation d 2 cm");
    const std::optional<Reach> low = Reach{2902.2L, 0.1};
    const std::optional<Reach> high = Reach{56886L, 20};
    EXPECT_EQ(labels.noSolution(0.1, 20, low, high, {}, {}),
              "spark voltage only reaches 2.9022–56.886 kV for separation d 0.1–20 cm (lowest at 0.1 cm, highest at "
              "20 cm)");
}

}  // namespace
}  // namespace voltaro
