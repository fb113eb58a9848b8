#pragma once

#include <string>

#include "core/field/field_map.h"

namespace voltaro {

// A field map as CSV for other tools: a header "r [cm],z [cm],potential [kV],
// field [kV/cm]", then one record a point, row by row from the lowest z, each
// from the axis out; every number the shortest text that reads back to it.
std::string fieldMapCsv(const field::FieldMap& map);

}  // namespace voltaro
