#pragma once

#include "core/calculator.h"

namespace voltaro {

// Leyden jar with a conical cup: plate diameters, the flat shape each plate is
// cut from, plate areas and the capacitance as two plates and as two cylinders.
// Thirteen, seventeen or twenty-one lines.
extern const Calculator leydenJar;

}  // namespace voltaro
