#include "core/solve/scan_points.h"

#include <algorithm>
#include <cmath>

namespace voltaro {
namespace {

// From a size on towards zero, each step logarithmic, a range spanning zero
// reaches this far below 1 as it reaches above it.
constexpr long double manyDecades = 1e6L;

// `count` values from `near` to `far` (both of one sign, both included), evenly
// spaced on a logarithmic scale.
void logarithmic(std::vector<double>& values, double near, double far, int count)
{
    const long double logNear = std::log(std::fabs(static_cast<long double>(near)));
    const long double logRatio = std::log(far / static_cast<long double>(near));
    const long double sign = near < 0 ? -1 : 1;
    const long double last = count - 1;
    for (int i = 0; i < count; ++i)
        values.push_back(i == 0           ? near
                         : i == count - 1 ? far
                                          : static_cast<double>(sign * std::exp(logNear + logRatio * i / last)));
}

}  // namespace

std::vector<double> scanPoints(double from, double to, int points)
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(points));
    const long double largest =
        std::max(std::fabs(static_cast<long double>(from)), std::fabs(static_cast<long double>(to)));
    const bool oneSign = (from > 0 && to > 0) || (from < 0 && to < 0);
    if (oneSign && std::max(from / static_cast<long double>(to), to / static_cast<long double>(from)) > 100) {
        logarithmic(values, from, to, points);
    } else if (!oneSign && largest >= manyDecades && points >= 5) {
        // Each side from ±1/M out to its end; its share of the points as of the decades.
        const double smallest = static_cast<double>(1 / largest);
        const long double below = from < -smallest ? std::log(-from * largest) : 0;
        const long double above = to > smallest ? std::log(to * largest) : 0;
        // A side no further out than 1/M is its end alone.
        int belowCount = from < 0 ? 1 : 0;
        int aboveCount = to > 0 ? 1 : 0;
        const int shared = points - 1 - belowCount - aboveCount;
        if (below > 0 && above > 0) {
            const int share = static_cast<int>(std::lround(shared * below / (below + above)));
            belowCount += std::clamp(share, 1, shared - 1);
            aboveCount = points - 1 - belowCount;
        } else if (below > 0) {
            belowCount = points - 1 - aboveCount;
        } else {
            aboveCount = points - 1 - belowCount;
        }
        if (belowCount > 1) {
            logarithmic(values, -smallest, from, belowCount);
            std::reverse(values.begin(), values.end());
        } else if (belowCount == 1) {
            values.push_back(from);
        }
        values.push_back(0);
        if (aboveCount > 1)
            logarithmic(values, smallest, to, aboveCount);
        else if (aboveCount == 1)
            values.push_back(to);
    } else {
        const long double last = points - 1;
        for (int i = 0; i < points; ++i)
            values.push_back(static_cast<double>(from + (to - static_cast<long double>(from)) * i / last));
    }
    // The ends are the range's own, whatever the rounding of the steps.
    values.front() = from;
    values.back() = to;
    return values;
}

}  // namespace voltaro
