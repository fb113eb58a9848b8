#include "core/calculators/van_de_graaff.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "support/case_name.h"
#include "support/worked_examples.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::FaultCase;
using testing_support::Lines;
using testing_support::PrintTo;
using testing_support::run;

const Lines& workedExample = testing_support::vanDeGraaffWorkedExample;

TEST(VanDeGraaff, WorkedExample)
{
    const auto result = run(vanDeGraaff);
    EXPECT_EQ(result.lines, workedExample);
    EXPECT_EQ(result.message, "");
}

TEST(VanDeGraaff, WorkedExampleQuantities)
{
    const auto result = run(vanDeGraaff);
    // The comparison covers order as well as values, as both sides are sequences of pairs.
    // RGvoltage 0 makes the terminal voltage the maximum, so the 100 in Evoltage has no effect on
    // the results below.
    const std::vector<std::pair<std::string, double>> inputs{{"Eradius", 6.75},   {"Ewidth", 3}, {"Ediameter", 3.8},
                                                             {"Edistance", 42.5}, {"Eturns", 4}, {"Evoltage", 100},
                                                             {"RGvoltage", 0}};
    EXPECT_EQ(result.inputs, inputs);
    // Has to be fatal, because the loop uses the same index in both lists.
    ASSERT_EQ(result.quantities.size(), vanDeGraaff.quantities.size());
    for (std::size_t i = 0; i < result.quantities.size(); ++i)
        EXPECT_EQ(result.quantities[i].first, vanDeGraaff.quantities[i].name);

    // Scaled to the unit of its line in extended precision, from the stored values.
    EXPECT_EQ(result.quantity("maximum_voltage"), 0.001L * 202500.0);
    EXPECT_EQ(result.quantity("terminal_voltage"), 0.001L * 202500.0);
    // Two straight runs plus one pulley circumference: 2 * 42.5 + pi * 3.8 = 85 + 11.938.
    EXPECT_NEAR(result.quantity("belt_length"), 96.938, 0.001);
    // This line needs no scaling, so the value must carry no bits beyond those of a double, unlike
    // the products with 0.001L above.
    EXPECT_EQ(result.quantity("belt_length"), static_cast<double>(result.quantity("belt_length")));
    EXPECT_NEAR(result.quantity("charging_current"), 3.0884, 0.0001);
    EXPECT_NEAR(result.quantity("terminal_capacitance"), 7.5068, 0.0001);
    EXPECT_NEAR(result.quantity("stored_energy"), 0.15391, 0.00001);
    EXPECT_NEAR(result.quantity("terminal_charge"), 1.5201, 0.0001);
    EXPECT_NEAR(result.quantity("electrical_power"), 0.62541, 0.00001);
    EXPECT_NEAR(result.quantity("pulley_rotation_speed"), 1948.82, 0.01);
    // Charge over current: 1.5201 µC / 3.0884 µA = 0.4922 s. The current is a divisor here and in
    // the maximum load.
    EXPECT_NEAR(result.quantity("charging_time"), 0.49220, 0.00001);
    EXPECT_NEAR(result.quantity("maximum_load"), 65566.9, 0.1);
}

TEST(VanDeGraaff, VoltageAsGiven)
{
    // Only lines that depend on the terminal voltage are replaced. The rest, such as the maximum
    // voltage and the charging current, must stay as in the worked example.
    Lines expected = workedExample;
    expected[3] = "Terminal voltage: 100.0 kV";
    expected[7] = "Stored energy: 0.0375 J";
    expected[8] = "Terminal charge: 0.7507 µC";
    expected[9] = "Electrical power: 0.3088 W";
    expected[11] = "Charging time   0.24 s";
    expected[12] = "Maximum load  32378.7 MOhms";
    EXPECT_EQ(run(vanDeGraaff, {{"RGvoltage", "1"}}).lines, expected);
}

