#include "core/sweep/even_texts.h"

#include <array>
#include <charconv>

namespace voltaro {

std::vector<std::string> evenTexts(double from, double to, int points)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(points));
    const long double last = points - 1;
    for (int i = 0; i < points; ++i) {
        // The last point is `to` itself, whatever the rounding of the steps.
        const double value = i == points - 1 ? to : static_cast<double>(from + (to - static_cast<long double>(from)) * i / last);
        std::array<char, 32> text;
        texts.emplace_back(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
    }
    return texts;
}

}  // namespace voltaro
