#pragma once

#include <string_view>

#include "core/calculator.h"

namespace voltaro {

// One computed point of a curve: a value of the varied field and what the
// quantity is there.
struct CurvePoint {
    double at;
    long double value;
};

// Whether `quantity` leaps from `from` to `to`, two neighbouring points of a
// curve over `field` (the other fields keeping `inputs`), rather than passing
// every value between, as where a cup's two diameters are equal; a line drawn
// between them would show values the calculation never gives. Found as the
// solver finds a jump: refining the crossing of the value halfway.
bool jumpsBetween(const Calculator& calculator, const Inputs& inputs, std::string_view field, std::string_view quantity,
                  CurvePoint from, CurvePoint to);

}  // namespace voltaro
