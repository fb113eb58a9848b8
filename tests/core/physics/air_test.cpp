/*
 * Checks how the air's temperature and its pressure or altitude become a density relative to air
 * at 20 °C and 101.325 kPa. A small calculator that does nothing but read the air shows the
 * reported density, the boxes read and the refusals. The table of refusals is used twice, first on
 * that calculator and then on every registered one with an air temperature field, so a row added
 * to it must hold for all of them.
 */
#include "core/physics/air.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_run.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::Changes;
using testing_support::PrintTo;
using testing_support::run;

// A calculator that only reads the air, to see what the reader reports.
void readAir(const Inputs& in, LineSink& out)
{
    readRelativeAirDensity(in, out);
}

// Both the pressure and the altitude box are listed, as the choice between them is made from the
// inputs on each run. The one quantity declared is the one the tests look up by name.
const Calculator airOnly{
    "air",
    "",
    {airTemperatureField, airPressureField, airAltitudeField},
    {airGivenByChoice()},
    {relativeAirDensityQuantity},
    {},
    readAir,
};

// The changes pair a box's name with the text typed into it; boxes not named keep their defaults,
// so an empty list means standard air.
struct DensityCase {
    const char* name;
    Changes changes;
    long double density;
};

class RelativeAirDensityTest : public testing::TestWithParam<DensityCase> {};

TEST_P(RelativeAirDensityTest, IsReportedFromTheAirGiven)
{
    const testing_support::Run result = run(airOnly, GetParam().changes);
    // A refused run has no density to look up, so the test stops here and shows the message.
    ASSERT_EQ(result.message, "");
    EXPECT_NEAR(result.quantity("relative_air_density"), GetParam().density, 1e-7L);
}

// Density goes as pressure over absolute temperature: 25 °C is 298.15 K, which gives 293.15 /
// 298.15, about 0.983. At 1500 m the pressure alone changes, giving about 0.835, because the
// temperature stays at its own box's 20 °C.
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
    // At sea level the formula has to return the reference pressure itself, hence the far tighter
    // tolerance than on the next two lines.
    EXPECT_NEAR(standardAtmospherePressure(0).value(), 101.325L, 1e-12L);
    EXPECT_NEAR(standardAtmospherePressure(1500).value(), 84.56L, 0.005L);
    EXPECT_NEAR(standardAtmospherePressure(-400).value(), 106.2L, 0.05L);
}

TEST(RelativeAirDensity, ReportsTheBoxesItRead)
{
    const auto pressure = run(airOnly, {{"pressure", "90"}});
    // Three and not four: the altitude box is left out because it was not read. The assertion also
    // guards the indexing below.
    ASSERT_EQ(pressure.inputs.size(), 3U);
    EXPECT_EQ(pressure.inputs[0].first, "temperature");
    // The choice comes before the box it selects, so the inputs are listed in the order
    // temperature, choice, then pressure or altitude.
    EXPECT_EQ(pressure.inputs[1].first, "air_given_by");
    EXPECT_EQ(pressure.inputs[2], (std::pair<std::string, double>{"pressure", 90}));

    const auto altitude = run(airOnly, {{"air_given_by", "1"}, {"altitude", "200"}});
    ASSERT_EQ(altitude.inputs.size(), 3U);
    EXPECT_EQ(altitude.inputs[2], (std::pair<std::string, double>{"altitude", 200}));
}

// The message is compared whole, so a change of wording, unit or number format in the reader must
// be made in the table too.
struct NoAirCase {
    const char* name;
    Changes changes;
    std::string message;
    std::string field;  // the box refused
};

