/*
 * Pins what the sphere-gap calculator returns: its numbers, the text lines it shows and whether a
 * gap counts as calibrated. Each test hands `run` a set of changes as typed text; an input left
 * out keeps its default (two spheres, D 5 cm, d 1 cm, 20 °C, 101.325 kPa). The result is then read
 * by quantity name, by line and by its "validity" case. Expected numbers therefore rest on those
 * defaults as well, and changing a default changes them. Refused inputs go through a fault fixture
 * shared with the other calculators.
 */
#include "core/calculators/sphere_gap.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::Lines;
using testing_support::PrintTo;
using testing_support::run;

TEST(SphereGap, ReportsTheAirTheVoltagesAndTheClassicEstimate)
{
    // 25 °C keeps the actual air apart from standard air: the density is 293.15 / 298.15 = 0.983.
    // At the default 20 °C both breakdown voltages would be equal and the strict comparison below
    // would fail.
    const auto result = run(sphereGap, {{"diameter", "2"}, {"spacing", "1"}, {"temperature", "25"}});
    // Stops here on a reported message, so that the numbers below are not read from a failed
    // calculation.
    ASSERT_EQ(result.message, "");
    // The order counts as well as the values. Altitude is absent because air_given_by 0 takes the
    // pressure instead.
    EXPECT_EQ(result.inputs, (std::vector<std::pair<std::string, double>>{{"diameter", 2},
                                                                          {"spacing", 1},
                                                                          {"arrangement", 0},
                                                                          {"temperature", 25},
                                                                          {"air_given_by", 0},
                                                                          {"pressure", 101.325}}));
    EXPECT_NEAR(result.quantity("relative_air_density"), 293.15L / 298.15L, 1e-15L);
    // A band of 3 %, from 29.88 to 31.72 kV, checks the physics; the exact figure, 30.8227 kV for
    // the same gap, is pinned in the AltitudeAsTyped lines.
    EXPECT_NEAR(result.quantity("breakdown_voltage_standard_air"), 30.8L, 30.8L * 0.03L);
    EXPECT_LT(result.quantity("breakdown_voltage"), result.quantity("breakdown_voltage_standard_air"));
    // The spark gap window's 21.96 kV for a 1 cm radius, 1 cm apart, at 30 kV/cm.
    EXPECT_NEAR(result.quantity("classic_estimate"), 21.9615L, 5e-5L);
    EXPECT_EQ(result.cases.at("validity"), "calibrated");
}

// The lines are compared whole, so they include the empty one that comes first and, outside the
// calibrated range, the warning that comes last.
struct LinesCase {
    const char* name;
    Changes changes;
    Lines lines;
    const char* validity;
};

class SphereGapLinesTest : public testing::TestWithParam<LinesCase> {};

// The lengths at six significant digits in cm however typed, the air as typed.
TEST_P(SphereGapLinesTest, EchoTheInputs)
{
    const LinesCase& c = GetParam();
    const auto result = run(sphereGap, c.changes);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.cases.at("validity"), c.validity);
}

// Comes as a fifth line when the validity is outside_calibrated_range; a calibrated result ends
// after four.
constexpr const char* outside = "Outside the calibrated range (two spheres of 2 to 25 cm, spacing 0.1 cm to the "
                                "diameter, relative air density 0.8 to 1.1): an estimate only";

