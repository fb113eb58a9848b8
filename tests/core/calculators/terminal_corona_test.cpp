/*
 * Checks the corona calculator for a spherical terminal, either isolated or above an earthed
 * floor. The parameterised test rebuilds voltage, charge and energy from a few expected values per
 * case and compares them with the calculator's to about twelve digits. The other tests pin the
 * shown lines, the effect of the floor and the inputs that are refused. Inputs left out keep their
 * defaults, among them a radius of 6.75 cm, a height of 60 cm and a surface factor of 0.9.
 */
#include "core/calculators/terminal_corona.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/calculator_run.h"
#include "core/physics/sphere_above_floor.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::divisionByZero;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::PrintTo;
using testing_support::run;

constexpr long double pi = 3.14159265358979323851L;
// The capacitance checks allow a relative error of 1e-12, so this value has to match the
// calculator's own constant to that precision; rounding it to 8.854e-12 would fail them.
constexpr long double epsilon0 = 8.8541878128e-12L;  // F/m

// Peek's onset of a polished sphere of R = 10 cm in standard air, kV.
const long double peekOnsetOfTenCentimetres = 27.2L * (1 + 0.54L / std::sqrt(10.0L)) * 10;

// `changes` must contain "radius", because the test reads it back to work out the expected
// voltage; a case without it throws.
struct OnsetCase {
    const char* name;
    Changes changes;
    long double density;
    long double onsetField;  // kV/cm
    long double fieldFactor;
    long double capacitance;  // pF
};

class TerminalCoronaTest : public testing::TestWithParam<OnsetCase> {};

// The onset voltage is g·R over the field factor; the charge and energy are
// those of the capacitance at it; the classic figure is 30 kV/cm × R.
TEST_P(TerminalCoronaTest, OnsetCapacitanceChargeAndEnergy)
{
    const OnsetCase& c = GetParam();
    const auto result = run(terminalCorona, c.changes);
    // A message or a wrong number of lines ends the case here, before any quantity is compared.
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.lines.size(), 8u);
    const long double radius = std::stold(c.changes.at("radius"));
    // Field at the surface is fieldFactor × V / R, solved here for V. For the polished isolated
    // sphere: 31.8448 × 10 / 1 = 318.448 kV.
    const long double voltage = c.onsetField * radius / c.fieldFactor;
    EXPECT_NEAR(result.quantity("relative_air_density"), c.density, 1e-15L);
    EXPECT_NEAR(result.quantity("onset_field"), c.onsetField, 1e-12L * c.onsetField);
    EXPECT_NEAR(result.quantity("field_factor"), c.fieldFactor, 1e-12L * c.fieldFactor);
    EXPECT_NEAR(result.quantity("onset_voltage"), voltage, 1e-12L * voltage);
    EXPECT_NEAR(result.quantity("capacitance"), c.capacitance, 1e-12L * c.capacitance);
    // pF × 1e-12 gives farads, kV × 1e3 gives volts, and 1e6 turns coulombs into µC: 11.1265 pF at
    // 318.448 kV holds 3.54321 µC.
    EXPECT_NEAR(result.quantity("charge"), c.capacitance * 1e-12L * voltage * 1e3L * 1e6L, 1e-12L * voltage);
    // Half C·V² in joules, which needs no last conversion: 0.564163 J for the same sphere. The
    // tolerance grows with the square of the voltage, as the energy does.
    EXPECT_NEAR(result.quantity("energy"), 0.5L * c.capacitance * 1e-12L * (voltage * 1e3L) * (voltage * 1e3L),
                1e-12L * voltage * voltage);
    // Depends on the radius alone: 300 kV for 10 cm in every case, whatever the air, the surface
    // or the floor.
    EXPECT_NEAR(result.quantity("classic_maximum_voltage"), 30 * radius, 1e-12L * radius);
}

