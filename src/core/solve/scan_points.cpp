#include "core/solve/scan_points.h"

#include <cmath>

namespace voltaro {

std::vector<double> scanPoints(double from, double to, int points)
{
    std::vector<double> values(static_cast<std::size_t>(points));
    const long double last = points - 1;
    const bool logarithmic = from > 0 && to / static_cast<long double>(from) > 100;
    const long double logFrom = std::log(static_cast<long double>(from));
    const long double logRatio = logarithmic ? std::log(to / static_cast<long double>(from)) : 0;
    for (int i = 0; i < points; ++i)
        values[static_cast<std::size_t>(i)] =
            logarithmic ? static_cast<double>(std::exp(logFrom + logRatio * i / last))
                        : static_cast<double>(from + (to - static_cast<long double>(from)) * i / last);
    // The ends are the range's own, whatever the rounding of the steps.
    values.front() = from;
    values.back() = to;
    return values;
}

}  // namespace voltaro
