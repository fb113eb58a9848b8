#pragma once

#include <vector>

namespace voltaro {

// `points` field values from `from` up to `to` (from < to, points >= 2), both
// included, ascending:
// - evenly spaced on a logarithmic scale when both have one sign and the
//   larger in size is more than 100 times the smaller;
// - when the range reaches zero or spans it and an end is a million or more in
//   size, 0 itself and, on each side of it, values evenly spaced on a
//   logarithmic scale from 1/M to the end (M the larger end in size), each
//   side with points in proportion to its decades;
// - evenly spaced otherwise.
std::vector<double> scanPoints(double from, double to, int points);

}  // namespace voltaro
