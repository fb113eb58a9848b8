/*
 * Runs the calculator that works out an effective margin and a relative dielectric constant from
 * two plate capacitors, and compares its lines, quantities and messages with known ones. Each run
 * starts from the calculator's default texts, with the given changes put in their place. The
 * margin is a root of a quadratic, so many cases aim at its coefficients: no squared term, no real
 * root, a root of 0. In the fault table, the number after the changes is how many lines are
 * already out when the run stops.
 */
#include "core/calculators/plate_calibration.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::Changes;
using testing_support::divisionByZero;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::Lines;
using testing_support::overflow;
using testing_support::PrintTo;
using testing_support::run;

TEST(PlateCalibration, WorkedExample)
{
    const auto result = run(plateCalibration);
    EXPECT_EQ(result.lines, (Lines{
                                "",
                                "Plate capacitor calibration",
                                "Effective margin:      0.359 cm",
                                "Relative dielectric constant:      3.293",
                            }));
    EXPECT_EQ(result.message, "");
}

TEST(PlateCalibration, WorkedExampleQuantities)
{
    const auto result = run(plateCalibration);
    EXPECT_EQ(result.inputs.size(), 9u);
    ASSERT_EQ(result.quantities.size(), 2u);
    // The tolerance is half a unit of the third decimal, the last one printed.
    EXPECT_NEAR(result.quantity("effective_margin"), 0.359, 0.0005);
    EXPECT_NEAR(result.quantity("dielectric_constant"), 3.293, 0.0005);
    // Both are stored values.
    EXPECT_EQ(result.quantity("effective_margin"), static_cast<double>(result.quantity("effective_margin")));
}

TEST(PlateCalibration, FirstThreeLinesComeAsOneText)
{
    // The three lines arrive in one piece, so a fault leaves either no line or all three; that is
    // why the fault cases below use only 0 and 3. The leading line break makes the empty first
    // line.
    EXPECT_EQ(testing_support::addedTexts(plateCalibration),
              (Lines{"\r\nPlate capacitor calibration\r\nEffective margin:      0.359 cm",
                     "Relative dielectric constant:      3.293"}));
}

TEST(PlateCalibration, SwappedCapacitorsTakeTheOtherRoot)
{
    // Exchanging the capacitors keeps both roots but turns the sign of the quadratic, so the same
    // choice of root now gives -4.586 instead of 0.359. The negative dielectric constant that
    // follows is printed without a message.
    const auto result = run(plateCalibration, {{"Ew1", "10.28"},
                                               {"El1", "15.88"},
                                               {"Er1", "1"},
                                               {"Ec1", "211"},
                                               {"Ew2", "5"},
                                               {"El2", "5"},
                                               {"Er2", "0"},
                                               {"Ec2", "38"}});
    EXPECT_EQ(result.lines, (Lines{
                                "",
                                "Plate capacitor calibration",
                                "Effective margin:     -4.586 cm",
                                "Relative dielectric constant:   -165.406",
                            }));
    EXPECT_EQ(result.message, "");
}

// A first capacitor with no width and a second with no length make c = 0 and
// b < 0, so the margin is 0 and the first capacitor's effective area is 0.
const Changes noAreaAtNoMargin{{"Ew1", "0"}, {"El2", "0"}, {"Er2", "0"}};
constexpr const char* noMargin = "Effective margin:      0.000 cm";

Changes with(Changes changes, const Changes& more)
{
    // insert keeps an entry whose key is already there, so more can add texts but not replace
    // those in changes.
    changes.insert(more.begin(), more.end());
    return changes;
}

INSTANTIATE_TEST_SUITE_P(
    PlateCalibration, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        plateCalibration,
        {FaultCase{"FieldBeyondDouble", {{"Et2", "1e400"}}, 0, overflow},
         FaultCase{"RefusedText", {{"Ew2", "10.28 cm"}}, 0, "'10.28 cm' is not a valid number"},
         FaultCase{"EqualCapacitances", {{"Ec2", "38"}}, 0, divisionByZero},
         FaultCase{
             "IdenticalCapacitors", {{"Ew2", "5"}, {"El2", "5"}, {"Er2", "0"}, {"Ec2", "38"}}, 0, invalidOperation},
         FaultCase{"NoRealMargin", {{"Er2", "20"}}, 0, invalidOperation},
         FaultCase{"MarginBeyondSixByteReal", {{"Ew2", "1e300"}}, 0, overflow},
         FaultCase{"NoEffectiveArea", noAreaAtNoMargin, 3, divisionByZero, noMargin},
         FaultCase{"NoEffectiveAreaNoThickness", with(noAreaAtNoMargin, {{"Et2", "0"}}), 3, invalidOperation, noMargin},
         FaultCase{"DielectricConstantBeyondSixByteReal",
                   {{"Et2", "1e40"}},
                   3,
                   overflow,
                   "Effective margin:      0.359 cm"}})),
    testing_support::faultName);

TEST(PlateCalibration, RefusedTextNamesItsBoxAndStopsAtFirstOne)
{
    // Both texts are bad, and the box named is Ec2: it is read before Ew1, so the reading order is
    // not the order of the numbers in the names.
    EXPECT_EQ(run(plateCalibration, {{"Ew1", "x"}, {"Ec2", "y"}}).field, "Ec2");
}

}  // namespace
}  // namespace voltaro
