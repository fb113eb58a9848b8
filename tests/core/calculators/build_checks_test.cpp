/*
 * Checks the warnings a calculation gives when its sizes cannot be built or its conditions lie
 * outside a calibrated range, and that these leave the calculation's lines alone. Each WarningCase
 * starts from a calculator's defaults, applies its changes, if any, and goes through two tests:
 * one compares the warnings and the error message, the other compares the lines with those of a
 * direct run. The last test carries the warnings over to cuttingTemplate, which refuses to draw
 * and gives the first of them as its reason. The fixture sets the C locale before each case, as
 * the compared texts hold numbers.
 */
#include "core/calculators/build_checks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "calculators/calculator_run.h"
#include "core/calculators/dielectric_rating.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/plate_calibration.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/sphere_gap.h"
#include "core/calculators/sphere_gap_spacing.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/two_disks.h"
#include "core/calculators/van_de_graaff.h"
#include "core/catalogue.h"
#include "core/line_sink.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::Changes;
using testing_support::PrintTo;
using testing_support::run;

// A calculation and the warnings it gives, in order, whatever its lines.
struct WarningCase {
    const char* name;
    const Calculator* calculator;
    // Field names with their texts, laid over the defaults; an empty list tests the defaults
    // alone. With Es 1, Edmax 30 and Edmin 1, for example, the cup's cone unrolls to 180 * (30 -
    // 1) / 1 = 5220 degrees, far beyond the 360 of a full turn, so both plates are warned of.
    Changes changes;
    // Order counts, as the vectors are compared whole. With Ec 1000 the capacitor plate is named
    // before the disk plate; with several bad values for the cup the warnings run side, top
    // diameter, wall, dielectric constant.
    std::vector<std::string> warnings;
    // Warnings and an error can come together: a belt width of 0 gives its warning first and then
    // stops at a division by zero. An empty message means that no error stopped the calculation.
    const char* message = "";  // the error that stops it, when one does
};