// Capacitance of an isolated sphere, 4πε0R, with the radius in metres (0.1) and the result in pF:
// 11.1265.
const long double isolatedTenCentimetres = 4 * pi * epsilon0 * 0.1L * 1e12L;  // pF

// The cases share a radius of 10 cm, so the constants above serve them all. Far above the floor,
// field factor and capacitance both rise by R / (2h) = 10 / 2e9 = 0.5e-8. That is tiny but
// thousands of times the 1e-12 tolerance, so a factor of exactly 1 would fail. At 50 cm the
// argument of the sphere-above-floor functions is height over radius, 5. SpunInThinAir leaves the
// surface factor at its default 0.9 and halves the pressure, so Peek's root is taken of δR = 0.5 ×
// 10 = 5 and the onset field is about 15.2 kV/cm.
INSTANTIATE_TEST_SUITE_P(Spheres, TerminalCoronaTest,
                         testing::Values(OnsetCase{"PolishedIsolatedInStandardAir",
                                                   {{"radius", "10"}, {"surroundings", "1"}, {"surface_factor", "1"}},
                                                   1,
                                                   peekOnsetOfTenCentimetres / 10,
                                                   1,
                                                   isolatedTenCentimetres},
                                         // So far above the floor that it is as good as isolated.
                                         OnsetCase{"FarAboveTheFloor",
                                                   {{"radius", "10"}, {"height", "1e9"}, {"surface_factor", "1"}},
                                                   1,
                                                   peekOnsetOfTenCentimetres / 10,
                                                   1 + 0.5e-8L,
                                                   isolatedTenCentimetres*(1 + 0.5e-8L)},
                                         OnsetCase{"FiveRadiiAboveTheFloor",
                                                   {{"radius", "10"}, {"height", "50"}, {"surface_factor", "1"}},
                                                   1,
                                                   peekOnsetOfTenCentimetres / 10,
                                                   sphereAboveFloorFieldFactor(5).value(),
                                                   isolatedTenCentimetres* sphereAboveFloorCapacitanceRatio(5).value()},
                                         // Half the air: δ = 0.5, and a spun surface, m = 0.9.
                                         OnsetCase{"SpunInThinAir",
                                                   {{"radius", "10"}, {"surroundings", "1"}, {"pressure", "50.6625"}},
                                                   0.5L,
                                                   27.2L * 0.5L * 0.9L * (1 + 0.54L / std::sqrt(5.0L)),
                                                   1,
                                                   isolatedTenCentimetres}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalCorona, FiveRadiiAboveTheFloorHoldsAnEleventhMore)
{
    // Both runs leave the surface factor and the air at their defaults, so the floor is the one
    // difference between them.
    const auto above = run(terminalCorona, {{"radius", "10"}, {"height", "50"}});
    const auto isolated = run(terminalCorona, {{"radius", "10"}, {"surroundings", "1"}});
    // The ratio is written as a number here, whereas the parameterised case takes it from the
    // physics function. An error inside that function would slip past the other test if the
    // calculator uses it too, but not past this one.
    EXPECT_NEAR(above.quantity("capacitance") / isolated.quantity("capacitance"), 1.1112L, 0.00005L);
    EXPECT_GT(above.quantity("field_factor"), 1);
    // The floor strengthens the field on the sphere, so onset comes at a lower voltage even though
    // the sphere holds more charge per volt.
    EXPECT_LT(above.quantity("onset_voltage"), isolated.quantity("onset_voltage"));
}

TEST(TerminalCorona, LinesEchoTheInputsAndPutTheClassicFigureBesideTheOnset)
{
    const auto result = run(terminalCorona, {{"radius", "10"}, {"surroundings", "1"}, {"surface_factor", "1"}});
    // Spaces after the labels line up the values and belong to the expected text. The first field
    // line and the voltage agree through the radius: 31.8448 kV/cm × 10 cm = 318.448 kV.
    EXPECT_EQ(result.lines, (testing_support::Lines{
                                "",
                                "Terminal and corona: sphere of radius 10 cm, isolated, surface factor 1",
                                "Air: 20 °C, 101.325 kPa, relative density δ = 1",
                                "Corona onset field:      31.8448 kV/cm, highest surface field 1 × V/R",
                                "Corona onset voltage:    318.448 kV (30 kV/cm × R: 300 kV)",
                                "Capacitance:             11.1265 pF",
                                "Charge at onset voltage: 3.54321 µC",
                                "Energy at onset voltage: 0.564163 J",
                            }));
    // Radius, height and surface factor stay at their defaults, so this run also pins how those
    // are echoed and how the floor is worded.
    const auto above = run(terminalCorona, {{"altitude", "1500"}, {"air_given_by", "1"}});
    // Guards the indexing below, which would be undefined on a shorter list.
    ASSERT_EQ(above.lines.size(), 8u);
    EXPECT_EQ(above.lines[1],
              "Terminal and corona: sphere of radius 6.75 cm, centre 60 cm above an earthed floor, surface factor 0.9");
    // `rfind` starting at position 0 can match just at the beginning, so this is a test for the
    // prefix; the density that follows is left open and printed on failure.
    EXPECT_EQ(above.lines[2].rfind("Air: 20 °C, 1500 m above sea level, relative density δ = ", 0), 0u)
        << above.lines[2];
}

// The rule stated with the height beside the least it may be.
INSTANTIATE_TEST_SUITE_P(
    TerminalCorona, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        terminalCorona,
        {FaultCase{"HeightOfTheRadius",
                   {{"height", "6.75"}},
                   0,
                   "The height, 6.75 cm, must exceed the radius, 6.75 cm, by more than a billionth of it, 6.75e-9 cm: "
                   "nearer, the sphere would touch the floor",
                   nullptr,
                   "height"},
         FaultCase{"JustMoreThanTheRadius",
                   {{"height", "6.750000000001"}},
                   0,
                   "The height, 6.750000000001 cm, must exceed the radius, 6.75 cm, by more than a billionth of it, "
                   "6.75e-9 cm: nearer, the sphere would touch the floor",
                   nullptr,
                   "height"},
         FaultCase{"BelowTheFloor",
                   {{"height", "-60"}},
                   0,
                   "The height, -60 cm, must exceed the radius, 6.75 cm, by more than a billionth of it, 6.75e-9 cm: "
                   "nearer, the sphere would touch the floor",
                   nullptr,
                   "height"},
         FaultCase{
             "WithinABillionthOfTheRadius",
             {{"radius", "1"}, {"height", "1.0000000005"}},
             0,
             "The height, 1.0000000005 cm, must exceed the radius, 1 cm, by more than a billionth of it, 1e-9 cm: "
             "nearer, the sphere would touch the floor",
             nullptr,
             "height"},
         FaultCase{"NoRadius", {{"radius", "0"}}, 0, divisionByZero},
         FaultCase{"NegativeRadiusIsolated", {{"radius", "-1"}, {"surroundings", "1"}}, 0, invalidOperation},
         FaultCase{"RefusedText",
                   {{"surface_factor", "0,9"}},
                   0,
                   "'0,9' is not a valid number",
                   nullptr,
                   "surface_factor"}})),
    testing_support::faultName);

// The rule that the height must exceed the radius applies when there is a floor. Here a height of
// 0 is accepted because surroundings 1 means isolated; with the floor, even 6.750000000001 cm is
// refused for a radius of 6.75 cm, as the excess of 1e-12 cm is below the 6.75e-9 cm required.
TEST(TerminalCorona, AnIsolatedSphereHasNoFloorToTouch)
{
    EXPECT_EQ(run(terminalCorona, {{"height", "0"}, {"surroundings", "1"}}).message, "");
}

}  // namespace
}  // namespace voltaro
