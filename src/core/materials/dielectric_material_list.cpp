// The material list: published short-time values on thin samples. Thicker walls
// and long service stand less, which is why the ratings divide by a safety factor.
#include "core/materials/dielectric_materials.h"

#include <array>

namespace voltaro {
namespace {

constexpr std::string_view callister =
    "W. D. Callister, Materials Science and Engineering: An Introduction, table of dielectric constants and "
    "strengths";
constexpr std::string_view crcShackelford =
    "J. F. Shackelford, W. Alexander, CRC Materials Science and Engineering Handbook, dielectric tables";
constexpr std::string_view dataSheets = "manufacturers' data sheets";

// name, label, εr low, εr high, kV/mm low, kV/mm high, source
constexpr std::array<DielectricMaterial, 10> list{{
    {"soda_lime_glass", "Soda-lime glass", "6.9", "6.9", "10", "10", callister},
    {"borosilicate_glass", "Borosilicate glass", "4.6", "4.6", "35", "35", crcShackelford},
    {"polyethylene", "Polyethylene", "2.3", "2.3", "18", "18", callister},
    {"ptfe", "PTFE", "2.1", "2.1", "16", "16", callister},
    {"polystyrene", "Polystyrene", "2.6", "2.6", "20", "20", callister},
    {"acrylic", "Acrylic (PMMA), low frequency", "3.0", "3.0", "18", "18", crcShackelford},
    {"polycarbonate", "Polycarbonate", "3.17", "3.17", "15", "15", dataSheets},
    {"mica", "Mica", "5.4", "8.7", "39", "39", callister},
    {"fr4", "FR-4 epoxy glass, through the sheet", "4.4", "4.4", "29", "29", dataSheets},
    {"air", "Air", "1.0006", "1.0006", "3", "3", crcShackelford},
}};

}  // namespace

std::span<const DielectricMaterial> dielectricMaterials()
{
    return list;
}

}  // namespace voltaro
