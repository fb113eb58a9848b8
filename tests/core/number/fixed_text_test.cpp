/*
 * Checks the text fixedText writes for a value, a field width and a number of decimals. Short
 * results are padded with blanks on the left, and results wider than the field are written in
 * full. Halves round away from zero, and a negative value that rounds to zero keeps its sign.
 */
#include "core/number/fixed_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct FormatCase {
    const char* name;
    long double value;
    int width;
    int decimals;
    const char* text;
};

class FixedTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FixedTextTest, Writes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(fixedText(c.value, c.width, c.decimals), c.text);
}

constexpr long double inf = std::numeric_limits<long double>::infinity();

// 2.675 and 100.005 have no L suffix: as doubles they lie just below the tie and round down, while
// 0.125 is an exact tie and rounds up. In exponential form the width sets the decimals instead of
// the argument: sign column, first digit, point and exponent take 9 places, so width 12 leaves
// three decimals and width 10 one. Width 5 still gets one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTextTest,
    testing::Values(
        FormatCase{"Exact", 202.5L, 5, 1, "202.5"}, FormatCase{"Negative", -3.14159L, 7, 2, "  -3.14"},
        FormatCase{"WiderThanField", 123456.789L, 7, 2, "123456.79"},
        FormatCase{"CarryIntoNewDigit", 9.96L, 5, 1, " 10.0"}, FormatCase{"HalfAwayFromZero", 0.125L, 7, 2, "   0.13"},
        FormatCase{"NegativeHalfNoDecimals", -2.5L, 3, 0, " -3"},
        FormatCase{"DoubleJustBelowTie", 2.675, 7, 2, "   2.67"},
        FormatCase{"NegativeRoundsToZero", -0.04L, 6, 1, "  -0.0"}, FormatCase{"Zero", 0.0L, 7, 2, "   0.00"},
        FormatCase{"NegativeZero", -0.0L, 5, 1, " -0.0"}, FormatCase{"WidthZero", 1234.5L, 0, 1, "1234.5"},
        FormatCase{"DoubleBelowTieStaysDown", 100.005, 7, 2, " 100.00"},
        // Rounded to 17 places first: 0.x499999999999999999 becomes 0.x5.
        FormatCase{"SeventeenPlacesFirst", 0.12499999999999999999L, 4, 2, "0.13"},
        // 18 significant digits, the rest written as zeros.
        FormatCase{"BeyondEighteenDigits", 1234567890123456789012.0L, 0, 2, "1234567890123456790000.00"},
        FormatCase{"Exponential", 1e37L, 10, 1, " 1.0E+0037"},
        FormatCase{"ExponentialNegative", -1.2345678e37L, 12, 1, "-1.235E+0037"},
        FormatCase{"ExponentialAtLeastTwoDigits", 1.29e38L, 5, 1, " 1.3E+0038"},
        FormatCase{"ExponentialCarry", 9.99e40L, 10, 1, " 1.0E+0041"},
        FormatCase{"JustBelowExponential", 1.329227995784915872e36L, 0, 0, "1329227995784915870000000000000000000"},
        FormatCase{"PlusInfinity", inf, 6, 2, "  +Inf"}, FormatCase{"MinusInfinity", -inf, 0, 2, "-Inf"},
        FormatCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 5, 1, "  Nan"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