// The classic estimate ignores the air: at 1500 m it stays 21.9615 kV, as at 25 °C above, while
// the spark-over voltage falls from 30.8227 to 26.5756 kV. That is 14 % for a density 17 % lower,
// so the voltage is not simply proportional to density. SphereToPlaneIsOutside keeps the default
// sizes and air, which are calibrated for two spheres, so the arrangement alone puts it outside.
// "20.0mm" and "1e0" show that the echo is formatted from the value, not copied from the text.
INSTANTIATE_TEST_SUITE_P(
    Gaps, SphereGapLinesTest,
    testing::Values(
        LinesCase{"Defaults",
                  {},
                  {"", "Sphere gap, two spheres, one earthed: D: 5 cm, d: 1 cm",
                   "Air: 20 °C, 101.325 kPa, relative density 1",
                   "Spark-over voltage: 32.0907 kV peak (standard air: 32.0907 kV; classic estimate at 30 kV/cm: "
                   "26.3392 kV)"},
                  "calibrated"},
        LinesCase{"AltitudeAsTyped",
                  {{"diameter", "20.0mm"}, {"spacing", "1e0"}, {"air_given_by", "1"}, {"altitude", "1500"}},
                  {"", "Sphere gap, two spheres, one earthed: D: 2 cm, d: 1 cm",
                   "Air: 20 °C, 1500 m above sea level, relative density 0.834503",
                   "Spark-over voltage: 26.5756 kV peak (standard air: 30.8227 kV; classic estimate at 30 kV/cm: "
                   "21.9615 kV)"},
                  "calibrated"},
        LinesCase{
            "SphereToPlaneIsOutside",
            {{"arrangement", "1"}},
            {"", "Sphere gap, sphere to earthed plane: D: 5 cm, d: 1 cm", "Air: 20 °C, 101.325 kPa, relative density 1",
             "Spark-over voltage: 30.4445 kV peak (standard air: 30.4445 kV; classic estimate at 30 kV/cm: "
             "23.2892 kV)",
             outside},
            "outside_calibrated_range"},
        // Values of our own lines at six significant digits: a small one is not hidden as 0.00.
        LinesCase{"TinyGapShowsItsVoltage",
                  {{"diameter", "1e-2"}, {"spacing", "1e-6"}},
                  {"", "Sphere gap, two spheres, one earthed: D: 0.01 cm, d: 1e-6 cm",
                   "Air: 20 °C, 101.325 kPa, relative density 1",
                   "Spark-over voltage: 0.00678906 kV peak (standard air: 0.00678906 kV; classic estimate at 30 "
                   "kV/cm: 2.9998e-5 kV)",
                   outside},
                  "outside_calibrated_range"},
        LinesCase{"BeyondTheDiameter",
                  {{"diameter", "2"}, {"spacing", "2.5"}},
                  {"", "Sphere gap, two spheres, one earthed: D: 2 cm, d: 2.5 cm",
                   "Air: 20 °C, 101.325 kPa, relative density 1",
                   "Spark-over voltage: 52.635 kV peak (standard air: 52.635 kV; classic estimate at 30 kV/cm: "
                   "37.5 kV)",
                   outside},
                  "outside_calibrated_range"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    Changes changes;
    const char* validity;
};

class SphereGapRangeTest : public testing::TestWithParam<RangeCase> {};

// The sphere and spacing limits belong to the calibrated range: 2 cm, 25 cm, 0.1 cm and a spacing
// equal to the diameter all pass.
TEST_P(SphereGapRangeTest, IsCalibratedOnlyWhereTheTablesAre)
{
    EXPECT_EQ(run(sphereGap, GetParam().changes).cases.at("validity"), GetParam().validity);
}

// Each case moves away from the calibrated defaults, so its own change decides the outcome.
// ThinAir has a density of 80 / 101.325 = 0.79, just under 0.8. DenseAir needs both changes: 105
// kPa alone gives 1.04, still inside, but at -20 °C it becomes 1.04 × 293.15 / 253.15 = 1.20,
// above 1.1.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SphereGapRangeTest,
    testing::Values(RangeCase{"SmallestSphere", {{"diameter", "2"}}, "calibrated"},
                    RangeCase{"BelowSmallestSphere", {{"diameter", "1.9"}}, "outside_calibrated_range"},
                    RangeCase{"LargestSphere", {{"diameter", "25"}}, "calibrated"},
                    RangeCase{"AboveLargestSphere", {{"diameter", "26"}}, "outside_calibrated_range"},
                    RangeCase{"SmallestSpacing", {{"spacing", "0.1"}}, "calibrated"},
                    RangeCase{"BelowSmallestSpacing", {{"spacing", "0.09"}}, "outside_calibrated_range"},
                    RangeCase{"SpacingOfTheDiameter", {{"spacing", "5"}}, "calibrated"},
                    RangeCase{"ThinAir", {{"pressure", "80"}}, "outside_calibrated_range"},
                    RangeCase{"DenseAir", {{"temperature", "-20"}, {"pressure", "105"}}, "outside_calibrated_range"}),
    [](const auto& info) { return std::string(info.param.name); });

// A decimal comma is refused as text, with the input named. Zero spacing and a negative diameter
// are valid numbers, so they get past the reading and end in the invalid-operation message
// instead.
INSTANTIATE_TEST_SUITE_P(
    SphereGap, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        sphereGap,
        {FaultCase{"MalformedDiameter", {{"diameter", "2,5"}}, 0, "'2,5' is not a valid number", nullptr, "diameter"},
         FaultCase{"MalformedAltitude",
                   {{"air_given_by", "1"}, {"altitude", "high"}},
                   0,
                   "'high' is not a valid number",
                   nullptr,
                   "altitude"},
         FaultCase{"NoSpacing", {{"spacing", "0"}}, 0, invalidOperation},
         FaultCase{"NegativeDiameter", {{"diameter", "-2"}}, 0, invalidOperation}})),
    testing_support::faultName);

}  // namespace
}  // namespace voltaro
