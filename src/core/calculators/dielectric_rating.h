#pragma once

#include <vector>

#include "core/calculator.h"

namespace voltaro {

// The voltage a dielectric wall stands: puncture and working voltage, the charge
// and energy of a capacitance at the working voltage, and the bare margin its
// plates' edges need. Eight lines.
extern const Calculator dielectricRating;

// Its boxes, quantities, cases and material fills, for the calculator that
// answers it the other way round (functions, as the terminal's).
std::vector<FieldInfo> dielectricRatingFields();
std::vector<QuantityInfo> dielectricRatingQuantities();
std::vector<CaseInfo> dielectricRatingCases();
std::vector<MaterialFill> dielectricRatingMaterialFills();

}  // namespace voltaro
