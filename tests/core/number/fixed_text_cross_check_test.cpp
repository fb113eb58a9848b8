#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

// Halves away from zero applied to the exact digits glibc writes: for values
// of at most 17 significant digits and 10 places, "%.40Lf" is exact.
std::string roundedByHand(long double value, int width, int decimals)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.40Lf", std::fabs(value));
    std::string digits(buffer);
    const auto point = digits.find('.');
    const char firstDropped = digits[point + 1 + static_cast<std::size_t>(decimals)];
    digits.erase(point, 1);
    digits.resize(point + static_cast<std::size_t>(decimals));
    if (firstDropped >= '5') {
        auto i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    if (decimals > 0)
        digits.insert(digits.begin() + static_cast<std::ptrdiff_t>(integerDigits), '.');
    if (std::signbit(value))
        digits.insert(digits.begin(), '-');
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

// k / 2^j has exactly j decimals and the digits of k × 5^j; keeping k × 5^j
// below 10^17 leaves the 18-digit pre-rounding nothing to change.
TEST(FixedTextCrossCheck, AgreesWithExactDecimalsForShortValues)
{
    std::mt19937_64 rng(2718);
    for (int i = 0; i < 100'000; ++i) {
        const int j = static_cast<int>(rng() % 11);
        const auto limit = static_cast<std::uint64_t>(1e17 / std::pow(5.0, j));
        const long double magnitude = std::ldexp(static_cast<long double>(rng() % limit), -j);
        const long double value = rng() % 2 ? -magnitude : magnitude;
        const int width = static_cast<int>(rng() % 13);
        const int decimals = static_cast<int>(rng() % 5);
        ASSERT_EQ(fixedText(value, width, decimals), roundedByHand(value, width, decimals))
            << static_cast<double>(value) << " width " << width << " decimals " << decimals;
    }
}

}  // namespace
}  // namespace voltaro
