/*
 * Checks the calculator that unrolls the two plates of a tapered jar into flat shapes and gives
 * their areas and two capacitance estimates. Complete runs are compared line by line, and the
 * default run also by its unrounded quantities. The calculator appends its lines as it goes, so a
 * fault leaves the lines finished before it in place. The fault cases therefore pin how many lines
 * remain and which is last, and this fixes the order in which the calculation divides, takes
 * logarithms and prints.
 */
#include "core/calculators/leyden_jar.h"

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

// A run that ends without a fault, with the whole text it must print, padding included. Changing
// the width or the decimals of a printed number therefore breaks these cases.
struct CompleteCase {
    const char* name;
    // Texts that replace the defaults; a box that is not named keeps its own, so changing a
    // default shifts the expected lines of several cases.
    Changes changes;
    Lines lines;
};

class LeydenJarCompleteTest : public testing::TestWithParam<CompleteCase> {};

// Both checks go on after a failure: when a run stops early, the report shows the lines it reached
// and also the message that stopped it.
TEST_P(LeydenJarCompleteTest, AppendsEveryLine)
{
    const CompleteCase& c = GetParam();
    const auto result = run(leydenJar, c.changes);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.message, "");
}

// A plate whose top and bottom diameters differ unrolls into a ring sector, and one with equal
// diameters into a rectangle π·D wide: π · 8 = 25.13 cm. The internal diameters are the external
// ones less twice the wall, 7.07 - 0.5 = 6.57. A narrower rim turns radii and angle negative while
// the chords stay positive, since 2·R·sin(θ/2) has two negative factors. With no plate length the
// two diameters coincide, so the rectangle branch is taken with an area of 0. A negative wall
// makes the internal plate the larger one and the capacitances negative.
INSTANTIATE_TEST_SUITE_P(Shapes, LeydenJarCompleteTest,
                         testing::Values(CompleteCase{"WorkedExample",
                                                      {},
                                                      {
                                                          "",
                                                          "Leyden jar (with no plate at the bottom)",
                                                          "External plate diameter at the top =    7.07 cm",
                                                          "External plate diameter at the bottom =    6.55 cm",
                                                          "Plate height along the cup =    5.00 cm",
                                                          "* Outer radius of flat external plate =   68.55 cm",
                                                          "* Inner radius of flat external plate =   63.55 cm",
                                                          "* Angle of flat external plate =   18.56 degrees",
                                                          "* Inner chord =   20.50 cm",
                                                          "* Outer chord =   22.11 cm",
                                                          "Area of external plate =  106.99 cm²",
                                                          "Internal plate diameter at the top =    6.57 cm",
                                                          "Internal plate diameter at the bottom =    6.05 cm",
                                                          "* Outer radius of flat internal plate =   63.70 cm",
                                                          "* Inner radius of flat internal plate =   58.70 cm",
                                                          "* Angle of flat internal plate =   18.56 degrees",
                                                          "* Inner chord =   18.93 cm",
                                                          "* Outer chord =   20.55 cm",
                                                          "Area of internal plate =   99.13 cm²",
                                                          "Capacitance (2 plates) =   82.45 pF",
                                                          "Capacitance (2 cylinders) =   82.28 pF",
                                                      }},
                                         CompleteCase{"StraightCupUnrollsIntoRectangles",
                                                      {{"Edmax", "8"}, {"Edmin", "8"}},
                                                      {
                                                          "",
                                                          "Leyden jar (with no plate at the bottom)",
                                                          "External plate diameter at the top =    8.00 cm",
                                                          "External plate diameter at the bottom =    8.00 cm",
                                                          "Plate height along the cup =    5.00 cm",
                                                          "* Flat external plate width =   25.13 cm",
                                                          "Area of external plate =  125.66 cm²",
                                                          "Internal plate diameter at the top =    7.50 cm",
                                                          "Internal plate diameter at the bottom =    7.50 cm",
                                                          "* Flat internal plate width =   23.56 cm",
                                                          "Area of internal plate =  117.81 cm²",
                                                          "Capacitance (2 plates) =   97.39 pF",
                                                          "Capacitance (2 cylinders) =   97.36 pF",
                                                      }},
                                         CompleteCase{"NarrowerRimGivesNegativeRadiiAndAngle",
                                                      {{"Edmax", "6.45"}, {"Edmin", "8.1"}},
                                                      {
                                                          "",
                                                          "Leyden jar (with no plate at the bottom)",
                                                          "External plate diameter at the top =    7.48 cm",
                                                          "External plate diameter at the bottom =    8.00 cm",
                                                          "Plate height along the cup =    5.00 cm",
                                                          "* Outer radius of flat external plate =  -72.55 cm",
                                                          "* Inner radius of flat external plate =  -77.55 cm",
                                                          "* Angle of flat external plate =  -18.56 degrees",
                                                          "* Inner chord =   25.01 cm",
                                                          "* Outer chord =   23.40 cm",
                                                          "Area of external plate =  121.56 cm²",
                                                          "Internal plate diameter at the top =    6.98 cm",
                                                          "Internal plate diameter at the bottom =    7.50 cm",
                                                          "* Outer radius of flat internal plate =  -67.70 cm",
                                                          "* Inner radius of flat internal plate =  -72.70 cm",
                                                          "* Angle of flat internal plate =  -18.56 degrees",
                                                          "* Inner chord =   23.45 cm",
                                                          "* Outer chord =   21.84 cm",
                                                          "Area of internal plate =  113.71 cm²",
                                                          "Capacitance (2 plates) =   94.12 pF",
                                                          "Capacitance (2 cylinders) =   93.97 pF",
                                                      }},
                                         CompleteCase{"NoPlateLengthGivesRectanglesOfNoArea",
                                                      {{"Eh", "0"}},
                                                      {
                                                          "",
                                                          "Leyden jar (with no plate at the bottom)",
                                                          "External plate diameter at the top =    6.55 cm",
                                                          "External plate diameter at the bottom =    6.55 cm",
                                                          "Plate height along the cup =    0.00 cm",
                                                          "* Flat external plate width =   20.59 cm",
                                                          "Area of external plate =    0.00 cm²",
                                                          "Internal plate diameter at the top =    6.05 cm",
                                                          "Internal plate diameter at the bottom =    6.05 cm",
                                                          "* Flat internal plate width =   19.02 cm",
                                                          "Area of internal plate =    0.00 cm²",
                                                          "Capacitance (2 plates) =    0.00 pF",
                                                          "Capacitance (2 cylinders) =    0.00 pF",
                                                      }},
                                         CompleteCase{"NegativeWallGivesNegativeCapacitances",
                                                      {{"Ew", "-0.25"}},
                                                      {
                                                          "",
                                                          "Leyden jar (with no plate at the bottom)",
                                                          "External plate diameter at the top =    7.07 cm",
                                                          "External plate diameter at the bottom =    6.55 cm",
                                                          "Plate height along the cup =    5.00 cm",
                                                          "* Outer radius of flat external plate =   68.55 cm",
                                                          "* Inner radius of flat external plate =   63.55 cm",
                                                          "* Angle of flat external plate =   18.56 degrees",
                                                          "* Inner chord =   20.50 cm",
                                                          "* Outer chord =   22.11 cm",
                                                          "Area of external plate =  106.99 cm²",
                                                          "Internal plate diameter at the top =    7.57 cm",
                                                          "Internal plate diameter at the bottom =    7.05 cm",
                                                          "* Outer radius of flat internal plate =   73.39 cm",
                                                          "* Inner radius of flat internal plate =   68.39 cm",
                                                          "* Angle of flat internal plate =   18.56 degrees",
                                                          "* Inner chord =   22.06 cm",
                                                          "* Outer chord =   23.67 cm",
                                                          "Area of internal plate =  114.84 cm²",
                                                          "Capacitance (2 plates) =  -88.73 pF",
                                                          "Capacitance (2 cylinders) =  -88.58 pF",
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same run as the first complete case, read through the names and numbers that other code can
// use instead of the printed lines.
TEST(LeydenJar, WorkedExampleQuantities)
{
    const auto result = run(leydenJar);
    // One input for each box: the count changes when a box is added or dropped.
    EXPECT_EQ(result.inputs.size(), 7u);
    // The shape is reported for each plate by itself, under its own name, although both are
    // sectors here.
    EXPECT_EQ(result.cases, (std::map<std::string, std::string>{{"external_plate_shape", "annular_sector"},
                                                                {"internal_plate_shape", "annular_sector"}}));
    // In the order they are reported, which the loop below checks together with the names. The
    // numbers hang together: the outer radius is 5 · 7.07 / (7.07 - 6.55) before rounding, 68.55;
    // the angle is 180 · 7.07 / 68.55 = 18.56 degrees; the area is π · 5 times the mean diameter,
    // 106.99. The plate capacitance follows the mean of the two areas, (106.99 + 99.13) / 2 =
    // 103.06 cm², and comes to 0.8 pF for each cm² with this wall.
    const std::vector<std::pair<const char*, double>> expected{
        {"external_top_diameter", 7.07},  {"external_bottom_diameter", 6.55}, {"plate_height", 5},
        {"external_outer_radius", 68.55}, {"external_inner_radius", 63.55},   {"external_angle", 18.56},
        {"external_inner_chord", 20.50},  {"external_outer_chord", 22.11},    {"external_area", 106.99},
        {"internal_top_diameter", 6.57},  {"internal_bottom_diameter", 6.05}, {"internal_outer_radius", 63.70},
        {"internal_inner_radius", 58.70}, {"internal_angle", 18.56},          {"internal_inner_chord", 18.93},
        {"internal_outer_chord", 20.55},  {"internal_area", 99.13},           {"capacitance_plates", 82.45},
        {"capacitance_cylinders", 82.28},
    };
    // Stops the test on a different count, since the loop indexes the reported quantities by the
    // length of the expected list.
    ASSERT_EQ(result.quantities.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.quantities[i].first, expected[i].first);
        // Half a unit of the second decimal: the expected values are the printed ones, while the
        // quantities keep their further digits.
        EXPECT_NEAR(result.quantities[i].second, expected[i].second, 0.005) << expected[i].first;
    }
    // The sector's radii differ by the plate's length along the side.
    EXPECT_NEAR(result.quantity("external_outer_radius") - result.quantity("external_inner_radius"), 5, 1e-12);
}

// Equal diameters would put a zero under the sector's radius, which grows without limit as the
// taper vanishes. The rectangle is a case of its own for that reason and reports one width in
// place of two radii, an angle and two chords.
TEST(LeydenJar, StraightCupReportsRectangles)
{
    const auto result = run(leydenJar, {{"Edmax", "8"}, {"Edmin", "8"}});
    EXPECT_EQ(result.cases.at("external_plate_shape"), "rectangle");
    EXPECT_EQ(result.cases.at("internal_plate_shape"), "rectangle");
    EXPECT_NEAR(result.quantity("external_flat_width"), 25.13, 0.005);
    EXPECT_NEAR(result.quantity("internal_flat_width"), 23.56, 0.005);
    // Eight fewer than the 19 of the tapered cup: each plate trades five sector quantities for a
    // single width.
    EXPECT_EQ(result.quantities.size(), 11u);
}

// With a side of 1e-20 the diameters differ by 1.65 cm over almost no length, so the plate's
// diameters reach about 1e21 cm and the angle about 3e22 degrees. At that size neighbouring
// doubles lie many whole turns apart and a sine says nothing, so it counts as 0 and the run goes
// on without a fault. The default wall would be lost in rounding there, as doubles near 8e20 are
// 131072 apart; equal diameters would then leave the cylinder formula a logarithm of 1, which is
// 0, to divide by.
TEST(LeydenJar, ExtremeTaperCountsTheSineOfAHugeHalfAngleAsZero)
{
    // A wall thick enough to keep the huge internal diameters apart from the external ones.
    const auto result = run(leydenJar, {{"Es", "1e-20"}, {"Ew", "1e19"}});
    EXPECT_EQ(result.message, "");
    // The full length of a run with two sectors; the indices below need it.
    ASSERT_EQ(result.lines.size(), 21u);
    // Counted from 0: the inner and outer chord of the external plate, then those of the internal
    // one. A chord is 2·R·sin(θ/2), so a sine of 0 makes it 0 however large the radius.
    for (const std::size_t chordLine : {8u, 9u, 16u, 17u})
        EXPECT_TRUE(result.lines[chordLine].ends_with(" =    0.00 cm")) << result.lines[chordLine];
}

// After the changes come the number of lines left, the message and the last line. A nonzero number
// over 0 is a division by zero, while 0 / 0 is an invalid operation, hence the pairs with and
// without a taper or an area. 1e39 fits a double but not a six-byte real, which ends near 1.7e38,
// so it fails at printing, one line later than a value too large to store. In LogarithmsCancel the
// diameter ratios are 4 / 2 and -2 / -4, and ln 2 + ln 0.5 = 0 ends up as the divisor.
INSTANTIATE_TEST_SUITE_P(
    LeydenJar, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        leydenJar,
        {FaultCase{"FieldBeyondDouble", {{"Ee", "1e400"}}, 1, overflow, ""},
         FaultCase{"RefusedTextAfterTheEmptyLine", {{"Eh", "5 cm"}}, 1, "'5 cm' is not a valid number", ""},
         FaultCase{"NoSideLength", {{"Es", "0"}}, 1, divisionByZero, ""},
         FaultCase{"NoSideLengthAndStraightCup", {{"Es", "0"}, {"Edmax", "6.45"}}, 1, invalidOperation, ""},
         FaultCase{"StoredDiameterBeyondDouble", {{"Es", "0.5"}, {"Edmax", "1e308"}, {"Edmin", "0"}}, 1, overflow, ""},
         FaultCase{"PrintedDiameterBeyondSixByteReal",
                   {{"Edmax", "1e39"}, {"Edmin", "1e39"}},
                   2,
                   overflow,
                   "Leyden jar (with no plate at the bottom)"},
         FaultCase{"ExternalPlateFromNoBottomDiameter",
                   {{"Edmin", "0"}, {"Eh0", "0"}},
                   5,
                   divisionByZero,
                   "Plate height along the cup =    5.00 cm"},
         FaultCase{"InternalPlateFromNoBottomDiameter",
                   {{"Edmax", "8"}, {"Edmin", "6"}, {"Eh", "4"}, {"Eh0", "0"}, {"Ew", "3"}},
                   13,
                   divisionByZero,
                   "Internal plate diameter at the bottom =    0.00 cm"},
         FaultCase{"NoWall", {{"Ew", "0"}}, 19, divisionByZero, "Area of internal plate =  106.99 cm²"},
         FaultCase{"NoWallAndNoArea",
                   {{"Ew", "0"}, {"Eh", "0"}},
                   11,
                   invalidOperation,
                   "Area of internal plate =    0.00 cm²"},
         FaultCase{"WallBeyondHalfTheBottomDiameter",
                   {{"Ew", "3.5"}},
                   20,
                   invalidOperation,
                   "Capacitance (2 plates) =    2.97 pF"},
         FaultCase{"WallOfHalfAStraightCup",
                   {{"Edmax", "8"}, {"Edmin", "8"}, {"Ew", "4"}},
                   12,
                   divisionByZero,
                   "Capacitance (2 plates) =    3.14 pF"},
         FaultCase{"NoDiameterWithAnInternalOne",
                   {{"Edmax", "0"}, {"Edmin", "0"}, {"Ew", "1"}},
                   12,
                   divisionByZero,
                   "Capacitance (2 plates) =   -3.14 pF"},
         FaultCase{"LogarithmsCancel",
                   {{"Es", "1"}, {"Edmax", "4"}, {"Edmin", "-2"}, {"Eh", "1"}, {"Eh0", "0"}, {"Ew", "1"}},
                   20,
                   divisionByZero,
                   "Capacitance (2 plates) =    0.00 pF"}})),
    testing_support::faultName);

// A wall of 3.5 cm takes 7 cm off the diameters: 7.07 becomes 0.07 and 6.55 becomes -0.45. Their
// mean is negative, so the area is too: π · 5 · (0.07 - 0.45) / 2 = -2.97 cm² before rounding.
// Unrolling and the plate capacitance accept that; the cylinder capacitance needs the logarithm of
// a negative ratio and stops the run.
TEST(LeydenJar, WallBeyondHalfTheBottomDiameterStillUnrollsTheInternalPlate)
{
    const auto result = run(leydenJar, {{"Ew", "3.5"}});
    // One line short of a full run, as the cylinder capacitance is the last line and is not
    // reached.
    ASSERT_EQ(result.lines.size(), 20u);
    EXPECT_EQ(result.lines[18], "Area of internal plate =   -2.97 cm²");
}

// Two texts are refused here, and a run reports one box. Edmin is named although the test lists Ee
// first, so the order of the list below does not decide.
TEST(LeydenJar, RefusedTextNamesItsBoxAndStopsAtFirstOne)
{
    EXPECT_EQ(run(leydenJar, {{"Ee", "x"}, {"Edmin", "6,45"}}).field, "Edmin");
}

}  // namespace
}  // namespace voltaro
