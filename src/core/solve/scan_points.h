#pragma once

#include <vector>

namespace voltaro {

// `points` field values from `from` up to `to` (from < to, points >= 2), both
// included: evenly spaced on a logarithmic scale when both are positive and
// `to` is more than 100 times `from`, evenly spaced otherwise.
std::vector<double> scanPoints(double from, double to, int points);

}  // namespace voltaro
