/*
 * Checks how the text of a field becomes a number, and how it fails. fieldValue reads the text
 * into an Extended, and Stored then rounds that to a double, so a value can be rounded or found
 * too large at either step. Malformed text raises MalformedNumber with the text in the message; a
 * value out of range raises Overflow.
 */
#include "core/number/field_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct ValueCase {
    const char* name;
    const char* text;
    double value;
};

class FieldValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FieldValueTest, ConvertsToTheStoredDouble)
{
    const Stored stored(fieldValue(GetParam().text));
    EXPECT_EQ(stored.value(), GetParam().value) << '"' << GetParam().text << '"';
}

// Text without mantissa digits counts as zero, even with a sign, a point or an exponent, as in
// "e3". 1e-400 still fits the extended range and becomes zero only when stored; 1e-6000 is below
// both ranges.
INSTANTIATE_TEST_SUITE_P(WellFormed, FieldValueTest,
                         testing::Values(ValueCase{"Plain", "6.75", 6.75}, ValueCase{"LeadingBlank", " 6.75", 6.75},
                                         ValueCase{"TrailingBlanks", "6.75  ", 6.75},
                                         ValueCase{"Negative", "-2.5", -2.5}, ValueCase{"PlusSign", "+4", 4},
                                         ValueCase{"Empty", "", 0}, ValueCase{"Blanks", "   ", 0},
                                         ValueCase{"SignAlone", "-", 0}, ValueCase{"PointAlone", ".", 0},
                                         ValueCase{"ExponentAlone", "e3", 0}, ValueCase{"NoIntegerDigits", ".5", 0.5},
                                         ValueCase{"NoDecimals", "5.", 5}, ValueCase{"Exponent", "1E+3", 1000},
                                         ValueCase{"NegativeExponent", "1.5e-3", 0.0015},
                                         ValueCase{"Underflow", "1e-400", 0}, ValueCase{"FarBelowRange", "1e-6000", 0},
                                         ValueCase{"ScaledBack", "123e-2", 1.23},
                                         // 20 digits: the accumulator rounds, then one division rounds again.
                                         ValueCase{"LongMantissa", "0.12345678901234567890", 0.12345678901234568}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldValue, DivisorBeyondExtendedRangeKeepsASmallValue)
{
    // The digits make 1e4900, which fits, but 10^4960 is beyond the largest extended value, about
    // 1.2e4932. Dividing by it in one step would mean dividing by infinity and give 0 rather than
    // 1e-60.
    const std::string text = "1" + std::string(4900, '0') + "e-4960";
    EXPECT_NEAR(Stored(fieldValue(text)).value(), 1e-60, 1e-74);
}

// Past 2^64 the accumulator rounds at each digit; its value must be that of the
// step-by-step extended sum, whatever shortcut the conversion takes before.
TEST(FieldValue, MantissaBeyondSixtyFourBitsRoundsAtEachDigit)
{
    // The first text is 2^64 - 1, the last integer before 64 bits run out, and the second is 2^64,
    // still exact. The third, 2^64 + 9, is odd where neighbouring values are 2 apart, so it must
    // round.
    for (const std::string digits : {"18446744073709551615", "18446744073709551616", "18446744073709551625",
                                     "99999999999999999999999", "123456789012345678901234567"}) {
        long double accumulator = 0.0L;
        // 10^27 is 5^27 times a power of two, and 5^27, about 7.45e18, fits the 64-bit mantissa.
        long double scale = 1.0L;  // exact: at most 10^27
        for (const char digit : digits) {
            accumulator = accumulator * 10 + (digit - '0');
            scale *= 10;
        }
        EXPECT_EQ(fieldValue(digits).value(), accumulator) << digits;
        EXPECT_EQ(fieldValue("0." + digits).value(), accumulator / scale) << digits;
    }
}

TEST(FieldValue, NegativeZeroKeepsItsSign)
{
    // Zero and negative zero compare equal, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(fieldValue("-0").value()));
}

struct RefusedCase {
    const char* name;
    const char* text;
};

class RefusedTextTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTextTest, IsRefusedWithItsText)
{
    try {
        fieldValue(GetParam().text);
        FAIL() << "accepted \"" << GetParam().text << '"';
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::MalformedNumber);
        EXPECT_EQ(error.message(), "'" + std::string(GetParam().text) + "' is not a valid number");
    }
}

// Blanks are accepted around a number but not inside it, and a tab is no blank. An exponent needs
// digits although a mantissa does not: "1e" is refused while "e3" is zero. Words and hexadecimal,
// which strtold would take, are refused too.
INSTANTIATE_TEST_SUITE_P(Malformed, RefusedTextTest,
                         testing::Values(RefusedCase{"Comma", "6,75"}, RefusedCase{"SecondPoint", "1.2.3"},
                                         RefusedCase{"Letter", "12a"}, RefusedCase{"Tab", "\t1"},
                                         RefusedCase{"BlankInside", "1 2"}, RefusedCase{"BlankAfterSign", "- 1"},
                                         RefusedCase{"TwoSigns", "--1"}, RefusedCase{"BareExponent", "1e"},
                                         RefusedCase{"ExponentSignOnly", "1e+"}, RefusedCase{"Word", "inf"},
                                         RefusedCase{"Hexadecimal", "0x10"}, RefusedCase{"AfterExponent", "1e5x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldValue, LongRefusedTextIsCutInTheMessage)
{
    // In UTF-8 the µ fills bytes 40 and 41, so a cut after 40 bytes would split it; the message
    // must keep it whole.
    const std::string text = std::string(39, '7') + "µ" + std::string(1'000'000, 'x');
    try {
        fieldValue(text);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "'" + std::string(39, '7') + "µ...' is not a valid number");
    }
}

TEST(FieldValue, ValueBeyondDoubleRangeFaultsWhenStored)
{
    // Read outside the try block, since 1e400 fits the extended range and must not fault until it
    // is stored.
    const Extended large = fieldValue("1e400");
    try {
        Stored{large};
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
    }
}

TEST(FieldValue, ValueBeyondExtendedRangeFaultsWhileRead)
{
    // The third exponent is too large for a 64-bit integer and must still end as an overflow, not
    // wrap round. The last text has no exponent: its 5000 digits alone leave the range.
    for (const std::string& text :
         std::vector<std::string>{"1e5000", "1e5120", "-1e99999999999999999999", std::string(5000, '9')}) {
        try {
            fieldValue(text);
            FAIL() << text.substr(0, 30);
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Overflow) << text.substr(0, 30);
        }
    }
}

}  // namespace
}  // namespace voltaro
