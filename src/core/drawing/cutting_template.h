#pragma once

#include "core/calculator.h"
#include "core/drawing/drawing.h"

namespace voltaro {

// Whether `calculator`'s results are shapes that a template draws.
bool hasCuttingTemplate(const Calculator& calculator);

// The cutting template of one calculation of `calculator` on `inputs`, drawn
// from the quantities that calculation reports; it appends no line anywhere.
// Throws the Error that stops the calculation, or ErrorKind::Undrawable.
Drawing cuttingTemplate(const Calculator& calculator, const Inputs& inputs);

}  // namespace voltaro
