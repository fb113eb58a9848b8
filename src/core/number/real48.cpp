#include "core/number/real48.h"

#include <cmath>

#include "core/errors.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr int bias = 129;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 39;

}  // namespace

Real48 Real48::narrow(Extended value)
{
    const long double v = value.value();
    if (!std::isfinite(v))
        throw Error::fault(ErrorKind::Overflow);

    Real48 real;
    if (v == 0.0L)
        return real;

    int exponent = 0;  // |v| = fraction × 2^exponent, fraction in [0.5, 1)
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));

    // Keep 40 of the 64 bits; a dropped half or more rounds the magnitude up.
    std::uint64_t kept = significand >> 24;
    if (significand & (std::uint64_t{1} << 23))
        ++kept;
    if (kept == hiddenBit << 1) {
        kept = hiddenBit;
        ++exponent;
    }

    const int biased = exponent + bias - 1;  // magnitude in [2^(biased-129), 2^(biased-128))
    if (biased <= 0)
        return real;
    if (biased > 255)
        throw Error::fault(ErrorKind::Overflow);

    const std::uint64_t bits = kept - hiddenBit;
    real.bytes_[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i)
        real.bytes_[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    if (std::signbit(v))
        real.bytes_[5] |= 0x80;
    return real;
}

long double Real48::widen() const
{
    if (bytes_[0] == 0)
        return 0.0L;
    std::uint64_t bits = 0;
    for (int i = 0; i < 5; ++i)
        bits |= std::uint64_t{bytes_[1 + i]} << (8 * i);
    bits &= hiddenBit - 1;
    const long double magnitude = std::ldexp(static_cast<long double>(hiddenBit | bits), bytes_[0] - bias - 39);
    return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

std::string FormatReal(Extended value, int width, int decimals)
{
    return FixedText(Real48::narrow(value).widen(), width, decimals);
}

}  // namespace voltaro
