/*
 * Turns identifiers and edit-box labels into words for display, by replacing underscores, changing
 * the case of the first letter and dropping or adding a unit in parentheses.
 */
#include "core/spoken_name.h"

#include <algorithm>

namespace voltaro {

std::string spokenName(std::string_view name)
{
    std::string spoken(name);
    std::ranges::replace(spoken, '_', ' ');
    // Only ASCII a to z is raised; a name that starts with a digit or another character stays as
    // it is.
    if (!spoken.empty() && spoken.front() >= 'a' && spoken.front() <= 'z')
        spoken.front() = static_cast<char>(spoken.front() - 'a' + 'A');
    return spoken;
}

std::string spokenPhrase(std::string_view name)
{
    std::string spoken(name);
    std::ranges::replace(spoken, '_', ' ');
    return spoken;
}

std::string labelPhrase(std::string_view label)
{
    if (label.ends_with(')')) {
        // The last " (" is taken, so "Gap (inner) (cm)" loses just its unit.
        const std::size_t open = label.rfind(" (");
        if (open != std::string_view::npos)
            label = label.substr(0, open);
    }
    std::string phrase(label);
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    // The second character tells a word from an abbreviation: "Sphere" and "A gap" are lowered,
    // "RMS" and a lone "R" are not.
    if (phrase.size() > 1 && phrase[0] >= 'A' && phrase[0] <= 'Z' && (isLower(phrase[1]) || phrase[1] == ' '))
        phrase[0] = static_cast<char>(phrase[0] - 'A' + 'a');
    return phrase;
}

std::string spokenNameWithUnit(std::string_view name, std::string_view unit)
{
    return unit.empty() ? spokenName(name) : spokenName(name) + " (" + std::string(unit) + ")";
}

}  // namespace voltaro
