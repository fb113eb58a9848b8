/*
 * Finds the known name nearest to a mistyped one. closestName() measures each candidate with
 * editDistance(), which compares letters through folded() so that case costs nothing, and drops
 * the winner if it is too far off to be a likely slip.
 */
#include "cli/closest_name.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace voltaro {
namespace {

char folded(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance, one row at a time.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    // Row 0: making the first j letters of `b` from nothing takes j additions.
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t changed = diagonal + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, changed});
            // The old row[j], just overwritten, is the diagonal neighbour of the next column.
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string_view> closestName(std::string_view given, std::span<const std::string_view> names)
{
    std::optional<std::string_view> closest;
    // Has no meaning until `closest` is set.
    std::size_t best = 0;
    for (const std::string_view name : names) {
        const std::size_t distance = editDistance(given, name);
        if (!closest || distance < best) {
            closest = name;
            best = distance;
        }
    }
    // Two slips, or a third of the name, whichever allows more.
    if (closest && best > std::max<std::size_t>(2, closest->size() / 3))
        return std::nullopt;
    return closest;
}

}  // namespace voltaro
