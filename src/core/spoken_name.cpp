#include "core/spoken_name.h"

#include <algorithm>

namespace voltaro {

std::string spokenName(std::string_view name)
{
    std::string spoken(name);
    std::ranges::replace(spoken, '_', ' ');
    if (!spoken.empty() && spoken.front() >= 'a' && spoken.front() <= 'z')
        spoken.front() = static_cast<char>(spoken.front() - 'a' + 'A');
    return spoken;
}

std::string spokenNameWithUnit(std::string_view name, std::string_view unit)
{
    return unit.empty() ? spokenName(name) : spokenName(name) + " (" + std::string(unit) + ")";
}

}  // namespace voltaro
