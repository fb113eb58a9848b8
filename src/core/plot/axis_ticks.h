#pragma once

#include <string>
#include <vector>

namespace voltaro {

// A labelled mark on a chart's axis.
struct AxisTick {
    double value;
    std::string text;  // the shortest that reads back as `value`: "0.3", "1.2e-11"
};

// The marks of an axis shown over `low`..`high`: every multiple of one step,
// 1, 2 or 5 × 10ⁿ, the smallest that splits the range into at most
// `mostIntervals`, each the double nearest that decimal. None for a range that
// is empty, not finite, or narrower than the doubles there can mark.
std::vector<AxisTick> axisTicks(double low, double high, int mostIntervals);

}  // namespace voltaro
