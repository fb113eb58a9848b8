/*
 * Checks the calculator that sizes a plate for a wanted capacitance on a given dielectric, with a
 * disk of the same effective area as the alternative. Full runs are compared line by line, and a
 * table of worked cases checks one line each, mainly the rounding of the disk radius. The lines
 * come out one after another as the values are found, so the fault cases can stop after 0, 2, 3, 4
 * or 9 of them. The texts not named in a case keep their defaults.
 */
#include "core/calculators/plate_capacitor.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::divisionByZero;
using testing_support::FaultCase;
using testing_support::invalidOperation;
using testing_support::Lines;
using testing_support::overflow;
using testing_support::PrintTo;
using testing_support::run;

TEST(PlateCapacitor, WorkedExample)
{
    const auto result = run(plateCapacitor);
    EXPECT_EQ(result.lines, (Lines{
                                "",
                                "Plate capacitor:",
                                "Dielelectric plate:  10.00 x  10.00 cm",
                                "Required area:      32.60 cm²",
                                "Margin in the plate:       2.50 cm",
                                "Plate width:        5.00 cm",
                                "Plate length:       5.00 cm",
                                "Corner radius:       0.00 cm",
                                "Effective area including  0.36 cm of margin:      32.60 cm²",
                                "Disk capacitor plate radius:       2.86 cm",
                            }));
    EXPECT_EQ(result.message, "");
}

TEST(PlateCapacitor, WorkedExampleQuantities)
{
    const auto result = run(plateCapacitor);
    EXPECT_EQ(result.inputs.size(), 7u);
    // The expected count comes from the calculator's own list, so a quantity that is listed but
    // not recorded in a full run fails here.
    ASSERT_EQ(result.quantities.size(), plateCapacitor.quantities.size());
    EXPECT_EQ(result.quantity("dielectric_width"), 10);
    EXPECT_EQ(result.quantity("dielectric_length"), 10);
    EXPECT_NEAR(result.quantity("required_area"), 32.60, 0.005);
    EXPECT_EQ(result.quantity("corner_radius"), 0);
    EXPECT_NEAR(result.quantity("disk_radius"), 2.86, 0.005);
    EXPECT_NEAR(result.quantity("effective_area"), 32.60, 0.005);

    // The plate is centred on the dielectric: margin, plate and margin make its width.
    const long double margin = result.quantity("margin");
    EXPECT_NEAR(margin, 2.50, 0.005);
    EXPECT_NEAR(margin + result.quantity("plate_width") + margin, 10, 1e-12);
    EXPECT_NEAR(margin + result.quantity("plate_length") + margin, 10, 1e-12);
}

TEST(PlateCapacitor, MarginCentresThePlate)
{
    // Unequal sides show that one margin serves both directions: the plate is 12 - 2m by 20 - 2m
    // and not a square. A mix-up of width and length, hidden by the 10 x 10 default, would fail
    // here.
    const auto result = run(plateCapacitor, {{"Ew", "12"}, {"El", "20"}, {"Er", "1"}, {"Ex", "0.5"}});
    const long double margin = result.quantity("margin");
    EXPECT_NEAR(margin + result.quantity("plate_width") + margin, 12, 1e-12);
    EXPECT_NEAR(margin + result.quantity("plate_length") + margin, 20, 1e-12);
}

TEST(PlateCapacitor, SquareCaseByHand)
{
    // The texts are chosen for round results: 2.2125 / 0.0885 = 25 cm², whose square root is a
    // side of 5 cm. The margin is then (10 - 5) / 2 = 2.5 cm and the disk radius sqrt(25 / π) =
    // 2.82 cm, with no margin to take off.
    const auto result = run(plateCapacitor, {{"Et", "1"}, {"Ee", "1"}, {"Ex", "0"}, {"Ec", "2.2125"}});
    EXPECT_EQ(result.lines, (Lines{
                                "",
                                "Plate capacitor:",
                                "Dielelectric plate:  10.00 x  10.00 cm",
                                "Required area:      25.00 cm²",
                                "Margin in the plate:       2.50 cm",
                                "Plate width:        5.00 cm",
                                "Plate length:       5.00 cm",
                                "Corner radius:       0.00 cm",
                                "Effective area including  0.00 cm of margin:      25.00 cm²",
                                "Disk capacitor plate radius:       2.82 cm",
                            }));
    EXPECT_EQ(result.message, "");
}

TEST(PlateCapacitor, RoundedCorners)
{
    // The effective area stays at 32.60 cm², so the sides must grow to make up for the corners.
    // With 0.36 cm of margin all round, 5.85² = 34.22, less (4 - π) x 1.36² = 1.59 for the
    // corners, gives about 32.6. The margin in the plate shrinks to match: (10 - 5.13) / 2 = 2.44.
    const auto result = run(plateCapacitor, {{"Er", "1"}});
    ASSERT_EQ(result.lines.size(), 10u);
    EXPECT_EQ(result.lines[4], "Margin in the plate:       2.44 cm");
    EXPECT_EQ(result.lines[5], "Plate width:        5.13 cm");
    EXPECT_EQ(result.lines[6], "Plate length:       5.13 cm");
    EXPECT_EQ(result.lines[7], "Corner radius:       1.00 cm");
    EXPECT_EQ(result.lines[8], "Effective area including  0.36 cm of margin:      32.60 cm²");
}

