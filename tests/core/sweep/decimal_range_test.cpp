/*
 * Checks that a FROM:TO:STEP text becomes a sequence of exact decimal texts, or an error that
 * names the faulty part. Accepted ranges are expanded through size() and text(i) and compared text
 * by text; refused ones must throw from the constructor, with the argument quoted in the message.
 * A last test asks huge ranges for their size and a single value, which has to work from the index
 * alone because expanding them would be impractical.
 */
#include "core/sweep/decimal_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"

#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Texts = std::vector<std::string>;

// Expands the range by index from 0 to size() - 1, so a wrong count shows up as a missing or
// surplus text. Use it on small ranges only, since it holds every text in memory.
Texts textsOf(const DecimalRange& range)
{
    Texts texts;
    for (std::uint64_t i = 0; i < range.size(); ++i)
        texts.push_back(range.text(i));
    return texts;
}

struct RangeCase {
    const char* name;
    const char* rangeText;
    Texts texts;
};

class DecimalRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(DecimalRangeTest, TakesEveryValueUpToTo)
{
    EXPECT_EQ(textsOf(DecimalRange(GetParam().rangeText, GetParam().rangeText)), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DecimalRangeTest,
    testing::Values(RangeCase{"TenthsWithoutDrift",
                              "0.1:1:0.1",
                              {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
                    RangeCase{"ReversedWithANegativeStep", "5:1:-2", {"5", "3", "1"}},
                    RangeCase{"StopsBeforeAValueBeyondTo", "0:1:0.3", {"0", "0.3", "0.6", "0.9"}},
                    RangeCase{"OneValueWhenFromIsTo", "2.5:2.5:-1", {"2.5"}},
                    RangeCase{"AcrossZero", "-1:1:0.5", {"-1", "-0.5", "0", "0.5", "1"}},
                    RangeCase{"TrailingZerosDropped", "0.50:1.00:0.25", {"0.5", "0.75", "1"}},
                    RangeCase{"Exponents", "1e3:3e3:1E3", {"1e3", "2e3", "3e3"}},
                    RangeCase{"SmallExponents",
                              "1e-20:3e-20:1e-20",
                              {"0.00000000000000000001", "0.00000000000000000002", "0.00000000000000000003"}},
                    RangeCase{"SignsAndBarePoints", "+.5:1.:.25", {"0.5", "0.75", "1"}},
                    RangeCase{"OneValueWhateverTheDigitsOfStep", "1:1:1e-400", {"1"}},
                    RangeCase{"OneValueWrittenTwoWays", "1.50:1.5:-1e-90", {"1.5"}},
                    RangeCase{"NegativeZeroStaysAsTheFieldRuleReadsIt", "-0:1:1", {"-0", "1"}},
                    RangeCase{"ZeroReachedIsZero", "-1:0:1", {"-1", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* rangeText;
    const char* problem;
};

class DecimalRangeRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(DecimalRangeRefusalTest, NamesTheArgumentAndThePart)
{
    try {
        // The second argument is deliberately unlike the range text, which shows that the message
        // quotes this argument and not the text that was parsed.
        DecimalRange(GetParam().rangeText, "Edit2=x");
        // FAIL records the failure and returns from the test, so an accepted range does not reach
        // the checks in the handler.
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepCannotStart);
        EXPECT_EQ(std::string(error.what()), std::string("'Edit2=x': ") + GetParam().problem);
    }
}

// A zero step is refused even for a single value, unlike a step that merely points the wrong way.
// An empty part counts as no number, and blanks are not trimmed. The last case needs one scale for
// all three parts: 1e30 counted in units of 1e-30 is 1e60, a number of 61 digits.
INSTANTIATE_TEST_SUITE_P(Refusals, DecimalRangeRefusalTest,
                         testing::Values(RefusalCase{"StepZero", "1:2:0", "STEP is 0"},
                                         RefusalCase{"StepZeroOnOneValue", "1:1:0.0", "STEP is 0"},
                                         RefusalCase{"StepAwayFromTo", "1:2:-1", "STEP leads away from TO"},
                                         RefusalCase{"ReversedWithPositiveStep", "5:1:2", "STEP leads away from TO"},
                                         RefusalCase{"FromNoNumber", "a:2:1", "FROM is not a number"},
                                         RefusalCase{"CommaIsNoDecimalPoint", "1,5:2:1", "FROM is not a number"},
                                         RefusalCase{"ToEmpty", "1::1", "TO is not a number"},
                                         RefusalCase{"StepEmpty", "1:2:", "STEP is not a number"},
                                         RefusalCase{"BlanksAreNotPartOfANumber", "1:2: 1", "STEP is not a number"},
                                         RefusalCase{"ExponentWithoutDigits", "1e:2:1", "FROM is not a number"},
                                         RefusalCase{"TwoParts", "1:2", "a range is FROM:TO:STEP"},
                                         RefusalCase{"FourParts", "1:2:3:4", "a range is FROM:TO:STEP"},
                                         RefusalCase{"TooManyDigitsTogether", "1e30:2e30:1e-30",
                                                     "FROM, TO and STEP need more digits together than a range keeps"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalRange, CountsHugeRangesWithoutMakingThem)
{
    EXPECT_EQ(DecimalRange("0:1e9:1", "").size(), 1'000'000'001u);
    // The true count, 1e30 + 1, does not fit in 64 bits, so size() stays at the largest value
    // instead of wrapping to a small one that would look acceptable.
    EXPECT_EQ(DecimalRange("0:1e30:1", "").size(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(DecimalRange("0:1e9:1", "").text(999'999'999), "999999999");
}

}  // namespace
}  // namespace voltaro
