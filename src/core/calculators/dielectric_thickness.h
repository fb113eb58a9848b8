#pragma once

#include "core/calculator.h"

namespace voltaro {

// Dielectric rating, the other way round: the wall thickness whose working
// voltage is a voltage, solved from the rating's own calculation. An empty
// line, the thickness found, then that thickness's rating lines.
extern const Calculator dielectricThickness;

}  // namespace voltaro