// The refusals of air no formula can take, each naming its box, its value and the limit.
const NoAirCase noAirCases[] = {
    {"NoPressure", {{"pressure", "0"}}, "No such air: the pressure, 0 kPa, is not more than 0 kPa", "pressure"},
    {"NegativePressure", {{"pressure", "-5"}}, "No such air: the pressure, -5 kPa, is not more than 0 kPa", "pressure"},
    {"BelowAbsoluteZero",
     {{"temperature", "-300"}},
     "No such air: the temperature, -300 °C, is below absolute zero, -273.15 °C",
     "temperature"},
    {"JustBelowAbsoluteZero",
     {{"temperature", "-273.1500001"}},
     "No such air: the temperature, -273.1500001 °C, is below absolute zero, -273.15 °C",
     "temperature"},
    {"AtAbsoluteZero",
     {{"temperature", "-273.15"}},
     "No such air: the temperature, -273.15 °C, is absolute zero; air is only above it",
     "temperature"},
    {"AboveTheAtmosphere",
     {{"air_given_by", "1"}, {"altitude", "1e5"}},
     "Outside the standard atmosphere: the altitude, 100000 m, is above 11000 m, the top of the troposphere, where "
     "its formula ends",
     "altitude"},
    {"JustAboveTheTroposphere",
     {{"air_given_by", "1"}, {"altitude", "11000.001"}},
     "Outside the standard atmosphere: the altitude, 11000.001 m, is above 11000 m, the top of the troposphere, where "
     "its formula ends",
     "altitude"},
    {"BelowTheTroposphere",
     {{"air_given_by", "1"}, {"altitude", "-2500"}},
     "Outside the standard atmosphere: the altitude, -2500 m, is below -2000 m, the base of the troposphere, where "
     "its formula begins",
     "altitude"},
    {"MalformedTemperature", {{"temperature", "warm"}}, "'warm' is not a valid number", "temperature"},
};

class NoAirTest : public testing::TestWithParam<NoAirCase> {};

TEST_P(NoAirTest, IsRefusedBeforeDensityIsReported)
{
    const auto result = run(airOnly, GetParam().changes);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_EQ(result.field, GetParam().field);
    // No quantity may be left behind: the checks have to throw before the density is reported.
    EXPECT_TRUE(result.quantities.empty());
}

INSTANTIATE_TEST_SUITE_P(Air, NoAirTest, testing::ValuesIn(noAirCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every calculator that takes air refuses it as the reader does, appending nothing.
TEST(NoAir, IsRefusedByEveryCalculatorThatTakesAir)
{
    // Counts the calculators tested, so that the loop can't pass by finding none.
    std::size_t takingAir = 0;
    for (const Calculator* calculator : calculators()) {
        // The temperature field marks a calculator that takes air. Such a calculator must also
        // have the pressure, altitude and choice boxes under the same names, since the table's
        // changes set them.
        if (!calculator->field(airTemperatureField.name))
            continue;
        ++takingAir;
        for (const NoAirCase& c : noAirCases) {
            // All other boxes stay at their defaults, which must be valid in themselves, or
            // another refusal would show up in place of the one expected.
            const auto result = run(*calculator, c.changes);
            EXPECT_EQ(result.message, c.message) << calculator->name << " " << c.name;
            EXPECT_EQ(result.field, c.field) << calculator->name << " " << c.name;
            // The air has to be read before the first line of output is written, or a refused run
            // would leave a partial result.
            EXPECT_TRUE(result.lines.empty()) << calculator->name << " " << c.name;
        }
    }
    EXPECT_GT(takingAir, 0u);
}

// Both ends belong to the range: 11000 m is read here, while the table above has 11000.001 m
// refused. The tolerance of 2e-5 in the ratio is about 0.002 kPa.
TEST(StandardAtmosphere, HoldsToTheEndsOfTheTroposphere)
{
    // ISO 2533's table: 22.632 kPa at 11 km, 127.774 kPa at -2 km.
    EXPECT_NEAR(run(airOnly, {{"air_given_by", "1"}, {"altitude", "11000"}}).quantity("relative_air_density"),
                22.632L / 101.325L, 2e-5L);
    EXPECT_NEAR(run(airOnly, {{"air_given_by", "1"}, {"altitude", "-2000"}}).quantity("relative_air_density"),
                127.774L / 101.325L, 2e-5L);
}

}  // namespace
}  // namespace voltaro
