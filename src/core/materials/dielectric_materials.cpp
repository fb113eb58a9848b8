/*
 * Gives the texts of a material's figures and finds a material by name. The figures stay strings
 * throughout, so they show just as the list writes them.
 */
#include "core/materials/dielectric_materials.h"

#include <algorithm>

namespace voltaro {
namespace {

// "2.3", or "5.4–8.7" for a range.
std::string range(std::string_view low, std::string_view high)
{
    // Compared as text, not as numbers: "2.3" and "2.30" would show as a range.
    return low == high ? std::string(low) : std::string(low) + "–" + std::string(high);
}

}  // namespace

std::string_view DielectricMaterial::text(MaterialProperty property) const
{
    return property == MaterialProperty::relativePermittivity ? permittivityLow : strengthLow;
}

std::string DielectricMaterial::description() const
{
    return std::string(label) + ": εr " + range(permittivityLow, permittivityHigh) + ", " +
           range(strengthLow, strengthHigh) + " kV/mm";
}

const DielectricMaterial* findDielectricMaterial(std::string_view name)
{
    const auto all = dielectricMaterials();
    const auto found = std::ranges::find(all, name, &DielectricMaterial::name);
    // Points into the list itself, not at a copy; null when no name matches exactly.
    return found == all.end() ? nullptr : &*found;
}

}  // namespace voltaro
