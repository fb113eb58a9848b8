#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace voltaro {

// The name among `names` nearest to the mistyped `given` (fewest letters added,
// dropped or changed, letter case ignored), the first of equals; none when even the
// nearest is so far that suggesting it would only puzzle.
std::optional<std::string_view> closestName(std::string_view given, std::span<const std::string_view> names);

}  // namespace voltaro
