#pragma once

#include "core/number/extended.h"

namespace voltaro {

// The voltage across a gap of `separation` between two equal balls of
// `radius`, or a ball and a plane, at which the field at the ball's surface is
// `field`: V = 4·E·d / (√(k² + 8) + k), k = d/R + 1 for two balls and
// 2·d/R + 1 for a ball and a plane. In the unit of `field` times that of the
// lengths.
Extended fieldUtilisationVoltage(Extended field, Extended radius, Extended separation, bool ballPlane);

}  // namespace voltaro
