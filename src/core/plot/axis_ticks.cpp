#include "core/plot/axis_ticks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace voltaro {
namespace {

// Beyond this a multiple's count no longer fits a double exactly.
constexpr long double mostMultiple = 1e15L;

std::string shortest(double value)
{
    std::array<char, 32> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

// The double nearest `digits` × 10^`exponent`, read as the decimal it is, so
// that 3 × 10⁻¹ is the 0.3 a reader types.
double decimal(long long digits, int exponent)
{
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::vector<AxisTick> axisTicks(double low, double high, int mostIntervals)
{
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high) || mostIntervals < 1)
        return {};
    const long double rough = (static_cast<long double>(high) - low) / mostIntervals;
    int exponent = static_cast<int>(std::floor(std::log10(rough)));
    long long mantissa = 1;
    for (const long long nice : {1LL, 2LL, 5LL, 10LL}) {
        mantissa = nice;
        if (nice * std::pow(10.0L, exponent) >= rough)
            break;
    }
    if (mantissa == 10) {
        mantissa = 1;
        ++exponent;
    }
    // In steps; a power of ten is exact in long double up to 10²⁷, past any axis drawn.
    const auto inSteps = [&](double value) {
        const long double scaled =
            exponent < 0 ? value * std::pow(10.0L, -exponent) : value / std::pow(10.0L, exponent);
        return scaled / mantissa;
    };
    const long double first = std::ceil(inSteps(low));
    const long double last = std::floor(inSteps(high));
    if (std::abs(first) > mostMultiple || std::abs(last) > mostMultiple || last - first > mostIntervals)
        return {};
    std::vector<AxisTick> ticks;
    for (auto k = static_cast<long long>(first); k <= static_cast<long long>(last); ++k) {
        const double value = decimal(k * mantissa, exponent);
        ticks.push_back({value, shortest(value)});
    }
    return ticks;
}

}  // namespace voltaro
