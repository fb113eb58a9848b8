/*
 * Checks the calculator that finds the spacing at which a sphere gap sparks over at a given
 * voltage, using the forward sphere gap calculator as the reference. Each round trip turns a
 * spacing into a voltage, gives that voltage to the spacing calculator and expects the first
 * spacing back. The printed spacing then goes through the forward calculator once more, to compare
 * the remaining lines and the voltage. The last tests fix the full default output and the voltages
 * that are refused.
 */
#include "core/calculators/sphere_gap_spacing.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_run.h"
#include "core/calculators/sphere_gap.h"
#include "core/number/shortest_field_text.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::PrintTo;
using testing_support::run;

struct RoundTripCase {
    const char* name;
    Changes gap;  // the sphere gap's texts; the spacing's calculator takes the same but the spacing
    double spacing;
};

class SphereGapSpacingTest : public testing::TestWithParam<RoundTripCase> {};

// The spacing found for the voltage of a spacing is that spacing, and its
// lines are the sphere gap's for the spacing found.
TEST_P(SphereGapSpacingTest, GivesBackTheSpacingWhoseVoltageItIsGiven)
{
    const RoundTripCase& c = GetParam();
    Changes gap = c.gap;
    gap["spacing"] = shortestFieldText(c.spacing);
    const auto forward = run(sphereGap, gap);
    ASSERT_EQ(forward.message, "");
    const long double voltage = forward.quantity("breakdown_voltage");

    Changes backward = c.gap;
    // The voltage has to pass through a text, as a typed one would, so it is first cut from long
    // double to double.
    backward["voltage"] = shortestFieldText(static_cast<double>(voltage));
    const auto found = run(sphereGapSpacing, backward);
    ASSERT_EQ(found.message, "");
    const long double spacing = found.quantity("spacing");
    EXPECT_NEAR(spacing / c.spacing, 1, 1e-8L);
    // The model finds its voltage to a relative 2.3e-10.
    EXPECT_NEAR(found.quantity("breakdown_voltage") / voltage, 1, 1e-9L);
    EXPECT_EQ(found.cases.at("validity"), forward.cases.at("validity"));

    ASSERT_GE(found.lines.size(), 3u);
    EXPECT_EQ(found.lines[0], "");
    const std::string prefix = "Spacing for a spark-over at " + backward["voltage"] + " kV: ";
    // Asserted because the next substr starts at the end of this prefix and would throw if the
    // line were shorter. The 3 taken off there is the length of the unit with its blank, checked
    // on its own afterwards.
    ASSERT_EQ(found.lines[1].substr(0, prefix.size()), prefix);
    const std::string spacingText = found.lines[1].substr(prefix.size(), found.lines[1].size() - prefix.size() - 3);
    EXPECT_EQ(found.lines[1].substr(found.lines[1].size() - 3), " cm");
    // From here on the reference uses the spacing as printed. The spacings in the table have at
    // most two significant digits, so printing loses nothing of them.
    gap["spacing"] = spacingText;
    const auto atFound = run(sphereGap, gap);
    EXPECT_EQ(std::vector(found.lines.begin() + 2, found.lines.end()), atFound.lines);
    // Exact on purpose: the voltage must be the one for the printed spacing, to the last bit, and
    // not the one for an unrounded value close to it.
    EXPECT_EQ(atFound.quantity("breakdown_voltage"), found.quantity("breakdown_voltage"));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SphereGapSpacingTest,
    testing::Values(RoundTripCase{"TwoCentimetresAtTenMillimetres", {{"diameter", "2"}}, 1},
                    RoundTripCase{"TwoCentimetresAtOneMillimetre", {{"diameter", "2"}}, 0.1},
                    RoundTripCase{"TwentyFiveCentimetresAtTen", {{"diameter", "25"}}, 10},
                    RoundTripCase{"SphereToPlane", {{"arrangement", "1"}}, 1.7},
                    RoundTripCase{
                        "ThinAirAtAltitude",
                        {{"diameter", "10"}, {"air_given_by", "1"}, {"altitude", "1500"}, {"temperature", "-5"}},
                        3},
                    RoundTripCase{"BelowTheCalibratedSpacing", {{"diameter", "2"}}, 0.03}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SphereGapSpacing, DefaultsGiveTheSpacingAndItsLines)
{
    const auto found = run(sphereGapSpacing);
    ASSERT_EQ(found.message, "");
    // With air_given_by at 0 the pressure is read and no altitude is listed. The case of thin air
    // above sets it to 1 and gives an altitude instead.
    EXPECT_EQ(found.inputs, (std::vector<std::pair<std::string, double>>{{"diameter", 5},
                                                                         {"voltage", 30},
                                                                         {"arrangement", 0},
                                                                         {"temperature", 20},
                                                                         {"air_given_by", 0},
                                                                         {"pressure", 101.325}}));
    // The classic estimate can be followed by hand: d/R = 0.926324 / 2.5 = 0.37053, (1.37053 +
    // sqrt(1.37053² + 8)) / 4 = 1.12838, and 30 x 0.926324 / 1.12838 = 24.628 kV. At relative
    // density 1 the voltage in standard air equals the actual one.
    EXPECT_EQ(found.lines, (testing_support::Lines{
                               "",
                               "Spacing for a spark-over at 30 kV: 0.926324 cm",
                               "",
                               "Sphere gap, two spheres, one earthed: D: 5 cm, d: 0.926324 cm",
                               "Air: 20 °C, 101.325 kPa, relative density 1",
                               "Spark-over voltage: 30 kV peak (standard air: 30 kV; classic estimate at 30 "
                               "kV/cm: 24.628 kV)",
                           }));
}

// A voltage out of reach is refused before any line and blamed on its box, with the reachable
// range in the message. Only a voltage above the range, such as 300 against 103.391 kV, adds the
// advice to use larger spheres; 0 kV lies below 2.74668 and gets the range alone. A zero diameter
// is a fault of the arithmetic, so it names no box.
INSTANTIATE_TEST_SUITE_P(
    SphereGapSpacing, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        sphereGapSpacing,
        {FaultCase{"AboveWhatTheSpheresReach",
                   {{"voltage", "300"}},
                   0,
                   "No spacing sparks over at 300 kV: breakdown voltage only reaches 2.74668–103.391 kV for spacing "
                   "0.05–5 cm (lowest at 0.05 cm, highest at 5 cm); the calibrated range ends at a spacing equal to "
                   "the sphere diameter, 5 cm: use larger spheres",
                   nullptr,
                   "voltage"},
         FaultCase{"NoVoltage",
                   {{"voltage", "0"}},
                   0,
                   "No spacing sparks over at 0 kV: breakdown voltage only reaches 2.74668–103.391 kV for spacing "
                   "0.05–5 cm (lowest at 0.05 cm, highest at 5 cm)",
                   nullptr,
                   "voltage"},
         FaultCase{"NoSphere", {{"diameter", "0"}}, 0, invalidOperation, nullptr, ""},
         FaultCase{"RefusedVoltage", {{"voltage", "30 kV"}}, 0, "'30 kV' is not a valid number", nullptr, "voltage"}})),
    testing_support::faultName);

}  // namespace
}  // namespace voltaro
