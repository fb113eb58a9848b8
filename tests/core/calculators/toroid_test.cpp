/*
 * Checks the toroid calculator, whose capacitance and highest field come from a numerical field
 * calculation, against independent formulas. Isolated toroids are compared with a series solution
 * and with the limit for a very thin ring; the remaining quantities are rebuilt from the
 * capacitance and field the calculator itself returned. Other tests cover length units, the shown
 * text and the refused inputs. Defaults matter throughout: outer diameter 60 cm, tube 15 cm and a
 * floor below unless surroundings is 1.
 */
#include "core/calculators/toroid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/calculator_run.h"
#include "field/torus_series.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::FaultCase;
using testing_support::PrintTo;
using testing_support::run;

// The isolated toroid against the toroidal-coordinate series: the capacitance
// within 0.05 % and the breakout voltage, 30 kV/cm over the highest field per
// kV, within 0.2 %.
TEST(Toroid, IsolatedMatchesTheToroidalSeries)
{
    struct Case {
        const char* outer;
        const char* tube;
    };
    // The shapes run from fat to thin: with 22 and 10 the tube is close to the limit of 11 where
    // the hole closes, with 120 and 3 the ring is 40 times as wide as its tube.
    for (const Case c : {Case{"20", "4"}, Case{"60", "15"}, Case{"22", "10"}, Case{"120", "3"}}) {
        const auto result =
            run(toroid, {{"outer_diameter", c.outer}, {"tube_diameter", c.tube}, {"surroundings", "1"}});
        ASSERT_EQ(result.message, "") << c.outer;
        const testing_support::TorusSeries series(std::stod(c.outer), std::stod(c.tube));
        const double fieldPerKilovolt = series.highestField();  // kV/cm per kV, as V/cm per V
        EXPECT_NEAR(result.quantity("capacitance") / series.capacitance(), 1, 5e-4) << c.outer;
        // Breakout is where the highest field reaches 30 kV/cm, so breakout voltage × field per kV
        // / 30 should be 1.
        EXPECT_NEAR(result.quantity("breakout_voltage") * fieldPerKilovolt / 30, 1, 2e-3) << c.outer;
        // No voltage is given, so the field is that at the default, 100 kV.
        EXPECT_NEAR(result.quantity("maximum_field") / (100 * fieldPerKilovolt), 1, 2e-3) << c.outer;
        // The field factor is the highest field relative to V over the tube's radius, hence half
        // the tube diameter.
        EXPECT_NEAR(result.quantity("field_factor") / (fieldPerKilovolt * std::stod(c.tube) / 2), 1, 2e-3);
    }
}

// The 12 × 42.5 inch toroid typed in inches, centimetres, millimetres and metres.
TEST(Toroid, GivesTheSameNumbersInEveryUnit)
{
    // Covers the spellings of a length: "in" with and without a space, and the double quote for
    // inches. A bare number, as in the next list, is in centimetres.
    const auto inches = run(toroid, {{"outer_diameter", "42.5in"}, {"tube_diameter", "12\""}, {"height", "60 in"}});
    ASSERT_EQ(inches.message, "");
    for (const Changes& other :
         {Changes{{"outer_diameter", "107.95"}, {"tube_diameter", "30.48cm"}, {"height", "152.4"}},
          Changes{{"outer_diameter", "1079.5mm"}, {"tube_diameter", "304.8 mm"}, {"height", "1524mm"}},
          Changes{{"outer_diameter", "1.0795m"}, {"tube_diameter", "0.3048m"}, {"height", "1.524 m"}}}) {
        const auto result = run(toroid, other);
        ASSERT_EQ(result.message, "");
        // Compared exactly, not within a tolerance: 42.5 in, 107.95, 1079.5mm and 1.0795m must all
        // convert to the same floating-point number, since a difference in the last bit could show
        // up in the results.
        EXPECT_EQ(result.quantities, inches.quantities) << other.at("outer_diameter");
        EXPECT_EQ(result.inputs, inches.inputs);
        EXPECT_EQ(result.lines[1], inches.lines[1]);
    }
    EXPECT_EQ(
        inches.lines[1],
        "Toroid and corona ring: outer diameter 107.95 cm, tube diameter 30.48 cm, centre plane 152.4 cm above an "
        "earthed floor, surface factor 0.9");
}

