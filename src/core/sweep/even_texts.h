#pragma once

#include <string>
#include <vector>

namespace voltaro {

// `points` values evenly spaced from `from` to `to`, both included, each as
// the shortest text that the field rule reads back to the same double.
// `points` is at least 2.
std::vector<std::string> evenTexts(double from, double to, int points);

// The value at `index` of evenTexts(from, to, points), made alone.
std::string evenText(double from, double to, int points, int index);

}  // namespace voltaro
