#pragma once

#include <span>
#include <string>
#include <string_view>

namespace voltaro {

// What a material gives a calculator's box.
enum class MaterialProperty {
    relativePermittivity,
    dielectricStrength,  // kV/mm
};

// A dielectric of the material list with its published short-time values on
// thin samples. Where the sources give a range, low and high differ; the boxes
// get the low end.
struct DielectricMaterial {
    std::string_view name;   // "polyethylene", as material=NAME takes it
    std::string_view label;  // "Polyethylene", as the window lists it
    std::string_view permittivityLow;
    std::string_view permittivityHigh;
    std::string_view strengthLow;   // kV/mm
    std::string_view strengthHigh;  // kV/mm
    std::string_view source;

    // The text a box of `property` gets: the low end of its range.
    std::string_view text(MaterialProperty property) const;
    // "Mica: εr 5.4–8.7, 39 kV/mm".
    std::string description() const;
};

// Every material of the list, in the order the window lists them.
std::span<const DielectricMaterial> dielectricMaterials();
const DielectricMaterial* findDielectricMaterial(std::string_view name);

}  // namespace voltaro