// Everything else follows from the capacitance and the highest field.
TEST(Toroid, DerivesItsQuantitiesFromTheField)
{
    // Half the standard pressure gives δ = 0.5; the sizes and the height stay at their defaults.
    const auto result = run(toroid, {{"voltage", "200"}, {"surface_factor", "0.8"}, {"pressure", "50.6625"}});
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.lines.size(), 9u);
    const long double c = result.quantity("capacitance");
    // The field is proportional to the voltage, so dividing by the 200 kV applied gives the field
    // per kV, from which the threshold voltages follow.
    const long double perKilovolt = result.quantity("maximum_field") / 200;
    const long double delta = result.quantity("relative_air_density");
    EXPECT_NEAR(delta, 0.5, 1e-12L);
    // Peek's field of a round conductor of the tube's radius, 7.5 cm.
    const long double peek = 30 * delta * 0.8L * (1 + 0.301L / std::sqrt(delta * 7.5L));
    // Peek's field is 30 × 0.5 × 0.8 × (1 + 0.301 / √3.75) = 13.87 kV/cm here. The breakout
    // voltage in the next check uses the plain 30 kV/cm, unaffected by air or surface.
    EXPECT_NEAR(result.quantity("onset_voltage"), peek / perKilovolt, 1e-9L);
    EXPECT_NEAR(result.quantity("breakout_voltage"), 30 / perKilovolt, 1e-9L);
    // pF × kV is nC, so 1e-3 gives µC; in the energy below, pF × kV² is 1e-6 J.
    EXPECT_NEAR(result.quantity("charge"), c * 200 * 1e-3L, 1e-12L);
    EXPECT_NEAR(result.quantity("energy"), 0.5L * c * 200 * 200 * 1e-6L, 1e-12L);
    // The empirical formula uses the sizes alone: 0.25 is tube over outer diameter, 15 / 60, and
    // 45 is their difference in cm. The result is about 26.09.
    EXPECT_NEAR(result.quantity("empirical_capacitance"), 2.8L * (1.2781L - 0.25L) * std::sqrt(0.1217L * 15 * 45),
                1e-12L);
    // Above the floor the capacitance is more than isolated, and less at ever greater heights.
    const auto isolated = run(toroid, {{"surroundings", "1"}});
    // These two runs keep the default voltage and air while `c` came from 200 kV in thin air; they
    // can still be compared because capacitance depends on the shape and the floor alone.
    const auto higher = run(toroid, {{"height", "1000"}});
    EXPECT_GT(c, higher.quantity("capacitance"));
    EXPECT_GT(higher.quantity("capacitance"), isolated.quantity("capacitance"));
}

constexpr const char* touchesTheFloor =
    "The height must be more than half the tube diameter: the toroid would touch the floor";
// Equality is refused too: a tube of 30 cm in the default 60 cm ring is exactly half.
constexpr const char* holeCloses = "The tube diameter must be less than half the outer diameter: the hole would close";

// Refusals come at three stages. Text is refused first: lengths take units but not feet, and the
// voltage takes none. Then the shape: a height of 7.5 cm equals half the tube and so touches the
// floor, and 1 / 1e13 is below the least ratio of 1e-12. A height of 7.50001 cm passes those
// rules, and it is the field calculation that gives up, reporting the height as the cause.
INSTANTIATE_TEST_SUITE_P(
    Toroid, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        toroid,
        {FaultCase{"OnTheFloor", {{"height", "7.5"}}, 0, touchesTheFloor, nullptr, "height"},
         FaultCase{"BelowTheFloor", {{"height", "-100"}}, 0, touchesTheFloor, nullptr, "height"},
         // A millionth of the tube's radius from the floor: more charges than a calculation may take.
         FaultCase{"TooNearTheFloorToSettle",
                   {{"height", "7.50001"}},
                   0,
                   "The field of these electrodes could not be computed to 1 part in 100000: they may be too close to "
                   "each other or to the floor, or too thin for their size",
                   nullptr,
                   "height"},
         FaultCase{"ThinnerThanTheNumbersHold",
                   {{"outer_diameter", "1e13"}, {"tube_diameter", "1"}, {"surroundings", "1"}},
                   0,
                   "The tube diameter must be at least 1e-12 times its outer diameter: a thinner tube is lost in the "
                   "rounding of the numbers",
                   nullptr,
                   "tube_diameter"},
         FaultCase{"HoleClosed", {{"tube_diameter", "30"}}, 0, holeCloses, nullptr, "tube_diameter"},
         FaultCase{
             "NoTube", {{"tube_diameter", "0"}}, 0, "The tube diameter must be more than 0", nullptr, "tube_diameter"},
         FaultCase{"NegativeOuter",
                   {{"outer_diameter", "-60"}},
                   0,
                   "The outer diameter must be more than 0",
                   nullptr,
                   "outer_diameter"},
         FaultCase{
             "UnknownUnit", {{"outer_diameter", "2ft"}}, 0, "'2ft' is not a valid number", nullptr, "outer_diameter"},
         FaultCase{
             "RefusedVoltage", {{"voltage", "100 kV"}}, 0, "'100 kV' is not a valid number", nullptr, "voltage"}})),
    testing_support::faultName);

// A ring a kilometre across of a 1 mm wire: the thin ring's limit (Smythe §5.351).
TEST(Toroid, AThinRingIsRight)
{
    const auto result = run(toroid, {{"outer_diameter", "1000m"}, {"tube_diameter", "1mm"}, {"surroundings", "1"}});
    ASSERT_EQ(result.message, "");
    // Radius of the tube's centre line in cm: outer diameter 1e5 less the tube's 0.1, halved. The
    // logarithm below uses the tube's radius, 0.05, and comes to about 15.89.
    const double ringRadius = (1e5 - 0.1) / 2;
    const double logarithm = std::log(8 * ringRadius / 0.05);
    EXPECT_NEAR(result.quantity("capacitance") / (4 * testing_support::pi * testing_support::pi *
                                                  testing_support::epsilon0 * 1e12 * ringRadius / logarithm),
                1, 5e-4);
    // A thin ring's surface field is V / (a · logarithm) for tube radius a, so breakout is at 30 ×
    // 0.05 × 15.89 = 23.8 kV.
    EXPECT_NEAR(result.quantity("breakout_voltage") / (30 * 0.05 * logarithm), 1, 2e-3);
}

// The height is ignored without a floor; with one, 0 would be refused as touching it.
TEST(Toroid, AnIsolatedToroidHasNoFloorToTouch)
{
    EXPECT_EQ(run(toroid, {{"height", "0"}, {"surroundings", "1"}}).message, "");
}

}  // namespace
}  // namespace voltaro