class BuildCheckTest : public testing::TestWithParam<WarningCase> {
protected:
    // setlocale acts on the whole process, so each case sets it again rather than rely on what ran
    // before. In a locale with a decimal comma the C library would write 202,5 where the expected
    // text has 202.5.
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(BuildCheckTest, WarnsOfWhatCannotBeBuilt)
{
    const WarningCase& c = GetParam();
    // run hands back the warnings and the message even when the calculation stops with an error,
    // so a failing case is checked like the rest.
    const auto result = run(*c.calculator, c.changes);
    EXPECT_EQ(result.warnings, c.warnings);
    EXPECT_EQ(result.message, c.message);
}

TEST_P(BuildCheckTest, LeavesTheLinesAsTheyAre)
{
    const WarningCase& c = GetParam();
    LineList plain;
    // Some cases end in an Error by design. Swallowing it keeps the lines given before it, so the
    // two runs are compared up to the point where they stopped.
    try {
        c.calculator->run(testing_support::inputsWith(*c.calculator, c.changes), plain);
    } catch (const Error&) {
    }
    EXPECT_EQ(run(*c.calculator, c.changes).lines, plain.lines());
}

// Shared by the warnings about sizes. The dielectric constant has an ending of its own, as it is a
// plain number and no size.
const std::string notPositiveEnd = ", and every size must be more than 0";

// Some expected numbers follow from the changes. The Leyden plate is 5 cm high and starts at 1 cm,
// so Eh 20 takes it to 21 cm and Eh0 -1 makes it run from -1 to 4 cm. The corner radius of 3 cm is
// held against half the smaller side, 2.89227 of about 5.78454 cm. A pressure of 0.0101325 is a
// ten-thousandth of the standard 101.325 kPa, hence the density 0.0001. Values show six
// significant digits, so -2.2600049 appears as -2.26, while 1e-9 is not flattened to 0.
INSTANTIATE_TEST_SUITE_P(
    Calculators, BuildCheckTest,
    testing::Values(
        WarningCase{"VanDeGraaffDefaults", &vanDeGraaff, {}, {}},
        WarningCase{"NegativeTerminalRadius",
                    &vanDeGraaff,
                    {{"Eradius", "-5"}},
                    {"the terminal radius is -5 cm" + notPositiveEnd}},
        WarningCase{"GivenVoltageBeyondTheTerminal",
                    &vanDeGraaff,
                    {{"RGvoltage", "1"}, {"Evoltage", "400"}},
                    {"the terminal voltage, 400 kV, is more than the 202.5 kV the terminal holds before the air "
                     "breaks down"}},
        WarningCase{"BeltOfNoWidthWarnsBeforeItsFault",
                    &vanDeGraaff,
                    {{"Ewidth", "0"}},
                    {"the belt width is 0 cm" + notPositiveEnd},
                    testing_support::divisionByZero},
        WarningCase{"LeydenJarDefaults", &leydenJar, {}, {}},
        WarningCase{"PlateLongerThanTheCup",
                    &leydenJar,
                    {{"Eh", "20"}},
                    {"the plate, from 1 to 21 cm along the side, runs off the cup's side of 16 cm"}},
        WarningCase{"PlateBelowTheCupBottom",
                    &leydenJar,
                    {{"Eh0", "-1"}},
                    {"the plate, from -1 to 4 cm along the side, runs off the cup's side of 16 cm"}},
        WarningCase{"WallThickerThanHalfTheCup",
                    &leydenJar,
                    {{"Ew", "4"}},
                    {"the internal plate's top diameter is -0.93125 cm" + notPositiveEnd,
                     "the internal plate's bottom diameter is -1.44687 cm" + notPositiveEnd},
                    testing_support::invalidOperation},
        WarningCase{
            "CupSideOfNegativeLength", &leydenJar, {{"Es", "-16"}}, {"the cup side length is -16 cm" + notPositiveEnd}},
        WarningCase{"CupTopOfNegativeDiameter",
                    &leydenJar,
                    {{"Edmax", "-8.1"}},
                    {"the cup top diameter is -8.1 cm" + notPositiveEnd}},
        WarningCase{"CupBottomOfNoDiameter",
                    &leydenJar,
                    {{"Edmin", "0"}},
                    {"the cup bottom diameter is 0 cm" + notPositiveEnd}},
        WarningCase{"CupWallOfNegativeThickness",
                    &leydenJar,
                    {{"Ew", "-1"}},
                    {"the cup wall thickness is -1 cm" + notPositiveEnd}},
        WarningCase{"CupWallOfNoThicknessWarnsBeforeItsFault",
                    &leydenJar,
                    {{"Ew", "0"}},
                    {"the cup wall thickness is 0 cm" + notPositiveEnd},
                    testing_support::divisionByZero},
        WarningCase{"NegativeDielectricConstant",
                    &leydenJar,
                    {{"Ee", "-2"}},
                    {"the relative dielectric constant is -2, and it must be more than 0"}},
        WarningCase{"NoDielectricConstant",
                    &leydenJar,
                    {{"Ee", "0"}},
                    {"the relative dielectric constant is 0, and it must be more than 0"}},
        WarningCase{"DielectricConstantOfSixDigits",
                    &leydenJar,
                    {{"Ee", "-2.2600049"}},
                    {"the relative dielectric constant is -2.26, and it must be more than 0"}},
        WarningCase{
            "EveryProblemOfTheCupInOrder",
            &leydenJar,
            {{"Es", "-16"}, {"Edmax", "-8.1"}, {"Ew", "-1"}, {"Ee", "-2"}},
            {"the cup side length is -16 cm" + notPositiveEnd, "the cup top diameter is -8.1 cm" + notPositiveEnd,
             "the cup wall thickness is -1 cm" + notPositiveEnd,
             "the relative dielectric constant is -2, and it must be more than 0"}},
        WarningCase{"PlateUnrollingPastAFullTurn",
                    &leydenJar,
                    {{"Es", "1"}, {"Edmax", "30"}, {"Edmin", "1"}, {"Eh", "0.5"}, {"Eh0", "0.2"}},
                    {"the external plate's angle is 5220 degrees, a full turn or more, so no cup of these sizes "
                     "unrolls flat",
                     "the internal plate's angle is 5220 degrees, a full turn or more, so no cup of these sizes "
                     "unrolls flat"}},
        WarningCase{"TwoDisksDefaults", &twoDisks, {}, {}},
        WarningCase{
            "DisksFromAPlateOfNoSize", &twoDisks, {{"EL", "0"}}, {"the plate's largest size is 0 cm" + notPositiveEnd}},
        WarningCase{"SparkGapDefaults", &sparkGap, {}, {}},
        WarningCase{"NegativeBall", &sparkGap, {{"Edit1", "-1"}}, {"the ball radius is -1 cm" + notPositiveEnd}},
        WarningCase{"PlateCapacitorDefaults", &plateCapacitor, {}, {}},
        WarningCase{"PlateAndDiskLargerThanTheDielectric",
                    &plateCapacitor,
                    {{"Ec", "1000"}},
                    {"the capacitor plate, 28.5728 x 28.5728 cm, is larger than its dielectric, 10 x 10 cm",
                     "the disk plate, 32.3309 cm across, is larger than its dielectric, 10 x 10 cm"}},
        WarningCase{"CornersRoundedBeyondThePlate",
                    &plateCapacitor,
                    {{"Er", "3"}},
                    {"the corner radius, 3 cm, is more than half the capacitor plate's smaller side, 2.89227 cm"}},
        WarningCase{"DielectricOfNoThickness",
                    &plateCapacitor,
                    {{"Et", "0"}},
                    {"the dielectric thickness is 0 cm" + notPositiveEnd,
                     "the capacitor plate width is -0.385386 cm" + notPositiveEnd,
                     "the capacitor plate length is -0.385386 cm" + notPositiveEnd}},
        WarningCase{"CalibrationDefaults", &plateCalibration, {}, {}},
        WarningCase{"CalibrationOnNoDielectric",
                    &plateCalibration,
                    {{"Et2", "-0.25"}},
                    {"the dielectric thickness is -0.25 cm" + notPositiveEnd}},
        WarningCase{"DielectricRatingDefaults", &dielectricRating, {}, {}},
        WarningCase{"WallOfNoThickness",
                    &dielectricRating,
                    {{"thickness", "0"}},
                    {"the wall thickness is 0 cm" + notPositiveEnd}},
        WarningCase{"TerminalDefaults", &terminalCorona, {}, {}},
        WarningCase{"NegativeSphereIsolated",
                    &terminalCorona,
                    {{"radius", "-5"}, {"surroundings", "1"}},
                    {"the sphere radius is -5 cm" + notPositiveEnd},
                    testing_support::invalidOperation},
        WarningCase{"SphereGapDefaults", &sphereGap, {}, {}},
        WarningCase{"SpacingBeyondTheCalibratedRange",
                    &sphereGap,
                    {{"spacing", "6"}},
                    {"the spacing, 6 cm, is beyond the calibrated range, 0.1 cm to the sphere diameter"}},
        WarningCase{"SpacingOfABillionthOfACentimetre",
                    &sphereGap,
                    {{"spacing", "1e-9"}},
                    {"the spacing, 1e-9 cm, is beyond the calibrated range, 0.1 cm to the sphere diameter"}},
        WarningCase{"DensityFarBeyondTheCalibration",
                    &sphereGap,
                    {{"pressure", "0.0101325"}},
                    {"the relative air density, 0.0001, is outside the calibrated 0.8 to 1.1"}},
        WarningCase{"SphereToPlaneAndLargeSphere",
                    &sphereGap,
                    {{"arrangement", "1"}, {"diameter", "50"}},
                    {"a sphere to an earthed plane is outside the calibrated range, two spheres",
                     "the sphere diameter, 50 cm, is outside the calibrated 2 to 25 cm"}},
        WarningCase{"SphereOfNoSize",
                    &sphereGap,
                    {{"diameter", "0"}},
                    {"the sphere diameter is 0 cm" + notPositiveEnd},
                    testing_support::invalidOperation},
        WarningCase{"SphereGapSpacingDefaults", &sphereGapSpacing, {}, {}},
        WarningCase{"SpacingFoundOnASmallSphere",
                    &sphereGapSpacing,
                    {{"diameter", "1"}, {"voltage", "2"}},
                    {"the sphere diameter, 1 cm, is outside the calibrated 2 to 25 cm",
                     "the spacing, 0.0320058 cm, is beyond the calibrated range, 0.1 cm to the sphere diameter"}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// The template refuses a design with the first of the warnings its calculation gives.
TEST(BuildChecks, CuttingTemplateRefusesWithTheFirstWarning)
{
    // With Ec 1000 the calculation warns of the capacitor plate and then of the disk plate, and
    // the refusal must name the first only.
    for (const auto& [calc, changes] :
         std::vector<std::pair<const Calculator*, Changes>>{{&plateCapacitor, {{"Ec", "1000"}}},
                                                            {&leydenJar, {{"Eh", "0"}}},
                                                            {&leydenJar, {{"Es", "-16"}, {"Eh", "0"}}},
                                                            {&leydenJar, {{"Ew", "-1"}}},
                                                            {&twoDisks, {{"EA", "-1"}}}}) {
        const auto result = run(*calc, changes);
        // front() below needs a warning to be there, so an empty list ends the test here.
        ASSERT_FALSE(result.warnings.empty()) << calc->name;
        try {
            // Expected to throw; the failure on the next line is reached only when a template was
            // drawn for a design that has a warning.
            cuttingTemplate(*calc, testing_support::inputsWith(*calc, changes));
            ADD_FAILURE() << calc->name << " drew its template";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
            // The expected text is taken from the calculation's own result, not written out, so
            // the template and the calculation can't drift apart in wording or order.
            EXPECT_EQ(error.message(), "Cannot draw the template: " + result.warnings.front());
        }
    }
}

}  // namespace
}  // namespace voltaro
