#pragma once

#include <array>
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

// The shapes as the list takes them, lengths in cm with every digit of their
// value, each with its potential, so that other tools need not know the
// default: "sphere:25@150:1; torus:80,6@150:0".
std::string shapeListText(const std::vector<field::Electrode>& shapes);

// One shape of a list as typed, cut at its separators, each text trimmed.
struct ShapeTexts {
    std::string kind;
    std::vector<std::string> sizes;
    std::string height;
    std::string potential;  // empty when left out
};

// The shapes of a list as typed, blank ones skipped, whether they would be
// read or refused: what an editor of the list shows. joinShapeList gives a
// list that reads as the one split.
std::vector<ShapeTexts> splitShapeList(std::string_view text);
std::string joinShapeList(const std::vector<ShapeTexts>& shapes);

// "sphere", "torus", "capsule", "disk".
std::vector<std::string_view> shapeKindNames();
// The names of the kind's sizes ("Outer diameter", "Tube diameter"), the
// second empty for a kind with one size, both for an unknown kind.
std::array<std::string_view, 2> shapeSizeNames(std::string_view kind);

// "sphere:RADIUS" for the kind, as the list takes it.
std::string_view shapeForm(field::Electrode::Kind kind);

}  // namespace voltaro
