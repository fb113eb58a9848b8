// fixedText and formatReal over every 80-bit pattern, widths 0 to 40 and
// decimals 0 to 20: the text is never shorter than its width, has the shape of
// its notation, reads back whole with strtold, and lies within the exact bound
// of the value; formatReal is fixedText of the value narrowed to the 6-byte
// real, narrowed here by other means, or the overflow fault.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number/fixed_text.h"
#include "core/number/real48.h"
#include "exact_decimal.h"

using voltaro::fuzzing::Decimal;

namespace {

constexpr long double exponentialFrom = 0x1p120L;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// What the x87 unit makes of a bit pattern in its first operation: unnormals,
// pseudo-infinities and pseudo-NaNs are invalid operands and give a NaN, a
// signalling NaN turns quiet, a pseudo-denormal counts as the denormal-range
// value its significand spells. No arithmetic ever produces the odd ones, but
// fixedText must not make more of them than the unit does.
long double canonical(long double raw)
{
    static volatile long double one = 1.0L;
    return raw * one;
}

// The first decimal digits of a magnitude as glibc rounds it (exactly, ties
// to even): 18 significant digits from 1 on, 17 places below.
Decimal preRounded(long double magnitude, int& exponent)
{
    char buffer[64];
    if (magnitude >= 1.0L) {
        std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
        const char* e = std::strchr(buffer, 'e');
        exponent = std::atoi(e + 1);
        std::string digits(buffer, static_cast<std::size_t>(e - buffer));
        digits.erase(1, 1);
        return Decimal::parse(digits).shifted(exponent - 17);
    }
    std::snprintf(buffer, sizeof buffer, "%.17Lf", magnitude);
    exponent = 0;
    return Decimal::parse(buffer);
}

std::string_view withoutBlanks(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The text rounds the pre-rounded value p half away from zero at one unit U
// (10^-decimals, or the last significant digit of the exponential form), and p
// lies within half a unit P of its own last digit from the value v, so
//   |text - p| <= U/2, equal only when the text is the larger,
//   |text - v| <= U/2 + P/2,
// the second bound reached only when both roundings go the same way at a tie.
void checkRounding(const Decimal& text, const Decimal& value, int unitExponent, const Decimal& p, int valueExponent)
{
    const Decimal halfUnit = Decimal::halfUnit(unitExponent);
    const Decimal fromP = distance(text, p);
    check(fromP <= halfUnit, "within half a unit of the pre-rounded value");
    check(fromP < halfUnit || text > p, "a half goes away from zero");
    const int pExponent = valueExponent >= 0 ? valueExponent - 17 : -17;
    check(distance(text, value) <= halfUnit + Decimal::halfUnit(pExponent), "within the exact bound of the value");
}

// In the "C" locale, as the target never sets another.
void checkReadsBack(std::string_view body, long double v)
{
    const std::string copy(body);
    char* end = nullptr;
    const long double back = std::strtold(copy.c_str(), &end);
    check(end == copy.c_str() + copy.size(), "reads back whole");
    check(std::signbit(back) == std::signbit(v) || back == 0, "reads back with its sign");
}

void checkFixed(std::string_view body, long double v, int decimals)
{
    const bool negative = std::signbit(v);
    check(body.starts_with('-') == negative, "a minus exactly for a set sign bit");
    std::string_view digits = body.substr(negative ? 1 : 0);
    const auto point = digits.find('.');
    const std::string_view integer = digits.substr(0, point);
    check(allDigits(integer) && (integer.size() == 1 || integer.front() != '0'),
          "an integer part without leading zeros");
    if (decimals == 0)
        check(point == std::string_view::npos, "no point without decimals");
    else
        check(point != std::string_view::npos && digits.size() - point - 1 == static_cast<std::size_t>(decimals) &&
                  allDigits(digits.substr(point + 1)),
              "exactly the decimals asked for");
    checkReadsBack(body, v);

    const long double magnitude = std::fabs(v);
    int exponent = 0;
    const Decimal p = preRounded(magnitude, exponent);
    // Below 2^-70 the pre-rounded value is 0, so the text must read 0, which is
    // within the bound of any such value: spare the exact expansion, thousands of
    // digits long for the smallest.
    const Decimal value = magnitude < 0x1p-70L ? Decimal::parse("0") : Decimal::exact(magnitude);
    checkRounding(Decimal::parse(digits), value, -decimals, p, magnitude >= 1.0L ? value.leadingExponent() : -1);
}

void checkExponential(std::string_view body, long double v, int width)
{
    const auto significant = static_cast<std::size_t>(std::clamp(width - 8, 2, 18));
    const bool negative = std::signbit(v);
    check(body.starts_with('-') == negative, "a minus exactly for a set sign bit");
    const std::string_view number = body.substr(negative ? 1 : 0);
    check(number.size() == significant + 7 && number[0] >= '1' && number[0] <= '9' && number[1] == '.' &&
              allDigits(number.substr(2, significant - 1)) && number[significant + 1] == 'E' &&
              number[significant + 2] == '+' && allDigits(number.substr(significant + 3)),
          "d.ddE+dddd with width - 8 digits, 2 to 18");
    checkReadsBack(body, v);

    const long double magnitude = std::fabs(v);
    int exponent = 0;
    const Decimal p = preRounded(magnitude, exponent);
    const std::string digits = std::string(number.substr(0, 1)) + std::string(number.substr(2, significant - 1));
    const int textExponent = std::atoi(std::string(number.substr(significant + 3)).c_str());
    const auto unitExponent = exponent - static_cast<int>(significant) + 1;
    const Decimal text = Decimal::parse(digits).shifted(textExponent - static_cast<int>(significant) + 1);
    const Decimal value = Decimal::exact(magnitude);
    checkRounding(text, value, unitExponent, p, value.leadingExponent());
}

void checkFixedText(long double raw, long double v, int width, int decimals)
{
    const std::string text = voltaro::fixedText(raw, width, decimals);
    check(text.size() >= static_cast<std::size_t>(width), "never shorter than its width");
    check(text == voltaro::fixedText(v, width, decimals), "an odd pattern reads as the unit reads it");
    const std::string_view body = withoutBlanks(text);
    const bool exponential = std::isfinite(v) && std::fabs(v) >= exponentialFrom;
    // The exponential form of a positive value starts with a blank of its own.
    const std::size_t ownBlank = exponential && !std::signbit(v) ? 1 : 0;
    check(text.size() == std::max(static_cast<std::size_t>(width), body.size() + ownBlank),
          "blanks only up to the width");
    if (std::isnan(v))
        check(body == "Nan", "Nan");
    else if (std::isinf(v))
        check(body == (v > 0 ? "+Inf" : "-Inf"), "+Inf or -Inf");
    else if (exponential)
        checkExponential(body, v, width);
    else
        checkFixed(body, v, decimals);
}

// The 6-byte real nearest to v with halves away from zero, found by scaling
// the significand to 40 integer bits.
long double narrowedByScaling(long double v)
{
    const long double magnitude = std::fabs(v);
    const int exponent = std::ilogb(magnitude);
    const long double scaled = std::scalbn(magnitude, 39 - exponent);  // in [2^39, 2^40)
    long double whole = std::floor(scaled);
    if (scaled - whole >= 0.5L)
        whole += 1;
    const long double rounded = std::scalbn(whole, exponent - 39);
    return std::signbit(v) ? -rounded : rounded;
}

void checkFormatReal(long double raw, long double v, int width, int decimals)
{
    const bool overflows = !std::isfinite(v) || std::fabs(v) >= 0x1p127L - 0x1p86L;
    try {
        const std::string text = voltaro::formatReal(raw, width, decimals);
        check(!overflows, "overflows from 2^127 - 2^86 on");
        long double expected = 0.0L;
        if (v != 0 && std::fabs(v) >= 0x1p-128L - 0x1p-169L)
            expected = narrowedByScaling(v);
        const long double widened = voltaro::Real48::narrow(raw).widen();
        check(widened == expected && std::signbit(widened) == std::signbit(expected),
              "narrowed to 40 bits, halves away, below 2^-128 to +0");
        check(text == voltaro::fixedText(widened, width, decimals), "fixedText of the widened value");
    } catch (const voltaro::Error& error) {
        check(overflows, "no overflow below 2^127 - 2^86");
        check(error.kind() == voltaro::ErrorKind::Overflow && error.message() == "Floating point overflow",
              "the overflow fault");
    }
}

}  // namespace

// Bytes 0-9: the 80-bit pattern, little-endian; byte 10: width mod 41; byte
// 11: decimals mod 21; byte 12, lowest bit: read bytes 0-7 as a double instead,
// as most numbers come to be written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t input[13] = {};
    std::memcpy(input, data, std::min(size, sizeof input));

    long double raw = 0.0L;
    if (input[12] & 1) {
        double d = 0.0;
        std::memcpy(&d, input, sizeof d);
        raw = d;
    } else {
        static_assert(sizeof raw >= 10);
        std::memcpy(&raw, input, 10);
    }
    const int width = input[10] % 41;
    const int decimals = input[11] % 21;
    const long double v = canonical(raw);

    checkFixedText(raw, v, width, decimals);
    checkFormatReal(raw, v, width, decimals);
    return 0;
}
