#include "core/number/field_value.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/quoted_text.h"

namespace voltaro {
namespace {

constexpr std::int64_t scaleLimit = 5120;                // |n| from which the value is 0 or overflows
constexpr std::int64_t exponentCap = 1'000'000'000'000;  // further exponent digits change nothing
constexpr int largestFinitePower = 4932;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 10^k in extended precision: exact up to 10^27, correctly rounded beyond.
long double powerOfTen(std::int64_t k)
{
    static const auto exact = [] {
        std::array<long double, 28> powers{};
        long double p = 1.0L;
        for (long double& power : powers) {
            power = p;
            p *= 10.0L;
        }
        return powers;
    }();
    if (k < static_cast<std::int64_t>(exact.size()))
        return exact[static_cast<std::size_t>(k)];
    return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
}

// accumulator × 10^n, or accumulator / 10^-n, for a nonzero accumulator: one rounding. Only a divisor
// beyond the extended range is split in two, so that small values stay right.
Extended scale(Extended accumulator, std::int64_t n)
{
    if (n > largestFinitePower)
        throw Error::fault(ErrorKind::Overflow);  // the accumulator is at least 1
    if (n >= 0)
        return accumulator * powerOfTen(n);
    if (-n <= largestFinitePower)
        return accumulator / powerOfTen(-n);
    return (accumulator / powerOfTen(-n - 4096)) / powerOfTen(4096);
}

// The mantissa digits as one integer, accumulator × 10 + digit with each step
// rounded to extended precision. Below 2^64 every step is exact in extended
// precision, so the digits are summed in a plain integer there: the same value,
// without a checked operation per digit.
class MantissaDigits {
public:
    void append(int digit)
    {
        constexpr std::uint64_t exactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
        if (!rounding_ && whole_ <= exactLimit) {
            whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
            return;
        }
        if (!rounding_) {
            rounded_ = static_cast<long double>(whole_);
            rounding_ = true;
        }
        rounded_ = rounded_ * 10 + digit;
    }

    Extended value() const { return rounding_ ? rounded_ : Extended(static_cast<long double>(whole_)); }

private:
    std::uint64_t whole_ = 0;
    bool rounding_ = false;  // past 2^64: further digits go through extended steps
    Extended rounded_;
};

[[noreturn]] void refuse(std::string_view text)
{
    throw Error(ErrorKind::MalformedNumber, malformedNumberMessage(text));
}

}  // namespace

std::string malformedNumberMessage(std::string_view text)
{
    return quotedText(text) + " is not a valid number";
}

Extended fieldValue(std::string_view text)
{
    std::size_t i = 0;
    const auto at = [&](auto accept) { return i < text.size() && accept(text[i]); };

    while (at([](char c) { return c == ' '; }))
        ++i;
    bool negative = false;
    if (at([](char c) { return c == '-' || c == '+'; }))
        negative = text[i++] == '-';

    MantissaDigits mantissa;
    std::int64_t decimalPlaces = 0;
    while (at(isDigit))
        mantissa.append(text[i++] - '0');
    if (at([](char c) { return c == '.'; })) {
        ++i;
        for (; at(isDigit); ++decimalPlaces)
            mantissa.append(text[i++] - '0');
    }
    const Extended accumulator = mantissa.value();

    std::int64_t exponent = 0;
    if (at([](char c) { return c == 'e' || c == 'E'; })) {
        ++i;
        bool negativeExponent = false;
        if (at([](char c) { return c == '-' || c == '+'; }))
            negativeExponent = text[i++] == '-';
        if (!at(isDigit))
            refuse(text);
        while (at(isDigit))
            exponent = std::min(exponent * 10 + (text[i++] - '0'), exponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }

    while (at([](char c) { return c == ' '; }))
        ++i;
    if (i != text.size())
        refuse(text);

    const std::int64_t n = exponent - decimalPlaces;
    Extended value = 0.0L;
    if (n >= scaleLimit)
        throw Error::fault(ErrorKind::Overflow);
    if (n > -scaleLimit && accumulator != 0.0L)
        value = scale(accumulator, n);
    return negative ? -value : value;
}

}  // namespace voltaro
