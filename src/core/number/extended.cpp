/*
 * Does each arithmetic step in long double and throws where it would give a NaN or overflow. The
 * binary arithmetic operators and exp pass their result through one shared check, while division
 * and the functions first test for operands that need a fault of their own. Comparisons and
 * negation are unchecked, and Stored tests a value as it narrows it to double.
 */
#include "core/number/extended.h"

#include <cmath>

#include "core/errors.h"

namespace voltaro {
namespace {

[[noreturn]] void fault(ErrorKind kind)
{
    throw Error::fault(kind);
}

// The result of an operation on finite or infinite operands: NaN means the
// operation was invalid, an infinity from finite operands means it overflowed.
Extended checked(long double result, Extended a, Extended b)
{
    if (std::isnan(result))
        fault(ErrorKind::InvalidOperation);
    if (std::isinf(result) && std::isfinite(a.value()) && std::isfinite(b.value()))
        fault(ErrorKind::Overflow);
    return result;
}

}  // namespace

Extended operator+(Extended a, Extended b)
{
    return checked(a.value() + b.value(), a, b);
}

Extended operator-(Extended a, Extended b)
{
    return checked(a.value() - b.value(), a, b);
}

Extended operator*(Extended a, Extended b)
{
    return checked(a.value() * b.value(), a, b);
}

Extended operator/(Extended a, Extended b)
{
    // 0 / 0 is invalid, 1 / 0 a division by zero. Left to the shared check, 1 / 0 would be an
    // infinity from finite operands and so count as an overflow.
    if (b.value() == 0.0L) {
        if (a.value() == 0.0L || std::isnan(a.value()))
            fault(ErrorKind::InvalidOperation);
        fault(ErrorKind::DivisionByZero);
    }
    return checked(a.value() / b.value(), a, b);
}

Extended operator-(Extended a)
{
    return -a.value();
}

bool operator==(Extended a, Extended b)
{
    return a.value() == b.value();
}

std::partial_ordering operator<=>(Extended a, Extended b)
{
    return a.value() <=> b.value();
}

Extended sqrt(Extended x)
{
    if (std::isnan(x.value()) || x.value() < 0.0L)
        fault(ErrorKind::InvalidOperation);
    return std::sqrt(x.value());
}

Extended ln(Extended x)
{
    if (std::isnan(x.value()) || x.value() < 0.0L)
        fault(ErrorKind::InvalidOperation);
    if (x.value() == 0.0L)
        fault(ErrorKind::DivisionByZero);
    return std::log(x.value());
}

Extended exp(Extended x)
{
    if (std::isnan(x.value()))
        fault(ErrorKind::InvalidOperation);
    // x fills both operand places, so exp(12000) is an overflow, while an infinite x gives
    // infinity or 0 without a fault.
    return checked(std::exp(x.value()), x, x);
}

Extended sin(Extended x)
{
    constexpr long double unreduced = 9223372036854775808.0L;  // 2^63
    if (!std::isfinite(x.value()))
        fault(ErrorKind::InvalidOperation);
    if (std::fabs(x.value()) >= unreduced)
        return 0.0L;
    return std::sin(x.value());
}

Extended cos(Extended x)
{
    if (!std::isfinite(x.value()))
        fault(ErrorKind::InvalidOperation);
    return std::cos(x.value());
}

Stored::Stored(Extended value) : value_(static_cast<double>(value.value()))
{
    if (std::isnan(value.value()))
        fault(ErrorKind::InvalidOperation);
    // 1e400 is finite as an Extended but infinite as a double, so the test is on the narrowed
    // value.
    if (std::isinf(value_))
        fault(ErrorKind::Overflow);
}

}  // namespace voltaro
