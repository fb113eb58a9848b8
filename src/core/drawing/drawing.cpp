/*
 * Builds the shapes that templates are made of: points, lines, arcs, the closed and open paths
 * composed from them, and shifted copies of whole pieces. Sizes are computed as Extended and
 * become plain doubles in pointAt and arc. Angles are in degrees from the positive x axis; as y
 * grows downwards, a positive sweep runs clockwise on paper.
 */
#include "core/drawing/drawing.h"

#include "core/constants.h"

namespace voltaro {
namespace {

Extended radians(Extended degrees)
{
    return degrees * pi / 180;
}

Point onCircle(Point centre, Extended radius, Extended degrees)
{
    return pointAt(centre.x + radius * cos(radians(degrees)), centre.y + radius * sin(radians(degrees)));
}

Point movedPoint(Point p, Point offset)
{
    return pointAt(Extended(p.x) + offset.x, Extended(p.y) + offset.y);
}

// An edge that is not a Line must be an Arc: std::get throws for anything else, so a new kind of
// edge needs its own branch here.
Edge movedEdge(const Edge& edge, Point offset)
{
    if (const auto* straight = std::get_if<Line>(&edge))
        return line(movedPoint(straight->from, offset), movedPoint(straight->to, offset));
    Arc curved = std::get<Arc>(edge);
    // A shift leaves the radius and angles as they are, but the end points are stored too and must
    // move with the centre.
    curved.centre = movedPoint(curved.centre, offset);
    curved.from = movedPoint(curved.from, offset);
    curved.to = movedPoint(curved.to, offset);
    return curved;
}

}  // namespace

Pen penFor(LineKind kind)
{
    switch (kind) {
        case LineKind::Cut:
            return {0.3, {}};
        case LineKind::Reference:
            return {0.2, {3, 2}};
        case LineKind::Mark:
            return {0.15, {}};
        case LineKind::Scale:
            return {1, {}};
    }
    // Reached only by a value that is none of the enumerators; it gets the same pen as a cut.
    return {0.3, {}};
}

Point pointAt(Extended x, Extended y)
{
    return {Stored(x).value(), Stored(y).value()};
}

Line line(Point from, Point to)
{
    return {from, to};
}

Arc arc(Point centre, Extended radius, Extended startAngle, Extended sweepAngle)
{
    const Stored r{radius};
    const Stored start{startAngle};
    const Stored sweep{sweepAngle};
    // The end points come from the stored radius and angles, not from the arguments, so they agree
    // with the numbers kept beside them.
    return {centre,
            r.value(),
            start.value(),
            sweep.value(),
            onCircle(centre, r, start),
            onCircle(centre, r, start + sweep)};
}

// Two half turns, because a single full turn would start and end at the same point, and its end
// points could not tell it from an empty arc.
Path circle(Point centre, Extended radius, LineKind kind)
{
    return {kind, {arc(centre, radius, 0, 180), arc(centre, radius, 180, 180)}, true};
}

// The corner radius must not pass half the shorter side, or straight edges run backwards: at
// height 10 and radius 6 the right edge would go from y 6 to y 4.
Path roundedRectangle(Rect rect, Extended cornerRadius, LineKind kind)
{
    const Extended left = rect.left;
    const Extended top = rect.top;
    const Extended right = left + rect.width;
    const Extended bottom = top + rect.height;
    const Extended r = cornerRadius;
    // Square corners get four lines alone, without arcs of no length.
    if (r == 0) {
        return {kind,
                {line(pointAt(left, top), pointAt(right, top)), line(pointAt(right, top), pointAt(right, bottom)),
                 line(pointAt(right, bottom), pointAt(left, bottom)), line(pointAt(left, bottom), pointAt(left, top))},
                true};
    }
    // Clockwise on paper from the top edge, each corner a quarter turn.
    return {kind,
            {line(pointAt(left + r, top), pointAt(right - r, top)), arc(pointAt(right - r, top + r), r, -90, 90),
             line(pointAt(right, top + r), pointAt(right, bottom - r)), arc(pointAt(right - r, bottom - r), r, 0, 90),
             line(pointAt(right - r, bottom), pointAt(left + r, bottom)), arc(pointAt(left + r, bottom - r), r, 90, 90),
             line(pointAt(left, bottom - r), pointAt(left, top + r)), arc(pointAt(left + r, top + r), r, 180, 90)},
            true};
}

// The arm is measured from the centre, so the mark is twice as wide. The path stays open, as its
// strokes cross and do not follow one another.
Path centreMark(Point centre, Extended arm)
{
    const Extended x = centre.x;
    const Extended y = centre.y;
    return {LineKind::Mark,
            {line(pointAt(x - arm, y), pointAt(x + arm, y)), line(pointAt(x, y - arm), pointAt(x, y + arm))},
            false};
}

// Tail and tip should share their x, since the head is placed upright whatever the shaft's slant.
// With the tail at y 0, the tip at y 10 and a head of 2, the strokes end at y 8, 1 to each side.
Path verticalArrow(Point tail, Point tip, Extended head)
{
    const Extended x = tip.x;
    const Extended y = tip.y;
    // The head's two strokes lean back towards the tail.
    const Extended back = tail.y < tip.y ? y - head : y + head;
    const Extended spread = head * 0.5L;
    return {LineKind::Mark,
            {line(tail, tip), line(tip, pointAt(x - spread, back)), line(tip, pointAt(x + spread, back))},
            false};
}

// Builds a new piece with the same id and leaves the given one alone, so one piece can be placed
// several times.
Piece moved(const Piece& piece, Point offset)
{
    Piece result{piece.id, {}, {}};
    for (const Path& path : piece.paths) {
        Path shifted{path.kind, {}, path.closed};
        for (const Edge& edge : path.edges)
            shifted.edges.push_back(movedEdge(edge, offset));
        result.paths.push_back(std::move(shifted));
    }
    // Taken by value: the copy is shifted and then moved into the result.
    for (Text text : piece.texts) {
        text.baseline = movedPoint(text.baseline, offset);
        result.texts.push_back(std::move(text));
    }
    return result;
}

}  // namespace voltaro
