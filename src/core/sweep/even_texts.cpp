/*
 * Computes evenly spaced doubles from their index in the full set of points, not by adding up
 * steps, so a coarser selection repeats exactly the texts of the finer one.
 */
#include "core/sweep/even_texts.h"

#include <array>
#include <charconv>

namespace voltaro {

std::vector<std::string> evenTexts(double from, double to, int points, int step)
{
    std::vector<std::string> texts;
    // 11 points at step 3 give 9 / 3 + 2 = 5 texts: indexes 0, 3, 6, 9 and 10.
    texts.reserve(static_cast<std::size_t>((points - 2) / step + 2));
    const long double last = points - 1;
    const auto text = [&](int index) {
        // The last point is `to` itself, whatever the rounding of the steps.
        const double value =
            index == points - 1 ? to : static_cast<double>(from + (to - static_cast<long double>(from)) * index / last);
        std::array<char, 32> digits;
        return std::string(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
    };
    // Stops short of the last index, which is added once below even when a step would land on it.
    for (int i = 0; i < points - 1; i += step)
        texts.push_back(text(i));
    texts.push_back(text(points - 1));
    return texts;
}

}  // namespace voltaro
