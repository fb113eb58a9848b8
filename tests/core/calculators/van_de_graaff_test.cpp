#include "core/calculators/van_de_graaff.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"

namespace voltaro {
namespace {

using testing_support::run;
using Lines = std::vector<std::string>;

const Lines workedExample{
    "",
    "Van de Graaff generator calculations",
    "Maximum voltage: 202.5 kV",
    "Terminal voltage: 202.5 kV",
    "Belt length:  96.9 cm",
    "Charging current:   3.09 µA",
    "Terminal capacitance:   7.51 pF",
    "Stored energy: 0.1539 J",
    "Terminal charge: 1.5201 µC",
    "Electrical power: 0.6254 W",
    "Pulley rotation speed 1948.82 rpm",
    "Charging time   0.49 s",
    "Maximum load  65566.9 MOhms",
};

TEST(VanDeGraaff, WorkedExample)
{
    const auto result = run(vanDeGraaff);
    EXPECT_EQ(result.lines, workedExample);
    EXPECT_EQ(result.message, "");
}

TEST(VanDeGraaff, VoltageAsGiven)
{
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
    EXPECT_EQ(run(vanDeGraaff, {{"Eradius", "0"}}).lines, expected);
}

TEST(VanDeGraaff, NegativeInputsCountTheirSignInTheWidth)
{
    const auto result = run(vanDeGraaff, {{"Eradius", "-1"}});
    EXPECT_EQ(result.lines[2], "Maximum voltage: -30.0 kV");
    EXPECT_EQ(result.message, "");
}

struct FaultCase {
    const char* name;
    std::map<std::string, std::string> changes;
    std::size_t linesBefore;
    const char* message;
};

class VanDeGraaffFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(VanDeGraaffFaultTest, StopsAtItsStep)
{
    const FaultCase& c = GetParam();
    const auto result = run(vanDeGraaff, c.changes);
    EXPECT_EQ(result.message, c.message);
    ASSERT_EQ(result.lines.size(), c.linesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VanDeGraaffFaultTest,
    testing::Values(
        FaultCase{"BeltWidthZero", {{"Ewidth", "0"}}, 11, "Floating point division by zero"},
        FaultCase{"PulleyDiameterZero", {{"Ediameter", "0"}}, 10, "Floating point division by zero"},
        FaultCase{"PulleyAndTurnsZero", {{"Ediameter", "0"}, {"Eturns", "0"}}, 10, "Invalid floating point operation"},
        FaultCase{"NoCurrentNoCharge", {{"Ewidth", "0"}, {"Eradius", "0"}}, 11, "Invalid floating point operation"},
        FaultCase{"AllBoxesEmpty",
                  {{"Eradius", ""}, {"Ewidth", ""}, {"Ediameter", ""}, {"Edistance", ""}, {"Eturns", ""}, {"Evoltage", ""}},
                  10, "Invalid floating point operation"},
        FaultCase{"FieldBeyondDouble", {{"Evoltage", "1e400"}}, 0, "Floating point overflow"},
        FaultCase{"MaximumVoltageBeyondDouble", {{"Eradius", "1e307"}}, 0, "Floating point overflow"},
        FaultCase{"StoredResultBeyondDouble", {{"Ewidth", "1e300"}, {"Eturns", "1e300"}}, 5, "Floating point overflow"},
        FaultCase{"RefusedText", {{"Edistance", "42,5"}}, 0, "'42,5' is not a valid number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VanDeGraaff, PulleyDiameterZeroWritesTenLines)
{
    const auto result = run(vanDeGraaff, {{"Ediameter", "0"}});
    EXPECT_EQ(result.lines[4], "Belt length:  85.0 cm");
    EXPECT_EQ(result.lines[5], "Charging current:   2.71 µA");
    EXPECT_EQ(result.lines[9], "Electrical power: 0.5484 W");
}

TEST(VanDeGraaff, RefusedTextNamesItsBoxAndStopsAtFirstOne)
{
    const auto result = run(vanDeGraaff, {{"Evoltage", "x"}, {"Ewidth", "3 cm"}});
    EXPECT_EQ(result.field, "Ewidth");
    EXPECT_TRUE(result.lines.empty());
}

}  // namespace
}  // namespace voltaro
