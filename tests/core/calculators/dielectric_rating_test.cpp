/*
 * Checks the dielectric rating calculator by pressing its button through `run` and comparing what
 * the `Run` record holds afterwards. One test fixes the exact output at the default texts. A table
 * of cases then compares the reported quantities with values worked out by hand from the same few
 * formulas. The last table hands fault rows to the shared `CalculatorFaultTest`, whose body lives
 * outside this file, so only the rows are supplied here.
 */
#include "core/calculators/dielectric_rating.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::divisionByZero;
using testing_support::FaultCase;
using testing_support::Lines;
using testing_support::overflow;
using testing_support::PrintTo;
using testing_support::run;

TEST(DielectricRating, LeydenJarWallAtItsDefaults)
{
    // With no changes given, the run uses the calculator's own default texts, so a changed default
    // shows up here as well as a changed formula.
    const auto result = run(dielectricRating);
    EXPECT_EQ(result.message, "");
    // The printed figures follow from each other: 20 kV/mm over 2.5 mm is 50 kV, a third of that
    // is 16.6667 kV, 82.45 pF at that voltage holds 1.37417 µC, and 16.6667 kV at 10 kV per cm
    // asks for 1.66667 cm. The comparison is exact, so spacing, rounding and the empty first line
    // count too.
    EXPECT_EQ(result.lines,
              (Lines{"", "Dielectric rating: wall 0.25 cm, εr 2.26, 20 kV/mm, safety factor 3, 82.45 pF",
                     "Puncture voltage:           50 kV", "Working voltage:            16.6667 kV",
                     "Charge at working voltage:  1.37417 µC", "Energy at working voltage:  0.0114514 J",
                     "Edge margin: at least 1.66667 cm of bare dielectric around the plates' edges (rule of thumb: "
                     "1 cm per 10 kV in air)",
                     "Strengths are short-time values of thin samples: thicker walls and long service stand less."}));
    EXPECT_EQ(result.cases.at("surface_flashover_note"), "edge_margin_needed");
}

struct RatingCase {
    const char* name;
    // Holds only the texts that differ from the defaults; boxes left out keep their default.
    Changes changes;
    long double puncture;  // kV
    long double working;   // kV
    long double charge;    // µC
    long double energy;    // J
    long double margin;    // cm
};

class DielectricRatingTest : public testing::TestWithParam<RatingCase> {};

// Puncture = strength × thickness in mm; working = puncture ÷ safety factor;
// Q = C·V, W = C·V²/2 at the working voltage; 1 cm of margin per 10 kV.
TEST_P(DielectricRatingTest, Ratings)
{
    const RatingCase& c = GetParam();
    const auto result = run(dielectricRating, c.changes);
    // An assertion rather than an expectation: a stopped run may have reported none of the
    // quantities read below.
    ASSERT_EQ(result.message, "");
    // The tolerance is relative, a 1e-12 part of the expected value, so an expected value of zero
    // would demand exact equality.
    EXPECT_NEAR(result.quantity("puncture_voltage"), c.puncture, 1e-12L * c.puncture);
    EXPECT_NEAR(result.quantity("working_voltage"), c.working, 1e-12L * c.working);
    EXPECT_NEAR(result.quantity("charge"), c.charge, 1e-12L * c.charge);
    EXPECT_NEAR(result.quantity("energy"), c.energy, 1e-12L * c.energy);
    EXPECT_NEAR(result.quantity("edge_margin"), c.margin, 1e-12L * c.margin);
}

// Charge is written as pF × kV / 1000, because pF times kV gives nC. Energy is written in farads
// and volts to come out in joules. For polyethylene, 18 kV/mm × 2.5 mm is 45 kV, a third of it is
// 15 kV, and the margin is 1.5 cm.
INSTANTIATE_TEST_SUITE_P(
    Walls, DielectricRatingTest,
    testing::Values(
        RatingCase{"Defaults",
                   {},
                   50,
                   50.0L / 3,
                   82.45L * 50 / 3 / 1000,
                   0.5L * 82.45e-12L * (50e3L / 3) * (50e3L / 3),
                   5.0L / 3},
        // A 2.5 mm polyethylene wall: 18 kV/mm.
        RatingCase{"Polyethylene",
                   {{"dielectric_strength", "18"}, {"relative_permittivity", "2.3"}},
                   45,
                   15,
                   82.45L * 15 / 1000,
                   0.5L * 82.45e-12L * 15e3L * 15e3L,
                   1.5L},
        // 1 mm of glass at 10 kV/mm, no margin of safety, 1000 pF: 10 kV, 10 µC, 0.05 J.
        RatingCase{
            "GlassAtItsPuncture",
            {{"thickness", "0.1"}, {"dielectric_strength", "10"}, {"safety_factor", "1"}, {"capacitance", "1000"}},
            10,
            10,
            10,
            0.05L,
            1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row expects zero lines, so the calculator must stop before it appends its first one. In the
// overflow row the wall is 1e11 mm, the working voltage about 6.7e14 V and the capacitance 1e288
// F, which makes the energy about 2.2e317 J, above the largest double of about 1.8e308. Only the
// refused text names a box; the other two rows leave the field unchecked.
INSTANTIATE_TEST_SUITE_P(
    DielectricRating, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        dielectricRating,
        {FaultCase{"NoSafetyFactor", {{"safety_factor", "0"}}, 0, divisionByZero},
         FaultCase{"EnergyBeyondDouble", {{"capacitance", "1e300"}, {"thickness", "1e10"}}, 0, overflow},
         FaultCase{
             "RefusedText", {{"thickness", "0.1 ft"}}, 0, "'0.1 ft' is not a valid number", nullptr, "thickness"}})),
    testing_support::faultName);

}  // namespace
}  // namespace voltaro