TEST(VanDeGraaff, TerminalRadiusZero)
{
    const Lines expected{
        "",
        "Van de Graaff generator calculations",
        "Maximum voltage:   0.0 kV",
        "Terminal voltage:   0.0 kV",
        "Belt length:  96.9 cm",
        "Charging current:   3.09 µA",
        "Terminal capacitance:   0.00 pF",
        "Stored energy: 0.0000 J",
        "Terminal charge: 0.0000 µC",
        "Electrical power: 0.0000 W",
        "Pulley rotation speed 1948.82 rpm",
        "Charging time   0.00 s",
        "Maximum load      0.0 MOhms",
    };
    // Radius 0 is no fault: the belt still carries 3.09 µA, so charging time and maximum load
    // divide zero by a current that is not zero.
    EXPECT_EQ(run(vanDeGraaff, {{"Eradius", "0"}}).lines, expected);
}

TEST(VanDeGraaff, NegativeInputsCountTheirSignInTheWidth)
{
    // The number is padded to five columns, and the minus sign takes one of them: "-30.0" fills
    // the space that "  0.0" fills for radius 0.
    const auto result = run(vanDeGraaff, {{"Eradius", "-1"}});
    EXPECT_EQ(result.lines[2], "Maximum voltage: -30.0 kV");
    EXPECT_EQ(result.message, "");
}

INSTANTIATE_TEST_SUITE_P(
    VanDeGraaff, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        vanDeGraaff,
        {FaultCase{"BeltWidthZero", {{"Ewidth", "0"}}, 11, "Floating point division by zero"},
         FaultCase{"PulleyDiameterZero", {{"Ediameter", "0"}}, 10, "Floating point division by zero"},
         FaultCase{"PulleyAndTurnsZero", {{"Ediameter", "0"}, {"Eturns", "0"}}, 10, "Invalid floating point operation"},
         FaultCase{"NoCurrentNoCharge", {{"Ewidth", "0"}, {"Eradius", "0"}}, 11, "Invalid floating point operation"},
         FaultCase{
             "AllBoxesEmpty",
             {{"Eradius", ""}, {"Ewidth", ""}, {"Ediameter", ""}, {"Edistance", ""}, {"Eturns", ""}, {"Evoltage", ""}},
             10,
             "Invalid floating point operation"},
         FaultCase{"FieldBeyondDouble", {{"Evoltage", "1e400"}}, 0, "Floating point overflow"},
         FaultCase{"MaximumVoltageBeyondDouble", {{"Eradius", "1e307"}}, 0, "Floating point overflow"},
         FaultCase{
             "StoredResultBeyondDouble", {{"Ewidth", "1e300"}, {"Eturns", "1e300"}}, 5, "Floating point overflow"},
         FaultCase{"RefusedText", {{"Edistance", "42,5"}}, 0, "'42,5' is not a valid number"}})),
    testing_support::faultName);

TEST(VanDeGraaff, AFaultKeepsTheQuantitiesOfTheLinesBeforeIt)
{
    const auto result = run(vanDeGraaff, {{"Ewidth", "0"}});
    // 11 lines less the two heading lines leave 9 quantities. Fatal, so that back() is not called
    // on an empty list.
    ASSERT_EQ(result.quantities.size(), 9u);
    EXPECT_EQ(result.quantities.back().first, "pulley_rotation_speed");
    EXPECT_EQ(result.quantity("charging_current"), 0);
}

TEST(VanDeGraaff, PulleyDiameterZeroWritesTenLines)
{
    const auto result = run(vanDeGraaff, {{"Ediameter", "0"}});
    // With no pulley circumference the belt is 2 * 42.5 = 85 cm, and the current shrinks with it:
    // 3.088 * 85 / 96.938 = 2.71 µA.
    EXPECT_EQ(result.lines[4], "Belt length:  85.0 cm");
    EXPECT_EQ(result.lines[5], "Charging current:   2.71 µA");
    EXPECT_EQ(result.lines[9], "Electrical power: 0.5484 W");
}

TEST(VanDeGraaff, RefusedTextNamesItsBoxAndStopsAtFirstOne)
{
    // Boxes are read in the calculator's order, where Ewidth comes before Evoltage, whatever the
    // order of the changes here.
    const auto result = run(vanDeGraaff, {{"Evoltage", "x"}, {"Ewidth", "3 cm"}});
    EXPECT_EQ(result.field, "Ewidth");
    EXPECT_TRUE(result.lines.empty());
}

}  // namespace
}  // namespace voltaro
