#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/number/extended.h"

namespace voltaro {

// A drawing is described once, in millimetres on its sheet (x to the right,
// y downwards, as on paper), and every renderer draws that description as it
// stands: none works out a point of its own.
constexpr long double mmPerCm = 10;

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

enum class LineKind {
    Cut,        // solid: the outline to cut along
    Reference,  // dashed: an outline to lay the pieces on, not to cut
    Mark,       // thin and solid: centre marks, arrows, ticks, alignment marks
    Scale,      // the thick bar of the check bar
};

struct Line {
    Point from;
    Point to;
};

// An arc of a circle. Angles are in degrees from the x axis towards the y axis,
// so a positive sweep turns clockwise on paper; `from` and `to` are its ends.
struct Arc {
    Point centre;
    double radius = 0;
    double startAngle = 0;
    double sweepAngle = 0;
    Point from;
    Point to;
};

using Edge = std::variant<Line, Arc>;

// Edges drawn with one kind of line. An edge that begins where the one before
// it ends continues its stroke; any other begins a new one. A closed path ends
// where it began.
struct Path {
    LineKind kind = LineKind::Cut;
    std::vector<Edge> edges;
    bool closed = false;
};

enum class TextAnchor { Start, Middle };

struct Text {
    Point baseline;  // where the anchor of the text's baseline lies
    std::string text;
    double height = 0;  // the font's em, mm
    TextAnchor anchor = TextAnchor::Start;
};

// One thing on the sheet, under a stable id ("external-plate", "check-bar").
struct Piece {
    std::string id;
    std::vector<Path> paths;
    std::vector<Text> texts;
};

struct Drawing {
    std::string title;
    double width = 0;   // mm
    double height = 0;  // mm
    // The part of the sheet that printing spreads over its pages: everything
    // but the margins and the check bar, as every printed page carries its own.
    Rect printed;
    std::vector<Piece> pieces;
};

// The pen of each kind of line, mm; `dash` is empty for a solid line.
struct Pen {
    double width;
    std::vector<double> dash;
};
Pen penFor(LineKind kind);

Point pointAt(Extended x, Extended y);
Line line(Point from, Point to);
// The arc of `radius` about `centre` from `startAngle` turning by `sweepAngle` (degrees).
Arc arc(Point centre, Extended radius, Extended startAngle, Extended sweepAngle);
// A full circle, as two half arcs.
Path circle(Point centre, Extended radius, LineKind kind);
// A rectangle whose corners are rounded to `cornerRadius` (0: square corners).
Path roundedRectangle(Rect rect, Extended cornerRadius, LineKind kind);
// A cross of two lines `arm` long each way from `centre`, for a compass point.
Path centreMark(Point centre, Extended arm);
// An arrow along the vertical from `tail` to `tip`, its head `head` long.
Path verticalArrow(Point tail, Point tip, Extended head);

// `piece` moved by `offset`.
Piece moved(const Piece& piece, Point offset);

}  // namespace voltaro
