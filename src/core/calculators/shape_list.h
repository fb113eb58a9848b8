#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/field/electrode.h"

namespace voltaro {

// A list of electrodes as typed: shapes separated by ";" or line breaks, each
// KIND:SIZE,SIZE,...@HEIGHT[:POTENTIAL] with KIND and its sizes one of
// sphere:RADIUS, torus:OUTER_DIAMETER,TUBE_DIAMETER, capsule:RADIUS,LENGTH and
// disk:DIAMETER,THICKNESS; the sizes and the height of the shape's centre as a
// length box takes them ("12in", "305 mm"; cm when none), the potential a
// number, 1 when left out. Blank shapes are skipped; at most 40 shapes.
//
// Throws Error(Refused) naming `field`, its message quoting the shape at fault
// and what it takes, and the field rule's floating-point faults.
std::vector<field::Electrode> readShapeList(std::string_view text, std::string_view field);

// "sphere:RADIUS" for the kind, as the list takes it.
std::string_view shapeForm(field::Electrode::Kind kind);

}  // namespace voltaro
