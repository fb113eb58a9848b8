#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/number/extended.h"
#include "core/number/field_value.h"

namespace voltaro {
namespace {

// A well-formed text of at most 19 mantissa digits whose n (exponent minus
// decimal places) lies within ±27, in every spelling the rules allow.
std::string shortMantissaText(std::mt19937_64& rng)
{
    const auto below = [&rng](int bound) { return static_cast<int>(rng() % static_cast<unsigned>(bound)); };
    std::string text(static_cast<std::size_t>(below(3)), ' ');
    if (const int sign = below(3); sign > 0)
        text += sign == 1 ? '+' : '-';

    const int digitCount = below(20);
    const bool withPoint = below(2) == 0;
    const int places = withPoint ? below(digitCount + 1) : 0;
    for (int i = 0; i < digitCount; ++i) {
        if (i == digitCount - places && withPoint)
            text += '.';
        text += static_cast<char>('0' + below(10));
    }
    if (withPoint && places == 0)
        text += '.';

    const int n = below(55) - 27;
    const int exponent = n + places;
    if (exponent != 0 || below(2) == 0) {
        text += "eE"[below(2)];
        if (exponent < 0)
            text += '-';
        else if (below(2) == 0)
            text += '+';
        text += std::string(static_cast<std::size_t>(below(3)), '0') + std::to_string(std::abs(exponent));
    }
    return text + std::string(static_cast<std::size_t>(below(3)), ' ');
}

// The accumulator holds 19 digits exactly and 10^27 is exact in 64 bits, so
// the field value is one correctly rounded multiplication or division, just as
// the C library's conversion is one correctly rounded result.
TEST(FieldValueCrossCheck, AgreesWithStrtoldForShortMantissas)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(c, nullptr);
    std::mt19937_64 rng(1729);
    for (int i = 0; i < 200'000; ++i) {
        const std::string text = shortMantissaText(rng);
        const long double expected = strtold_l(text.c_str(), nullptr, c);
        const Extended value = fieldValue(text);
        ASSERT_EQ(value.value(), expected) << '"' << text << '"';
        ASSERT_EQ(Stored(value).value(), static_cast<double>(expected)) << '"' << text << '"';
    }
    freelocale(c);
}

}  // namespace
}  // namespace voltaro
