/*
 * Reads FROM:TO:STEP as decimal integers scaled by a power of ten and gives its values back as
 * text. The constructor parses the three parts, brings them to one shared exponent and counts the
 * steps; text() then needs just one multiplication and one addition on integers. No value passes
 * through floating point, so none depends on the ones before it. Input that does not fit the
 * integer width is refused rather than rounded.
 */
#include "core/sweep/decimal_range.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/errors.h"

namespace voltaro {
namespace {

// Mantissas stay below this, so that a difference of two still fits.
constexpr __int128 mantissaLimit = static_cast<__int128>(10'000'000'000'000'000'000ULL) * 1'000'000'000'000'000'000LL;
// Bounds the written exponent so that adding it to an int, digit by digit or as a whole, cannot
// overflow.
constexpr int exponentLimit = 100000;

// The value is mantissa·10^exponent, with the sign in the mantissa: "-12.5e3" is -125 and 2. An
// integer zero has no sign, hence the extra flag.
struct Decimal {
    __int128 mantissa;
    int exponent;
    bool negativeZero;  // "-0", which the field rule reads as the double -0
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-]digits[.digits][(e|E)[+-]digits], at least one mantissa digit; nullopt
// for anything else or for more digits than a range keeps.
std::optional<Decimal> parseDecimal(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    __int128 mantissa = 0;
    int exponent = 0;
    int digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // A second point fails this test and the digit test after it, ends the loop and is refused
        // below as leftover text.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c))
            break;
        ++digits;
        // Leading zeros use up none of the mantissa's room, but those after the point still move
        // the exponent: "0.05" gives mantissa 5 and exponent -2.
        if (mantissa == 0 && c == '0') {
            exponent -= point ? 1 : 0;
            continue;
        }
        mantissa = mantissa * 10 + (c - '0');
        // The mantissa was below 10^37 before this digit, so it is below 10^38 now and still fits
        // 128 bits when it is tested.
        if (mantissa >= mantissaLimit)
            return std::nullopt;
        exponent -= point ? 1 : 0;
    }
    if (digits == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        // An exponent mark needs digits after it: "1e" and "1e+" end here, and "1ex" fails at the
        // check for leftover text.
        if (at == text.size())
            return std::nullopt;
        int written = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            written = written * 10 + (text[at] - '0');
            if (written > exponentLimit)
                return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size())
        return std::nullopt;
    // Zero gets exponent 0 however it was written, so that "0.000" does not force a finer shared
    // exponent on the other parts.
    return Decimal{negative ? -mantissa : mantissa, mantissa == 0 ? 0 : exponent, negative && mantissa == 0};
}

// `d` as a mantissa on the smaller `exponent`; nullopt when it does not fit.
std::optional<__int128> onExponent(Decimal d, int exponent)
{
    // `exponent` must not be above the decimal's own, or the mantissa would come back unscaled.
    // 12·10^1 on exponent -1 goes 12, 120, 1200.
    __int128 m = d.mantissa;
    for (int e = d.exponent; e > exponent; --e) {
        m *= 10;
        if (m >= mantissaLimit || m <= -mantissaLimit)
            return std::nullopt;
    }
    return m;
}

// Takes a magnitude of zero or more; the caller removes the sign first.
std::string digitsOf(__int128 magnitude)
{
    // Most values fit 64 bits, whose division is many times faster.
    if (magnitude <= std::numeric_limits<std::uint64_t>::max())
        return std::to_string(static_cast<std::uint64_t>(magnitude));
    std::string digits;
    do {
        // Digits come lowest first and are turned round after the loop.
        digits += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

DecimalRange::DecimalRange(std::string_view rangeText, std::string_view argument)
{
    std::string quoted = "'";
    quoted += argument;
    quoted += "': ";
    const auto first = rangeText.find(':');
    // Exactly two colons are wanted; without a first one the search for the second is skipped.
    const auto second = first == std::string_view::npos ? first : rangeText.find(':', first + 1);
    if (second == std::string_view::npos || rangeText.find(':', second + 1) != std::string_view::npos)
        throw Error(ErrorKind::SweepCannotStart, quoted + "a range is FROM:TO:STEP");
    const auto from = parseDecimal(rangeText.substr(0, first));
    const auto to = parseDecimal(rangeText.substr(first + 1, second - first - 1));
    const auto step = parseDecimal(rangeText.substr(second + 1));
    if (!from)
        throw Error(ErrorKind::SweepCannotStart, quoted + "FROM is not a number");
    if (!to)
        throw Error(ErrorKind::SweepCannotStart, quoted + "TO is not a number");
    if (!step)
        throw Error(ErrorKind::SweepCannotStart, quoted + "STEP is not a number");

    if (step->mantissa == 0)
        throw Error(ErrorKind::SweepCannotStart, quoted + "STEP is 0");
    negativeZeroFrom_ = from->negativeZero;
    // FROM is TO: that one value, however many digits STEP has.
    exponent_ = std::min(from->exponent, to->exponent);
    // STEP is left out of the exponent here, since a very fine one could make equal ends too long
    // to fit. "1" and "1.0" meet at exponent -1 as 10 and 10. If FROM does not fit, the general
    // path below reports it.
    const auto fromAlone = onExponent(*from, exponent_);
    if (fromAlone && fromAlone == onExponent(*to, exponent_)) {
        from_ = *fromAlone;
        step_ = 0;
        count_ = 1;
        return;
    }

    // For 0.1:1:0.1 the exponent is -1 and the parts become 1, 10 and 1: a span of 9, so 9 steps
    // and 10 values.
    exponent_ = std::min({from->exponent, to->exponent, step->exponent});
    const auto fromMantissa = onExponent(*from, exponent_);
    const auto toMantissa = onExponent(*to, exponent_);
    const auto stepMantissa = onExponent(*step, exponent_);
    if (!fromMantissa || !toMantissa || !stepMantissa)
        throw Error(ErrorKind::SweepCannotStart,
                    quoted + "FROM, TO and STEP need more digits together than a range keeps");
    from_ = *fromMantissa;
    step_ = *stepMantissa;
    // Both mantissas are below 10^37 in magnitude, so the difference fits.
    const __int128 span = *toMantissa - from_;
    if ((span > 0 && step_ < 0) || (span < 0 && step_ > 0))
        throw Error(ErrorKind::SweepCannotStart, quoted + "STEP leads away from TO");
    // The division drops the remainder, so a TO that no step hits is not a value: 0:1:0.3 becomes
    // 0, 10 and 3 and ends at 0.9. STEP is known not to be zero by now.
    const __int128 steps = span / step_;
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // A count beyond 64 bits stays at the maximum, where adding one would wrap round to 0.
    count_ = steps >= static_cast<__int128>(most) ? most : static_cast<std::uint64_t>(steps) + 1;
}

std::string DecimalRange::text(std::uint64_t i) const
{
    // `i` must be below size(); the product then stays within the span checked at construction.
    const __int128 value = from_ + static_cast<__int128>(i) * step_;
    std::string digits = digitsOf(value < 0 ? -value : value);
    const std::string sign = value < 0 ? "-" : "";
    // The sign of a "-0" belongs to the first value alone; a zero met on the way, as in -1:1:1, is
    // plain "0".
    if (value == 0)
        return i == 0 && negativeZeroFrom_ ? "-0" : "0";
    if (exponent_ > 0)
        return sign + digits + "e" + std::to_string(exponent_);
    const auto decimals = static_cast<std::size_t>(-exponent_);
    // Pads so that a digit is left before the point: "5" with two decimals becomes "005", which
    // splits into "0" and "05".
    if (digits.size() <= decimals)
        digits.insert(0, decimals - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace voltaro
