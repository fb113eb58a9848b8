#include "core/physics/air.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_run.h"
#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::Changes;
using testing_support::invalidOperation;
using testing_support::PrintTo;
using testing_support::run;

// A calculator that only reads the air, to see what the reader reports.
void readAir(const Inputs& in, LineSink& out)
{
    readRelativeAirDensity(in, out);
}

const Calculator airOnly{
    "air",
    "",
    {airTemperatureField, airPressureField, airAltitudeField},
    {airGivenByChoice()},
    {relativeAirDensityQuantity},
    {},
    readAir,
};

struct DensityCase {
    const char* name;
    Changes changes;
    long double density;
};

class RelativeAirDensityTest : public testing::TestWithParam<DensityCase> {};

TEST_P(RelativeAirDensityTest, IsReportedFromTheAirGiven)
{
    const testing_support::Run result = run(airOnly, GetParam().changes);
    ASSERT_EQ(result.message, "");
    EXPECT_NEAR(result.quantity("relative_air_density"), GetParam().density, 1e-7L);
}

INSTANTIATE_TEST_SUITE_P(Air, RelativeAirDensityTest,
                         testing::Values(DensityCase{"StandardAirByDefault", {}, 1.0L},
                                         DensityCase{"WarmDay", {{"temperature", "25"}}, 293.15L / 298.15L},
                                         DensityCase{"HalfPressure", {{"pressure", "50.6625"}}, 0.5L},
                                         DensityCase{"SeaLevel", {{"air_given_by", "1"}}, 1.0L},
                                         // The altitude is read, the pressure box is not.
                                         DensityCase{"Mountains",
                                                     {{"air_given_by", "1"}, {"altitude", "1500"}, {"pressure", "x"}},
                                                     84.55599L / 101.325L}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardAtmosphere, PressureFallsWithAltitude)
{
    EXPECT_NEAR(standardAtmospherePressure(0).value(), 101.325L, 1e-12L);
    EXPECT_NEAR(standardAtmospherePressure(1500).value(), 84.56L, 0.005L);
    EXPECT_NEAR(standardAtmospherePressure(-400).value(), 106.2L, 0.05L);
}

TEST(RelativeAirDensity, ReportsTheBoxesItRead)
{
    const auto pressure = run(airOnly, {{"pressure", "90"}});
    ASSERT_EQ(pressure.inputs.size(), 3U);
    EXPECT_EQ(pressure.inputs[0].first, "temperature");
    EXPECT_EQ(pressure.inputs[1].first, "air_given_by");
    EXPECT_EQ(pressure.inputs[2], (std::pair<std::string, double>{"pressure", 90}));

    const auto altitude = run(airOnly, {{"air_given_by", "1"}, {"altitude", "200"}});
    ASSERT_EQ(altitude.inputs.size(), 3U);
    EXPECT_EQ(altitude.inputs[2], (std::pair<std::string, double>{"altitude", 200}));
}

struct NoAirCase {
    const char* name;
    Changes changes;
    std::string message;
};

class NoAirTest : public testing::TestWithParam<NoAirCase> {};

TEST_P(NoAirTest, IsRefusedBeforeDensityIsReported)
{
    const auto result = run(airOnly, GetParam().changes);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_TRUE(result.quantities.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Air, NoAirTest,
    testing::Values(NoAirCase{"NoPressure", {{"pressure", "0"}}, invalidOperation},
                    NoAirCase{"NegativePressure", {{"pressure", "-1"}}, invalidOperation},
                    NoAirCase{"BelowAbsoluteZero", {{"temperature", "-300"}}, invalidOperation},
                    NoAirCase{"AboveTheAtmosphere", {{"air_given_by", "1"}, {"altitude", "50000"}}, invalidOperation},
                    NoAirCase{"MalformedTemperature", {{"temperature", "warm"}}, "'warm' is not a valid number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
