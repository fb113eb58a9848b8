#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/number/extended.h"

namespace voltaro {

// The 6-byte real: byte 0 the exponent (bias 129, 0 means zero), bytes 1-5 a
// 39-bit fraction with the sign in the top bit; 40 significant bits, magnitudes
// 2^-128 to (2 - 2^-39) * 2^126, no infinity, NaN or negative zero.
class Real48 {
public:
    // Rounds the significand to 40 bits, halves away from zero. Magnitudes that
    // round below 2^-128 give +0; from 2^127 - 2^86 on, and for infinities and
    // NaN, throws the overflow fault.
    static Real48 narrow(Extended value);

    // Exact.
    long double widen() const;

    const std::array<std::uint8_t, 6>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, 6> bytes_{};
};

// fixedText of the value after it has passed through the 6-byte real.
std::string formatReal(Extended value, int width, int decimals);

}  // namespace voltaro
