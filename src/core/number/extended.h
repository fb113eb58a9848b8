#pragma once

#include <compare>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Voltaro computes in the 80-bit x87 extended type; this compiler's long double is not it");

namespace voltaro {

// A value in 80-bit extended precision. Every operation checks its operands and
// result and throws the matching floating-point fault (errors.h) instead of
// producing an infinity or a NaN, so a calculation stops at the step that faults.
class Extended {
public:
    constexpr Extended(long double value = 0.0L) : value_(value) {}
    constexpr long double value() const { return value_; }

private:
    long double value_;
};

Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);
Extended operator-(Extended a);
bool operator==(Extended a, Extended b);
std::partial_ordering operator<=>(Extended a, Extended b);

Extended sqrt(Extended x);
Extended ln(Extended x);
// e^x; a result beyond the extended range is an overflow, one below it 0.
Extended exp(Extended x);
Extended cos(Extended x);
// Arguments of magnitude 2^63 or more give 0, as the x87 unit leaves them unreduced.
Extended sin(Extended x);

// A value kept in a variable: rounded to a 64-bit double (to nearest, ties to
// even) when stored, with an overflow fault beyond the double range. It only
// ever takes part in arithmetic again as an Extended, so no formula can slip
// into double precision by accident.
class Stored {
public:
    explicit Stored(Extended value);
    operator Extended() const { return Extended(value_); }
    double value() const { return value_; }

private:
    double value_;
};

}  // namespace voltaro
