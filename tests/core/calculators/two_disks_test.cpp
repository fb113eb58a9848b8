#include "core/calculators/two_disks.h"

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"

namespace voltaro {
namespace {

using testing_support::run;
using Lines = std::vector<std::string>;

struct SizesCase {
    const char* name;
    const char* largest;   // EL
    const char* smaller;   // EA
    const char* sentence;  // shown below an empty line
};

class TwoDisksTest : public testing::TestWithParam<SizesCase> {};

TEST_P(TwoDisksTest, AppendsAnEmptyLineAndTheSentence)
{
    const SizesCase& c = GetParam();
    const auto result = run(twoDisks, {{"EL", c.largest}, {"EA", c.smaller}});
    EXPECT_EQ(result.lines, (Lines{"", c.sentence}));
    EXPECT_EQ(result.message, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TwoDisksTest,
    testing::Values(
        SizesCase{"DefaultsTwiceAsLong", "100", "50",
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

TEST(TwoDisks, SentenceBeginsWithItsOwnLineBreak)
{
    EXPECT_EQ(testing_support::addedTexts(twoDisks),
              (Lines{"\r\nFrom a plate with   50.00 x  100.00 cm can be cut two disks with radius   25.00 cm"}));
}

struct FaultCase {
    const char* name;
    std::map<std::string, std::string> changes;
    const char* message;
    const char* field;
};

class TwoDisksFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(TwoDisksFaultTest, AppendsNothing)
{
    const FaultCase& c = GetParam();
    const auto result = run(twoDisks, c.changes);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.field, c.field);
    EXPECT_TRUE(result.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TwoDisksFaultTest,
    testing::Values(
        FaultCase{"LargestBeyondDouble", {{"EL", "1e400"}}, "Floating point overflow", ""},
        FaultCase{"SmallerBeyondSixByteReal", {{"EA", "1e39"}}, "Floating point overflow", ""},
        FaultCase{"LargestBeyondSixByteReal", {{"EL", "1e39"}}, "Floating point overflow", ""},
        FaultCase{"RefusedTextsSmallerReadFirst", {{"EL", "1 m"}, {"EA", "50cm"}}, "'50cm' is not a valid number", "EA"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
