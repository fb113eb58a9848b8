#include "core/number/real48.h"

#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr int bias = 129;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 39;

// The extended type's own fields: a 64-bit significand with its leading bit
// explicit, and 15 exponent bits (bias 16383) under the sign. Read and written
// directly: the C library's frexp and ldexp on it cost more than the rest of
// the narrowing.
constexpr int extendedBias = 16383;

struct ExtendedFields {
    std::uint64_t significand;
    int exponent;  // unbiased: the value is significand × 2^(exponent - 63)
    bool negative;
    bool normal;  // false for zero and denormals
};

ExtendedFields fieldsOf(long double v)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + sizeof significand,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    return {significand, biased - extendedBias, (signAndExponent & 0x8000) != 0, biased != 0};
}

long double fromFields(std::uint64_t significand, int exponent, bool negative)
{
    long double v = 0.0L;
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + extendedBias));
    std::memcpy(&v, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return v;
}

}  // namespace

Real48 Real48::narrow(Extended value)
{
    const long double v = value.value();
    if (!std::isfinite(v))
        throw Error::fault(ErrorKind::Overflow);

    Real48 real;
    const ExtendedFields fields = fieldsOf(v);
    if (!fields.normal)
        return real;  // zero, or a denormal far below 2^-128

    // Keep 40 of the 64 bits; a dropped half or more rounds the magnitude up.
    int exponent = fields.exponent;
    std::uint64_t kept = fields.significand >> 24;
    if (fields.significand & (std::uint64_t{1} << 23))
        ++kept;
    if (kept == hiddenBit << 1) {
        kept = hiddenBit;
        ++exponent;
    }

    const int biased = exponent + bias;  // magnitude in [2^(biased-129), 2^(biased-128))
    if (biased <= 0)
        return real;
    if (biased > 255)
        throw Error::fault(ErrorKind::Overflow);

    const std::uint64_t bits = kept - hiddenBit;
    real.bytes_[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i)
        real.bytes_[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    if (fields.negative)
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
    return fromFields((hiddenBit | bits) << 24, bytes_[0] - bias, (bytes_[5] & 0x80) != 0);
}

std::string formatReal(Extended value, int width, int decimals)
{
    return fixedText(Real48::narrow(value).widen(), width, decimals);
}

}  // namespace voltaro
