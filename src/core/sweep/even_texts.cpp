#include "core/sweep/even_texts.h"

#include <array>
#include <charconv>

namespace voltaro {

std::vector<std::string> evenTexts(double from, double to, int points)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        texts.push_back(evenText(from, to, points, i));
    return texts;
}

std::string evenText(double from, double to, int points, int index)
{
    // The last point is `to` itself, whatever the rounding of the steps.
    const long double last = points - 1;
    const double value =
        index == points - 1 ? to : static_cast<double>(from + (to - static_cast<long double>(from)) * index / last);
    std::array<char, 32> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

}  // namespace voltaro
