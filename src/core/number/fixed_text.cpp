#include "core/number/fixed_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace voltaro {
namespace {

constexpr long double exponentialFrom = 1329227995784915872903807060280344576.0L;  // 2^120

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds one unit in the last place of a string of decimal digits; true when the
// carry ran out of the front ("99" becomes "00").
bool incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The 18 significant digits of a magnitude of 1 or more, ties to even, and the
// decimal exponent of the first. The C library's conversion is exact; its
// decimal point may be the locale's, so only digits are read.
struct Significant {
    std::string digits;
    int exponent;
};

Significant significantDigits(long double magnitude)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    Significant s{{}, 0};
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (isDigit(*p))
            s.digits += *p;
    s.exponent = std::atoi(p + 1);
    return s;
}

std::string fixedNotation(long double value, int decimals)
{
    const long double magnitude = std::fabs(value);
    std::string integer;
    std::string fraction;
    if (magnitude >= 1.0L) {
        const Significant s = significantDigits(magnitude);
        const std::size_t integerDigits = static_cast<std::size_t>(s.exponent) + 1;
        if (integerDigits >= s.digits.size()) {
            integer = s.digits + std::string(integerDigits - s.digits.size(), '0');
        } else {
            integer = s.digits.substr(0, integerDigits);
            fraction = s.digits.substr(integerDigits);
        }
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Lf", magnitude);  // "0.ddd…", or "1.000…" when it rounds up
        const char* p = buffer;
        for (; isDigit(*p); ++p)
            integer += *p;
        for (; *p != '\0'; ++p)
            if (isDigit(*p))
                fraction += *p;
    }

    const auto kept = static_cast<std::size_t>(decimals);
    if (fraction.size() <= kept)
        fraction.resize(kept + 1, '0');
    const bool roundUp = fraction[kept] >= '5';
    fraction.resize(kept);
    if (roundUp && incrementDigits(fraction) && incrementDigits(integer))
        integer.insert(integer.begin(), '1');

    std::string text = std::signbit(value) ? "-" : "";
    text += integer;
    if (decimals > 0)
        text += "." + fraction;
    return text;
}

std::string exponentialNotation(long double value, int width)
{
    const int digitCount = std::clamp(width - 8, 2, 18);
    Significant s = significantDigits(std::fabs(value));
    const bool roundUp = static_cast<std::size_t>(digitCount) < s.digits.size() && s.digits[digitCount] >= '5';
    s.digits.resize(digitCount);
    if (roundUp && incrementDigits(s.digits)) {
        s.digits.front() = '1';
        ++s.exponent;
    }

    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%04d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
    // Appended piece by piece: GCC 12 at -O3 wrongly warns of overlap (-Wrestrict) on a literal
    // joined to a temporary string.
    std::string text(1, std::signbit(value) ? '-' : ' ');
    text += s.digits.front();
    text += '.';
    text.append(s.digits, 1);
    text += exponent;
    return text;
}

}  // namespace

std::string fixedText(Extended value, int width, int decimals)
{
    const long double v = value.value();
    std::string text;
    if (std::isnan(v))
        text = "Nan";
    else if (std::isinf(v))
        text = v > 0 ? "+Inf" : "-Inf";
    else if (std::fabs(v) >= exponentialFrom)
        text = exponentialNotation(v, width);
    else
        text = fixedNotation(v, std::max(decimals, 0));

    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace voltaro
