/*
 * Checks a calculator for the current of a belt or disk electrostatic machine and for how it
 * charges a load. Most tests run it on a few changed texts and compare quantities, lines, cases or
 * warnings with formulas worked out here in SI units. Impossible sizes and speeds give warnings
 * and a full result, whereas a zero divisor, air without pressure or an unreadable text gives a
 * message and no lines. The last two tests hand the calculator to the solve engine and compare the
 * box value it finds with the formula turned round.
 */
#include "core/calculators/machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "calculators/calculator_run.h"
#include "core/calculators/van_de_graaff.h"
#include "core/number/field_value.h"
#include "core/number/fixed_text.h"
#include "core/solve/solve.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::FaultCase;
using testing_support::PrintTo;
using testing_support::run;

constexpr long double pi = 3.14159265358979323851L;
// Written out here and not taken from the calculator, so that a wrong constant there cannot cancel
// out of the comparison.
constexpr long double epsilon0 = 8.8541878128e-12L;  // F/m

// Every digit of a value, as a box's text.
std::string exactText(long double value)
{
    // Room for a sign, 21 digits, the point, an exponent of up to four digits and the terminator.
    // 21 significant digits are enough for an 80-bit long double to read back as the same value.
    char text[40];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// Tells a quantity that was left out from one reported as 0, which matters for charging time and
// settling voltage: a run omits them where they have no meaning.
bool reported(const testing_support::Run& result, std::string_view name)
{
    for (const auto& [quantity, value] : result.quantities)
        if (quantity == name)
            return true;
    return false;
}

// A machine and its load, in SI units, worked out here from the texts.
struct MachineCase {
    const char* name;
    // In the boxes' own units, such as cm, pF, kV and GΩ, whereas the numbers after it are in SI
    // units. The two must be kept in step by hand.
    Changes changes;
    long double sweptArea;  // m²/s of charged surface carried to the collectors
    long double sides;      // 1: σ = ε₀E, 2: σ = 2ε₀E
    long double density;    // δ
    // A fraction from 0 to 1 that multiplies the charge density.
    long double efficiency;
    long double capacitance;  // F
    long double target;       // V
    long double leakage;      // Ω, 0 for none
};

// Gives each machine and load one run, whose quantities are checked against the columns of its
// row.
class MachineTest : public testing::TestWithParam<MachineCase> {};

// σ = k·ε₀·E·δ·η; I = σ × the area swept a second; t = C·V/I, or −RC·ln(1 − V/(IR))
// with leakage; the spark rate I/(C·V_gap) and energy C·V_gap²/2; the power I·V.
TEST_P(MachineTest, QuantitiesFollowTheirFormulas)
{
    const MachineCase& c = GetParam();
    const auto result = run(machineCurrent, c.changes);
    ASSERT_EQ(result.message, "");
    EXPECT_TRUE(result.warnings.empty());
    // 30e5 V/m is 30 kV/cm, the field at a density of 1. With one side, density 1 and efficiency 1
    // this is 8.854e-12 · 3e6 = 26.56 µC/m².
    const long double sigma = c.sides * epsilon0 * 30e5L * c.density * c.efficiency;  // C/m²
    const long double current = sigma * c.sweptArea;                                  // A
    // The gap's default voltage. It is fixed here, so a case that changed gap_voltage would need a
    // column for it.
    const long double gap = 50e3L;                                                    // V
    // The tolerance scales with the expected value, as the quantities range from fractions of a
    // joule to tens of seconds. An expected 0 would allow no difference at all.
    const auto near = [](long double actual, long double expected) {
        EXPECT_NEAR(actual, expected, 1e-12L * std::fabs(expected));
    };
    near(result.quantity("relative_air_density"), c.density);
    near(result.quantity("surface_charge_density"), sigma * 1e6L);
    near(result.quantity("current"), current * 1e6L);
    // Without leakage the voltage climbs in a straight line and has no level to settle at, so
    // those two quantities must be absent and not 0.
    if (c.leakage == 0) {
        near(result.quantity("charging_time"), c.capacitance * c.target / current);
        EXPECT_FALSE(reported(result, "settling_voltage"));
        EXPECT_FALSE(reported(result, "time_constant"));
    } else {
        const long double tau = c.leakage * c.capacitance;
        near(result.quantity("settling_voltage"), current * c.leakage / 1e3L);
        near(result.quantity("time_constant"), tau);
        // LeakyJars: I·R = 3.09 µA · 50 GΩ = 154.6 kV and RC = 100 s, so 20 kV takes -100 · ln(1 -
        // 20 / 154.6) = 13.9 s, against 12.9 s without the leak.
        near(result.quantity("charging_time"), -tau * std::log(1 - c.target / (current * c.leakage)));
    }
    EXPECT_EQ(result.cases.at("charging"), "reaches_target");
    // The gap formulas leave leakage aside, so the same expectation holds in both branches above.
    near(result.quantity("spark_rate"), current / (c.capacitance * gap));
    near(result.quantity("spark_energy"), 0.5L * c.capacitance * gap * gap);
    near(result.quantity("power"), current * c.target);
}

// The default capacitance in farads, for the cases that do not change it; a later test ties that
// default to the Van de Graaff calculator.
constexpr long double vdgTerminal = 7.51e-12L;
// The charged ring of the defaults, 9 to 13 cm, in m².
constexpr long double ring = pi * (0.13L * 0.13L - 0.09L * 0.09L);

// The swept area is width times speed for a belt, 0.03 · 3.88 = 0.1164 m²/s, and faces times ring
// times revolutions for disks, 2 · 0.02765 · 10 = 0.553 m²/s. A belt given by its pulley moves one
// circumference a turn, π · 0.05 · 25 = 3.93 m/s. 50.6625 kPa is half of 101.325 kPa and so halves
// the density; with an efficiency of 0.5 the charge density falls to a quarter.
INSTANTIATE_TEST_SUITE_P(
    Machines, MachineTest,
    testing::Values(MachineCase{"BeltAtItsSpeed", {}, 0.03L * 3.88L, 1, 1, 1, vdgTerminal, 100e3L, 0},
                    MachineCase{"BeltFromItsPulley",
                                {{"belt_speed_given_by", "1"}, {"pulley_diameter", "5"}, {"revolutions", "25"}},
                                0.03L * pi * 0.05L * 25,
                                1,
                                1,
                                1,
                                vdgTerminal,
                                100e3L,
                                0},
                    MachineCase{"TwoDiskFacesBothSides",
                                {{"kind", "1"}, {"field_on", "1"}},
                                2 * ring * 10,
                                2,
                                1,
                                1,
                                vdgTerminal,
                                100e3L,
                                0},
                    MachineCase{"FourFacesHalfwayInThinAir",
                                {{"kind", "1"}, {"charged_faces", "4"}, {"efficiency", "0.5"}, {"pressure", "50.6625"}},
                                4 * ring * 10,
                                1,
                                0.5L,
                                0.5L,
                                vdgTerminal,
                                100e3L,
                                0},
                    MachineCase{"LeakyJars",
                                {{"capacitance", "2000"}, {"target_voltage", "20"}, {"leakage_resistance", "50"}},
                                0.03L * 3.88L,
                                1,
                                1,
                                1,
                                2000e-12L,
                                20e3L,
                                50e9L}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk machine with a charged ring from 9 to 13 cm turning 40 times a second
// at 30 kV/cm, one side: about 29.4 µA (σ = ε₀ · 30 kV/cm = 26.56 µC/m²).
TEST(Machine, PublishedDiskMachineGivesAbout29Point4Microamperes)
{
    const auto result = run(
        machineCurrent,
        {{"kind", "1"}, {"inner_radius", "9"}, {"outer_radius", "13"}, {"revolutions", "40"}, {"charged_faces", "1"}});
    ASSERT_EQ(result.message, "");
    EXPECT_EQ(result.quantity("relative_air_density"), 1);
    EXPECT_NEAR(result.quantity("surface_charge_density"), 26.56L, 0.005L);
    // 26.5626 µC/m² · 0.027646 m² · 40 turns a second = 29.37 µA. The first bound matches the
    // rounded 29.4 and the next one holds the result to a tenth of a percent.
    EXPECT_NEAR(result.quantity("current"), 29.4L, 0.05L);
    EXPECT_NEAR(result.quantity("current"), 29.37L, 0.001L * 29.37L);
}

// A belt machine is a current source until its terminal goes into corona: the
// load sets how long it takes, not how much it carries.
TEST(Machine, TheCurrentDoesNotDependOnTheLoad)
{
    // Kind 0 is the belt and kind 1 the disks.
    for (const char* kind : {"0", "1"}) {
        const long double unloaded = run(machineCurrent, {{"kind", kind}}).quantity("current");
        // The loads include one where the target is never reached: 0.001 GΩ holds the terminal at
        // a few volts. The current must still be reported, and equal to the last digit.
        for (const Changes& load :
             {Changes{{"target_voltage", "400"}}, Changes{{"gap_voltage", "1"}, {"capacitance", "1e6"}},
              Changes{{"leakage_resistance", "0.001"}},
              Changes{{"target_voltage", "-5"}, {"leakage_resistance", "1e9"}}}) {
            Changes changes = load;
            changes["kind"] = kind;
            EXPECT_EQ(run(machineCurrent, changes).quantity("current"), unloaded) << kind;
        }
    }
}

// Doubling a binary floating-point number is exact, and the factor passes unchanged through the
// multiplications and divisions after it, so these checks need no tolerance. A pressure of 90 and
// an efficiency of 0.3 make the other factors uneven enough for rounding to occur.
TEST(Machine, TheTwoConventionsDifferByExactlyTwo)
{
    for (const char* kind : {"0", "1"}) {
        const auto oneSide = run(machineCurrent, {{"kind", kind}, {"pressure", "90"}, {"efficiency", "0.3"}});
        const auto bothSides =
            run(machineCurrent, {{"kind", kind}, {"pressure", "90"}, {"efficiency", "0.3"}, {"field_on", "1"}});
        EXPECT_EQ(bothSides.quantity("surface_charge_density"), 2 * oneSide.quantity("surface_charge_density"));
        EXPECT_EQ(bothSides.quantity("current"), 2 * oneSide.quantity("current"));
        EXPECT_EQ(bothSides.quantity("spark_rate"), 2 * oneSide.quantity("spark_rate"));
    }
}

// V(t) = I·R·(1 − e^(−t/RC)): at one time constant, 63.2 % of I·R.
TEST(Machine, TheLeakyCurveReaches63PercentAtOneTimeConstant)
{
    // 200 GΩ · 30 pF is a time constant of 6 s, and the voltage settles at 3.09 µA · 200 GΩ = 618
    // kV.
    const Changes leaky{{"leakage_resistance", "200"}, {"capacitance", "30"}};
    const long double settling = run(machineCurrent, leaky).quantity("settling_voltage");
    Changes atOneTau = leaky;
    // The target depends on a result, so a first run has to supply the settling voltage. It is
    // written with every digit because a shortened text would move the charging time further than
    // 1e-12 allows.
    atOneTau["target_voltage"] = exactText((1 - std::exp(-1.0L)) * settling);
    const auto result = run(machineCurrent, atOneTau);
    EXPECT_NEAR(result.quantity("charging_time") / result.quantity("time_constant"), 1, 1e-12L);
    EXPECT_NEAR(fieldValue(atOneTau["target_voltage"]).value() / settling, 0.632L, 0.0005L);
}

TEST(Machine, NeverReachesAVoltageAtOrAboveWhereLeakageHoldsIt)
{
    // 3.09 µA × 10 GΩ = 30.9 kV, below 100 kV.
    const auto below = run(machineCurrent, {{"leakage_resistance", "10"}});
    ASSERT_EQ(below.message, "");
    // No time is reported, as the logarithm in the charging formula would get a negative argument:
    // 1 - 100 / 30.9 is below 0. This is a result and not a fault, so the message stays empty.
    EXPECT_FALSE(reported(below, "charging_time"));
    EXPECT_EQ(below.cases.at("charging"), "never");
    EXPECT_EQ(below.lines.at(5), "Charging 7.51 pF to 100 kV: never, the leakage holds it at 30.9188 kV");
    // Sparks leave leakage aside, so their rate is given even though this terminal would not reach
    // the gap's 50 kV.
    EXPECT_TRUE(reported(below, "spark_rate"));

    // Exactly there, it only comes ever closer.
    const long double settling = below.quantity("settling_voltage");
    // Here 1 - V/(I·R) is 0 and its logarithm has no finite value, so equality has to count as
    // never. The exact text is what makes the target land on the boundary.
    const auto at = run(machineCurrent, {{"leakage_resistance", "10"}, {"target_voltage", exactText(settling)}});
    EXPECT_EQ(at.message, "");
    EXPECT_EQ(at.cases.at("charging"), "never");

    // No current would put a 0 under C·V/I. It is caught as a case of its own, with its own reason
    // in the line, and not reported as a division by zero.
    const auto stopped = run(machineCurrent, {{"belt_speed", "0"}});
    EXPECT_EQ(stopped.message, "");
    EXPECT_EQ(stopped.cases.at("charging"), "never");
    EXPECT_EQ(stopped.lines.at(5), "Charging 7.51 pF to 100 kV: never, the machine delivers no current");
}

TEST(Machine, LinesSayWhichConventionAndWhichFormula)
{
    // The defaults, to be followed by hand: 26.5626 · 0.03 · 3.88 = 3.09188 µA; 7.51 pF · 100 kV
    // over that current is 0.242894 s; and 3.09188 µA · 100 kV is 0.309188 W.
    EXPECT_EQ(run(machineCurrent).lines,
              (testing_support::Lines{
                  "",
                  "Machine current and charging: belt 3 cm wide at 3.88 m/s",
                  "Air: 20 °C, 101.325 kPa, relative density δ = 1",
                  "Charge density: 26.5626 µC/m² (σ = ε₀·E, the field on one side; E = 30 kV/cm × δ, efficiency 1)",
                  "Current: 3.09188 µA (σ·w·v)",
                  "Charging 7.51 pF to 100 kV: 0.242894 s (C·V/I, no leakage)",
                  "Settling voltage: none without leakage",
                  "Sparks over 50 kV: 8.23404 a second (I/(C·V), leakage aside), 0.0093875 J each (½·C·V²)",
                  "Power at 100 kV: 0.309188 W (I·V)",
              }));
    const auto disks = run(
        machineCurrent,
        {{"kind", "1"}, {"field_on", "1"}, {"leakage_resistance", "100"}, {"air_given_by", "1"}, {"altitude", "1500"}});
    // The same nine lines for both kinds of machine; the indexing below needs them.
    ASSERT_EQ(disks.lines.size(), 9u);
    EXPECT_EQ(disks.lines[1],
              "Machine current and charging: disks, charged ring from 9 to 13 cm, 10 revolutions a second, 2 charged "
              "faces");
    // rfind from position 0 matches the start of the line alone, which leaves the further digits
    // of the density open.
    EXPECT_EQ(disks.lines[2].rfind("Air: 20 °C, 1500 m above sea level, relative density δ = 0.8", 0), 0u)
        << disks.lines[2];
    EXPECT_NE(disks.lines[3].find(" µC/m² (σ = 2·ε₀·E, the field on both sides; "), std::string::npos)
        << disks.lines[3];
    EXPECT_TRUE(disks.lines[4].ends_with(" µA (π(r₂² − r₁²)·f·σ per face)")) << disks.lines[4];
    EXPECT_TRUE(disks.lines[5].ends_with(" s (−RC·ln(1 − V/(I·R)))")) << disks.lines[5];
    // 100 GΩ · 7.51 pF = 0.751 s. The settling voltage before it depends on the density at 1500 m
    // and is left open.
    EXPECT_TRUE(disks.lines[6].ends_with(" kV (I·R with 100 GΩ), time constant 0.751 s (R·C)")) << disks.lines[6];

    const auto pulley = run(machineCurrent, {{"belt_speed_given_by", "1"}});
    // The speed in brackets comes from the pulley: π · 0.038 m · 10 = 1.19381 m/s.
    EXPECT_EQ(pulley.lines.at(1),
              "Machine current and charging: belt 3 cm wide on a 3.8 cm pulley at 10 revolutions a second "
              "(1.19381 m/s)");
}

// The capacitance it opens with is the terminal of the Van de Graaff window's own texts.
TEST(Machine, OpensOnTheVanDeGraaffWindowsTerminal)
{
    // Computed from the other calculator's defaults, so changing its terminal fails here until the
    // text of this box follows.
    const long double terminal = run(vanDeGraaff).quantity("terminal_capacitance");
    EXPECT_EQ(fixedText(terminal, 0, 2), machineCurrent.field("capacitance")->defaultText);
}

// A run that succeeds but may describe something that cannot be built. The warnings are compared
// in order, and an empty list means none may appear.
struct MachineWarningCase {
    const char* name;
    Changes changes;
    testing_support::Lines warnings;
};

class MachineWarningTest : public testing::TestWithParam<MachineWarningCase> {};

TEST_P(MachineWarningTest, WarnsOfWhatCannotBeBuiltAndStillCalculates)
{
    const auto result = run(machineCurrent, GetParam().changes);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.warnings, GetParam().warnings);
    // A warning does not shorten the output: the nine lines appear even for a belt of no width.
    EXPECT_EQ(result.lines.size(), 9u);
}

// The shared endings of warnings about sizes and speeds. The inner radius has wording of its own,
// because 0 is allowed there and means a disk charged to its centre.
const std::string notPositiveEnd = ", and every size must be more than 0";
const std::string noSpeed = ", and every speed must be more than 0";

// The limits: an efficiency of 1 passes and 1.5 does not, and an inner radius equal to the outer
// one is warned of like a larger one. A ring from -1 to 0 cm gets a warning for each radius but
// none about their order, as -1 is below 0. Where several apply, they follow one another in the
// order listed.
INSTANTIATE_TEST_SUITE_P(
    Warnings, MachineWarningTest,
    testing::Values(
        MachineWarningCase{"Defaults", {}, {}}, MachineWarningCase{"DiskDefaults", {{"kind", "1"}}, {}},
        MachineWarningCase{"AFullDiskAtTheIdeal", {{"kind", "1"}, {"inner_radius", "0"}, {"efficiency", "1"}}, {}},
        MachineWarningCase{"BeltOfNoWidthStandingStill",
                           {{"belt_width", "0"}, {"belt_speed", "-2"}},
                           {"the belt width is 0 cm" + notPositiveEnd, "the belt speed is -2 m/s" + noSpeed}},
        MachineWarningCase{
            "PulleyOfNoSizeTurningBackwards",
            {{"belt_speed_given_by", "1"}, {"pulley_diameter", "-3.8"}, {"revolutions", "-1"}},
            {"the pulley diameter is -3.8 cm" + notPositiveEnd, "the revolutions per second are -1" + noSpeed}},
        MachineWarningCase{"RingInsideOut",
                           {{"kind", "1"}, {"inner_radius", "13"}, {"outer_radius", "9"}},
                           {"the inner radius of the charged ring, 13 cm, is not below its outer radius, 9 cm"}},
        MachineWarningCase{"RingOfNoWidth",
                           {{"kind", "1"}, {"inner_radius", "9"}, {"outer_radius", "9"}},
                           {"the inner radius of the charged ring, 9 cm, is not below its outer radius, 9 cm"}},
        MachineWarningCase{"RingOfNegativeSizesOnNoFaces",
                           {{"kind", "1"}, {"inner_radius", "-1"}, {"outer_radius", "0"}, {"charged_faces", "0"}},
                           {"the inner radius of the charged ring is -1 cm, and cannot be less than 0",
                            "the outer radius of the charged ring is 0 cm" + notPositiveEnd,
                            "the number of charged faces is 0, and must be more than 0"}},
        MachineWarningCase{"DisksStandingStill",
                           {{"kind", "1"}, {"revolutions", "0"}},
                           {"the revolutions per second are 0" + noSpeed}},
        MachineWarningCase{
            "NoEfficiency", {{"efficiency", "0"}}, {"the efficiency is 0, and must be more than 0 and at most 1"}},
        MachineWarningCase{"BeyondTheIdeal",
                           {{"efficiency", "1.5"}},
                           {"the efficiency is 1.5, and must be more than 0 and at most 1"}},
        // The boxes of the other kind are not read: not warned of, not refused.
        MachineWarningCase{
            "TheOtherKindsBoxes", {{"inner_radius", "-1"}, {"revolutions", "x"}, {"belt_speed_given_by", "0"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a fault leaves 0 lines. A gap voltage or capacitance of 0 makes the divisor of the spark
// rate I/(C·V) zero. Air without pressure and refused texts name the box to blame, while the
// divisions by zero name none.
INSTANTIATE_TEST_SUITE_P(
    Machine, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        machineCurrent,
        {FaultCase{"GapOfNoVoltage", {{"gap_voltage", "0"}}, 0, testing_support::divisionByZero},
         FaultCase{"NoCapacitance", {{"capacitance", "0"}}, 0, testing_support::divisionByZero},
         FaultCase{"NoAir",
                   {{"pressure", "0"}},
                   0,
                   "No such air: the pressure, 0 kPa, is not more than 0 kPa",
                   nullptr,
                   "pressure"},
         FaultCase{"RefusedText", {{"belt_width", "3,5"}}, 0, "'3,5' is not a valid number", nullptr, "belt_width"},
         FaultCase{"RefusedDiskText",
                   {{"kind", "1"}, {"charged_faces", "two"}},
                   0,
                   "'two' is not a valid number",
                   nullptr,
                   "charged_faces"}})),
    testing_support::faultName);

// EXPECT_EQ records a wrong count and carries on, so the empty list is handled here: it returns 0
// instead of reading a first element that does not exist. The reason the engine gives is printed
// with the failure.
long double onlySolution(const SolveResult& result)
{
    EXPECT_EQ(result.solutions.size(), 1u) << result.noSolution;
    return result.solutions.empty() ? 0 : fieldValue(result.solutions.front().text).value();
}

// Solved backwards through the solve engine, against the formulas turned round by hand.
TEST(Machine, SolvesTheBeltSpeedForTenMicroamperes)
{
    // The request names the quantity, its target in µA, the box to vary and the range to search.
    // The expected speed, 10 / (26.5626 · 0.03) = 12.55 m/s, lies well inside 0.1 to 100.
    const SolveResult result =
        solve(machineCurrent, machineCurrent.defaults(), {"current", 10, "belt_speed", 0.1, 100});
    // v = I / (ε₀·E·w)
    const long double expected = 10e-6L / (epsilon0 * 30e5L * 0.03L);
    EXPECT_NEAR(onlySolution(result), expected, 1e-12L * expected);
    // The helper above does not stop the test on an empty list, so this has to come before the
    // indexing.
    ASSERT_FALSE(result.solutions.empty());
    // The answer is a text of limited precision, so the current it gives may miss 10 µA, but by no
    // more than the solution's own resolution.
    EXPECT_LE(std::fabs(result.solutions[0].reached - 10), result.solutions[0].resolution);
}

TEST(Machine, SolvesTheRevolutionsForOneSparkASecond)
{
    // Starts from the defaults and switches to disks, since the revolutions count for a belt only
    // when its speed is given by a pulley.
    Inputs disks = machineCurrent.defaults();
    disks.setChoice("kind", 1);
    // The target is in sparks a second. By hand it takes 0.3755 µA / (2 · 0.027646 m² · 26.5626
    // µC/m²) = 0.256 revolutions a second.
    const SolveResult result = solve(machineCurrent, disks, {"spark_rate", 1, "revolutions", 0.01, 100});
    // f = C·V_gap / (2 faces · π(r₂² − r₁²) · ε₀·E)
    const long double expected = 7.51e-12L * 50e3L / (2 * ring * epsilon0 * 30e5L);
    EXPECT_NEAR(onlySolution(result), expected, 1e-12L * expected);
    ASSERT_FALSE(result.solutions.empty());
    // Each solution carries the calculation done at its value, so the spark line must show the
    // target itself.
    EXPECT_EQ(result.solutions[0].row.lines.at(7).rfind("Sparks over 50 kV: 1 a second", 0), 0u)
        << result.solutions[0].row.lines.at(7);
}

}  // namespace
}  // namespace voltaro
