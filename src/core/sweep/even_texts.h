#pragma once

#include <string>
#include <vector>

namespace voltaro {

// `points` values evenly spaced from `from` to `to`, both included, each as
// the shortest text that the field rule reads back to the same double; of
// those, every `step`-th and the last, so that a larger step gives a subset of
// the same texts. `points` is at least 2.
std::vector<std::string> evenTexts(double from, double to, int points, int step = 1);

}  // namespace voltaro
