/*
 * Checks the calculator for the largest two equal disks that can be cut from a rectangular plate.
 * EL and EA go in as text, and the result is read as one sentence, as a radius and as a placement.
 * The tests fix the sentence to the character, the choice between the disks lying side by side and
 * in opposite corners, and the refusal of numbers that are too large or malformed.
 */
#include "core/calculators/two_disks.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::CalculatorFaultTest;
using testing_support::FaultCase;
using testing_support::Lines;
using testing_support::PrintTo;
using testing_support::run;

// The names EL and EA do not bind the order of the sizes: several cases give the larger one as EA.
// The sentence prints EA first, then EL, without sorting them.
struct SizesCase {
    const char* name;
    const char* largest;   // EL
    const char* smaller;   // EA
    const char* sentence;  // shown below an empty line
};

class TwoDisksTest : public testing::TestWithParam<SizesCase> {};

// An empty message is expected for zero and negative sizes too: they are calculated, not refused.
TEST_P(TwoDisksTest, AppendsAnEmptyLineAndTheSentence)
{
    const SizesCase& c = GetParam();
    const auto result = run(twoDisks, {{"EL", c.largest}, {"EA", c.smaller}});
    EXPECT_EQ(result.lines, (Lines{"", c.sentence}));
    EXPECT_EQ(result.message, "");
}

// Disks in opposite corners have the radius (EL + EA - √(2·EL·EA)) / 2: for 100 and 80 that is
// (180 - 126.49) / 2 = 26.75. Once one side is at least twice the other, half the shorter side is
// the limit, 10 for 100 and 20. At exactly twice, both give 25. With both sizes negative the
// radius is half of EL, whichever is lower: -0.50 for -1 and -0.75 for -1.5. Numbers are
// right-aligned to seven characters, so the runs of spaces count.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TwoDisksTest,
    testing::Values(SizesCase{"DefaultsTwiceAsLong", "100", "50",
                              "From a plate with   50.00 x  100.00 cm can be cut two disks with radius   25.00 cm"},
                    SizesCase{"SideBySide", "100", "20",
                              "From a plate with   20.00 x  100.00 cm can be cut two disks with radius   10.00 cm"},
                    SizesCase{"OppositeCorners", "100", "80",
                              "From a plate with   80.00 x  100.00 cm can be cut two disks with radius   26.75 cm"},
                    SizesCase{"Square", "100", "100",
                              "From a plate with  100.00 x  100.00 cm can be cut two disks with radius   29.29 cm"},
                    SizesCase{"SwappedTwiceAsLong", "50", "100",
                              "From a plate with  100.00 x   50.00 cm can be cut two disks with radius   25.00 cm"},
                    SizesCase{"SwappedSideBySide", "10", "100",
                              "From a plate with  100.00 x   10.00 cm can be cut two disks with radius    5.00 cm"},
                    SizesCase{"NoPlate", "0", "0",
                              "From a plate with    0.00 x    0.00 cm can be cut two disks with radius    0.00 cm"},
                    SizesCase{"NoLength", "0", "5",
                              "From a plate with    5.00 x    0.00 cm can be cut two disks with radius    0.00 cm"},
                    SizesCase{"NegativeLargest", "-1", "50",
                              "From a plate with   50.00 x   -1.00 cm can be cut two disks with radius   -0.50 cm"},
                    SizesCase{"NegativeSmaller", "100", "-50",
                              "From a plate with  -50.00 x  100.00 cm can be cut two disks with radius  -25.00 cm"},
                    SizesCase{"BothNegative", "-1", "-1.5",
                              "From a plate with   -1.50 x   -1.00 cm can be cut two disks with radius   -0.50 cm"},
                    SizesCase{"BothNegativeSwapped", "-1.5", "-1",
                              "From a plate with   -1.00 x   -1.50 cm can be cut two disks with radius   -0.75 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoDisks, QuantitiesAndPlacement)
{
    struct Row {
        const char* largest;
        const char* smaller;
        double radius;
        const char* placement;
    };
    // A plate of 100 by 50 sits on the border between the two layouts and must be reported as
    // opposite corners. The radii are compared exactly.
    for (const Row& row : {Row{"100", "50", 25, "opposite_corners"}, Row{"100", "20", 10, "side_by_side"},
                           Row{"10", "100", 5, "side_by_side_along_smaller_size"}}) {
        const auto result = run(twoDisks, {{"EL", row.largest}, {"EA", row.smaller}});
        // EA is read before EL although EL is listed first in the changes; the fault case with two
        // refused texts depends on the same order.
        EXPECT_EQ(result.inputs.front().first, "EA");
        EXPECT_EQ(result.quantity("disk_radius"), row.radius) << row.largest << " x " << row.smaller;
        EXPECT_EQ(result.cases.at("placement"), row.placement);
    }
    EXPECT_NEAR(run(twoDisks, {{"EL", "100"}, {"EA", "80"}}).quantity("disk_radius"), 26.754, 0.001);
}

// The text added by the calculator starts with a carriage return and line feed, which is why the
// same sentence appears above as an empty line followed by the words.
TEST(TwoDisks, SentenceBeginsWithItsOwnLineBreak)
{
    EXPECT_EQ(testing_support::addedTexts(twoDisks),
              (Lines{"\r\nFrom a plate with   50.00 x  100.00 cm can be cut two disks with radius   25.00 cm"}));
}

// The limit lies well below that of a double: 1e39 would fit one and is still an overflow, for
// either size. With both texts malformed, the message is about EA, because reading stops at the
// first refusal.
INSTANTIATE_TEST_SUITE_P(
    TwoDisks, CalculatorFaultTest,
    testing::ValuesIn(testing_support::faultsOf(
        twoDisks, {FaultCase{"LargestBeyondDouble", {{"EL", "1e400"}}, 0, "Floating point overflow", nullptr, ""},
                   FaultCase{"SmallerBeyondSixByteReal", {{"EA", "1e39"}}, 0, "Floating point overflow", nullptr, ""},
                   FaultCase{"LargestBeyondSixByteReal", {{"EL", "1e39"}}, 0, "Floating point overflow", nullptr, ""},
                   FaultCase{"RefusedTextsSmallerReadFirst",
                             {{"EL", "1 m"}, {"EA", "50cm"}},
                             0,
                             "'50cm' is not a valid number",
                             nullptr,
                             "EA"}})),
    testing_support::faultName);

}  // namespace
}  // namespace voltaro