TEST(PlateCapacitor, PlateLargerThanTheDielectricWithoutWarning)
{
    // The plate is 12.38 cm wide on a 10 cm dielectric, so the margin is (10 - 12.38) / 2 = -1.19
    // cm: the plate overhangs by that much on each side, and the run still ends normally.
    const auto result = run(plateCapacitor, {{"Ec", "200"}});
    ASSERT_EQ(result.lines.size(), 10u);
    EXPECT_EQ(result.lines[3], "Required area:     171.57 cm²");
    EXPECT_EQ(result.lines[4], "Margin in the plate:      -1.19 cm");
    EXPECT_EQ(result.lines[5], "Plate width:       12.38 cm");
    EXPECT_EQ(result.lines[6], "Plate length:      12.38 cm");
    EXPECT_EQ(result.message, "");
}

// One line of a worked case: the texts changed from the defaults, and the line they give.
struct WorkedCase {
    const char* name;
    testing_support::Changes changes;
    std::size_t line;
    const char* text;
};

// Google Test finds this overload through the namespace of its argument, so it has to stay in the
// namespace of WorkedCase. It makes a failure show the case's name instead of the bytes of the
// struct.
void PrintTo(const WorkedCase& c, std::ostream* os)
{
    *os << c.name;
}

// The huge margins in the cases sit exactly on a tie. Near 1.72e17 neighbouring 6-byte reals are
// 262144 apart, and 172000000000000000 lies midway between two. The radius is about 3.22 less in
// size, which extended precision keeps, so it rounds to 171999999999868928, 131072 below. Doubles
// there are 32 apart: the 3.22 would be lost and the tie would round to the other neighbour.
class PlateCapacitorWorkedCaseTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(PlateCapacitorWorkedCaseTest, GivesItsLine)
{
    const auto result = run(plateCapacitor, GetParam().changes);
    // Stops before the index below can run past the end when a fault cut the run short; the
    // message then says which fault.
    ASSERT_GT(result.lines.size(), GetParam().line) << result.message;
    EXPECT_EQ(result.lines[GetParam().line], GetParam().text);
}

// The disk radius goes to the 6-byte real from extended precision: through a
// double first, a radius just below a tie of the 6-byte real would round away
// from zero.
INSTANTIATE_TEST_SUITE_P(Cases, PlateCapacitorWorkedCaseTest,
                         testing::Values(WorkedCase{"Defaults", {}, 9, "Disk capacitor plate radius:       2.86 cm"},
                                         WorkedCase{"SquareByHand",
                                                    {{"Et", "1"}, {"Ee", "1"}, {"Ex", "0"}, {"Ec", "2.2125"}},
                                                    9,
                                                    "Disk capacitor plate radius:       2.82 cm"},
                                         WorkedCase{"HugeMarginBelowATie",
                                                    {{"Er", "0"}, {"Ex", "172000000000000000"}},
                                                    9,
                                                    "Disk capacitor plate radius: -171999999999868928.00 cm"},
                                         WorkedCase{"HugeMarginBelowAnotherTie",
                                                    {{"Er", "0"}, {"Ex", "130000000000000000"}},
                                                    9,
                                                    "Disk capacitor plate radius: -129999999999934464.00 cm"},
                                         WorkedCase{"NoDielectricWidthHugeMargin",
                                                    {{"Ex", "+478e+14"}, {"Et", "00.372"}, {"Ew", "0e5"}, {"Ee", "38"}},
                                                    9,
                                                    "Disk capacitor plate radius: -47799999999967232.00 cm"}),
                         [](const testing::TestParamInfo<WorkedCase>& info) { return std::string(info.param.name); });

// The counts follow the order of work. The area is divided out before any line, so a zero Ee
// leaves none: a division by zero, or 0 / 0 when Ec is 0 too. Width and area overflow only when
// their own line is due, since the 6-byte real ends near 1.7e38.
INSTANTIATE_TEST_SUITE_P(
    PlateCapacitor, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        plateCapacitor,
        {FaultCase{"FieldBeyondDouble", {{"Ex", "1e400"}}, 0, overflow, ""},
         FaultCase{"RefusedText", {{"Ec", "38pF"}}, 0, "'38pF' is not a valid number", ""},
         FaultCase{"NoDielectricConstant", {{"Ee", "0"}}, 0, divisionByZero, ""},
         FaultCase{"NoDielectricConstantNoCapacitance", {{"Ee", "0"}, {"Ec", "0"}}, 0, invalidOperation, ""},
         FaultCase{"WidthBeyondSixByteReal", {{"Ew", "2e38"}}, 2, overflow, "Plate capacitor:"},
         FaultCase{"AreaBeyondSixByteReal", {{"Ec", "1e39"}}, 3, overflow, "Dielelectric plate:  10.00 x  10.00 cm"},
         FaultCase{"NegativeAreaWithoutMargin", {{"Ec", "-1"}}, 4, invalidOperation, "Required area:      -0.86 cm²"},
         FaultCase{"SmallNegativeAreaWithoutDisk",
                   {{"Ec", "-0.1"}},
                   9,
                   invalidOperation,
                   "Effective area including  0.36 cm of margin:      -0.09 cm²"}})),
    testing_support::faultName);

TEST(PlateCapacitor, SmallNegativeAreaGivesNegativePlate)
{
    // An area of -0.09 cm² still has a plate, because the corners of the margin take off (4 - π) x
    // 0.36² = 0.11: (-0.56 + 0.72)² - 0.11 is about -0.09. At -0.86 the square itself would be
    // negative, so that fault case stops at the margin. Here the run goes on to the disk, where
    // the root of a negative area ends it after 9 lines.
    const auto result = run(plateCapacitor, {{"Ec", "-0.1"}});
    ASSERT_EQ(result.lines.size(), 9u);
    EXPECT_EQ(result.lines[5], "Plate width:       -0.56 cm");
    EXPECT_EQ(result.lines[6], "Plate length:      -0.56 cm");
}

}  // namespace
}  // namespace voltaro
