/*
 * Checks how doubles become short text for people: rounded to a number of significant digits, six
 * by default, with trailing zeros dropped. The second function shown here writes a value next to a
 * limit and adds digits until the two read differently.
 */
#include "core/number/readable_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace voltaro {
namespace {

struct ReadableCase {
    double value;
    const char* text;
};

TEST(ReadableNumber, ShowsSixSignificantDigitsWithoutTrailingZeros)
{
    // Small values stay in plain notation down to 0.0001 or so, and 0.00001 becomes 1e-5, its
    // exponent unpadded.
    const ReadableCase cases[] = {
        {1.618891565619948, "1.61889"},
        {0.8333333333333334, "0.833333"},
        {47.27258743755235, "47.2726"},
        {50, "50"},
        {-50.5, "-50.5"},
        {2.0020100502512563, "2.00201"},
        {123456.7, "123457"},
        {999999.7, "1e+6"},  // rounding carries into a seventh place
        {0.000123456789, "0.000123457"},
        {0.00001, "1e-5"},
        {1e-9, "1e-9"},
        {-2.5e20, "-2.5e+20"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "0"},
        {std::numeric_limits<double>::max(), "1.79769e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableNumber(c.value), c.text) << c.value;
}

TEST(ReadableNumber, TakesOtherPrecisionsAndIgnoresTheLocale)
{
    EXPECT_EQ(readableNumber(3.14159265, 3), "3.14");
    // Seventeen digits expose the stored double, which is not exactly 3.14159265.
    EXPECT_EQ(readableNumber(3.14159265, 17), "3.1415926500000002");
    // A desktop session's locale may write a decimal comma; the text never does.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null and changes nothing when a locale is not installed, so the check is
    // skipped there, not failed.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "C.UTF-8")) {
        EXPECT_EQ(readableNumber(1.5), "1.5");
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ReadableNumber, BesideALimitTakesTheDigitsThatTellThemApart)
{
    EXPECT_EQ(readableNumberBeside(-300, -273.15), "-300");
    // Six digits would print 6.75 for both; the thirteenth is the first to differ.
    EXPECT_EQ(readableNumberBeside(6.750000000001, 6.75), "6.750000000001");
    EXPECT_EQ(readableNumberBeside(-273.1500001, -273.15), "-273.1500001");
    // Equal values can't be told apart, so the short form stays.
    EXPECT_EQ(readableNumberBeside(6.75, 6.75), "6.75");
    // Neighbouring doubles need every digit.
    EXPECT_EQ(readableNumberBeside(std::nextafter(1.0, 2.0), 1), "1.0000000000000002");
}

}  // namespace
}  // namespace voltaro
