/*
 * Lays out the two unrolled plates of a Leyden jar as labelled pieces to cut, in millimetres from
 * sizes in centimetres. The overload taking a report checks the cup, reads both plates from the
 * report and passes them to the other overload, which checks the plates and puts one block for
 * each on a sheet. A block is a ring sector or a rectangle. Its labels go inside the piece if they
 * and the arrow to the bottom edge fit, else below it, where they can make the block larger than
 * the piece.
 */
#include "core/drawing/leyden_template.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/constants.h"
#include "core/drawing/calculation_report.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double clearance = 2;  // mm between a label and the piece's edges

std::string capitalised(std::string text)
{
    // The text must not be empty, as front() needs a character. The cast to unsigned char is
    // needed because toupper is undefined for other negative values.
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

Extended magnitude(Extended value)
{
    return value < 0 ? -value : value;
}

double widestLine(const std::vector<std::string>& lines)
{
    double widest = 0;
    for (const std::string& text : lines)
        widest = std::max(widest, estimatedWidth(text, textHeight));
    return widest;
}

Extended labelHeight(const std::vector<std::string>& lines)
{
    // Counts a full step for the last line too: with the first baseline one text height below the
    // block's top, what remains under the last baseline is a line step less a text height.
    return Extended(static_cast<long double>(lines.size())) * lineStep(textHeight);
}

// The labels centred on `centreX`, the first baseline at `firstBaseline`.
void addLabels(Piece& piece, const std::vector<std::string>& lines, Extended centreX, Extended firstBaseline)
{
    Extended y = firstBaseline;
    for (const std::string& text : lines) {
        piece.texts.push_back({pointAt(centreX, y), text, textHeight, TextAnchor::Middle});
        y = y + lineStep(textHeight);
    }
}

// The arrow to the bottom edge, with its word beside it.
void addBottomArrow(Piece& piece, Point tail, Point tip, Extended head)
{
    piece.paths.push_back(verticalArrow(tail, tip, head));
    const Extended middle = (Extended(tail.y) + tip.y) * 0.5L;
    piece.texts.push_back({pointAt(Extended(tip.x) + 1.5L, middle + smallTextHeight * 0.5L), "bottom", smallTextHeight,
                           TextAnchor::Start});
}

// The labels under a piece `width` by `height`, centred on it unless they are
// wider; returns the block's height.
Extended addLabelsBelow(Piece& piece, const std::vector<std::string>& lines, Extended width, Extended height)
{
    // Labels wider than the piece are centred on their own width, so they begin at x 0 instead of
    // left of it: 80 mm of text under a 30 mm piece is centred at x 40.
    addLabels(piece, lines, std::max(width, Extended(widestLine(lines))) * 0.5L, height + clearance + textHeight);
    return height + clearance + labelHeight(lines);
}

Block sectorBlock(const std::string& id, const std::string& name, const UnrolledPlate& plate)
{
    const Extended alpha = magnitude(plate.angle);
    const Extended outer = magnitude(plate.outerRadius) * mmPerCm;
    const Extended inner = magnitude(plate.innerRadius) * mmPerCm;
    const Extended bottomRadius = inner;  // the bottom edge has the bottom diameter's length
    const Extended big = std::max(outer, inner);
    const Extended small = std::min(outer, inner);
    const Extended half = alpha * 0.5L;
    const Extended halfRadians = half * pi / 180;

    // Below a half turn the outer arc is widest at its ends: radius 100 and 60 degrees give 50
    // each way. From a half turn on it reaches its full radius on both sides. The centre then puts
    // the block's left at x 0 and the arc's top at y 0.
    const Extended halfWidth = alpha >= 180 ? big : big * sin(halfRadians);
    const Point centre = pointAt(halfWidth, big);
    // How far the lowest arc end lies below the centre, negative when above it. Radii 100 and 60
    // at 60 degrees give about -52, set by the inner arc, and a height of 48; at 240 degrees the
    // outer arc sets it, 50, and the height is 150.
    const Extended lowest = std::max(-(small * cos(halfRadians)), -(big * cos(halfRadians)));
    const Extended height = big + lowest;

    Piece piece{id, {}, {}};
    // -90 degrees points up the sheet. The outer arc runs clockwise and the inner one back, so
    // with the two joining lines each edge starts where the last ended and the path closes: for 60
    // degrees, -120 to -60, then -60 to -120.
    const Arc outerArc = arc(centre, big, -90 - half, alpha);
    const Arc innerArc = arc(centre, small, -90 + half, -alpha);
    piece.paths.push_back({LineKind::Cut,
                           {outerArc, line(outerArc.to, innerArc.from), innerArc, line(innerArc.to, outerArc.from)},
                           true});

    // Sizes as drawn: the larger radius is the outer arc, whichever way the cup tapers.
    const bool outerIsOut = magnitude(plate.outerRadius) >= magnitude(plate.innerRadius);
    // The chords swap along with the radii, so each stays with its own arc: a plate with outer
    // radius 12 and inner radius 20 is labelled outer radius 20 with its innerChord.
    const std::vector<std::string> lines = {
        capitalised(name) + ": cut 1",
        "outer radius " + cmText(Stored(big / mmPerCm).value()) + ", inner radius " +
            cmText(Stored(small / mmPerCm).value()) + ", angle " + fixedText(alpha, 0, 2) + "°",
        "outer chord " + cmText(outerIsOut ? plate.outerChord : plate.innerChord) + ", inner chord " +
            cmText(outerIsOut ? plate.innerChord : plate.outerChord),
    };

    // The labels go inside the band, on the side away from its bottom edge,
    // when they fit between its arcs and radial edges; else below it. Distances
    // are from the arcs' centre, along the band's middle.
    const Extended block = labelHeight(lines);
    const bool bottomInside = bottomRadius == small;
    const Extended needed = Extended(widestLine(lines)) * 0.5L + clearance;  // half the labels' width
    // Half the width free at a distance from the centre, limited by the outer arc and, below a
    // half turn, by the radial edges. With radius 100 and 60 degrees, a distance of 80 leaves 60
    // under the arc but 46.2 between the edges, so 46.2.
    const auto roomAt = [&](Extended distance) {
        Extended room = distance < big ? sqrt(big * big - distance * distance) : Extended(0);
        if (alpha < 180)
            room = std::min(room, distance * sin(halfRadians) / cos(halfRadians));
        return room;
    };
    Extended labelLow = small + clearance;
    Extended labelHigh = labelLow + block;
    if (bottomInside) {
        // As high as the outer arc, curving down to the labels' ends, lets them.
        labelHigh = needed < big ? sqrt(big * big - needed * needed) - clearance : Extended(0);
        // With radius 100 and 28 needed each way, the arc stands at 96 above the labels' ends, so
        // the top is 94. If the labels are wider than the arc allows, the top is 0 and this goes
        // negative, which fails the test for `inside`.
        labelLow = labelHigh - block;
    }
    const Extended arrowLength = 5;
    const Extended arrowRoom = bottomInside ? labelLow - clearance - small : big - labelHigh - clearance;
    // Testing the block's top and bottom is enough: the arc leaves less room further out, the
    // radial edges less further in, so the tightest place is at one of the two.
    const bool inside = labelLow >= small + clearance && arrowRoom >= arrowLength && roomAt(labelLow) >= needed &&
                        roomAt(labelHigh) >= needed;

    const Extended head = std::min(Extended(3), (big - small) * 0.25L);
    // The tip stops half a head short of the bottom edge. In a band from 60 to 100 the head is 3
    // and the tip lies at 61.5 or 98.5.
    const Extended tipDistance = bottomInside ? small + head * 0.5L : big - head * 0.5L;
    Extended tailDistance = (big + small) * 0.5L;
    Extended blockHeight = height;
    Extended blockWidth = halfWidth * 2;
    if (inside) {
        // The first baseline sits one text height below the top of the label block.
        addLabels(piece, lines, halfWidth, Extended(centre.y) - labelHigh + textHeight);
        tailDistance = bottomInside ? labelLow - clearance : labelHigh + clearance;
    } else {
        blockHeight = addLabelsBelow(piece, lines, halfWidth * 2, height);
        blockWidth = std::max(blockWidth, Extended(widestLine(lines)));
    }
    // Distances grow upwards from the centre but y grows downwards, hence the subtraction: with
    // the centre at y 100, distance 61.5 is y 38.5.
    addBottomArrow(piece, pointAt(halfWidth, Extended(centre.y) - tailDistance),
                   pointAt(halfWidth, Extended(centre.y) - tipDistance), head);
    return {{piece}, Stored(blockWidth).value(), Stored(blockHeight).value()};
}

Block rectangleBlock(const std::string& id, const std::string& name, const UnrolledPlate& plate, double length)
{
    const Extended width = Extended(plate.width) * mmPerCm;
    const Extended height = Extended(length) * mmPerCm;
    Piece piece{id, {}, {}};
    piece.paths.push_back(roundedRectangle({0, 0, Stored(width).value(), Stored(height).value()}, 0, LineKind::Cut));
    const std::vector<std::string> lines = {capitalised(name) + ": cut 1",
                                            "width " + cmText(plate.width) + " x length " + cmText(length)};

    const Extended block = labelHeight(lines);
    const Extended arrowLength = 5;
    const bool inside =
        height >= block + 2 * clearance + arrowLength && width >= Extended(widestLine(lines)) + 2 * clearance;
    // A quarter of the height keeps the head shorter than the arrow on a low plate: at height 8
    // the head is 2 and the arrow runs from 4 to 7.
    const Extended head = std::min(Extended(3), height * 0.25L);
    const Extended centreX = width * 0.5L;
    Extended tail = height * 0.5L;
    Extended blockHeight = height;
    Extended blockWidth = width;
    if (inside) {
        addLabels(piece, lines, centreX, clearance + textHeight);
        tail = clearance + block + clearance;
    } else {
        blockHeight = addLabelsBelow(piece, lines, width, height);
        blockWidth = std::max(blockWidth, Extended(widestLine(lines)));
    }
    addBottomArrow(piece, pointAt(centreX, tail), pointAt(centreX, height - head * 0.5L), head);
    return {{piece}, Stored(blockWidth).value(), Stored(blockHeight).value()};
}

// `name` as a message says it: "external plate".
Block plateBlock(const std::string& id, const std::string& name, const UnrolledPlate& plate, double length)
{
    // `length` matters only to the rectangle; a sector's height on the sheet follows from its
    // radii and angle.
    if (plate.sector)
        return sectorBlock(id, name, plate);
    return rectangleBlock(id, name, plate, length);
}

}  // namespace

Drawing leydenJarTemplate(const LeydenJarPlates& plates, const std::vector<InputValue>& inputs)
{
    // Must come before the blocks are built, as their geometry relies on sizes above 0 and on
    // sectors of less than a full turn.
    refuse(leydenJarProblems(plates));
    return sheet("Cutting template: Leyden jar", inputs,
                 {plateBlock("external-plate", "external plate", plates.external, plates.length),
                  plateBlock("internal-plate", "internal plate", plates.internal, plates.length)});
}

namespace {

// `plate` is "external" or "internal".
UnrolledPlate unrolledPlate(const CalculationReport& report, const std::string& plate)
{
    UnrolledPlate unrolled;
    unrolled.topDiameter = report.quantity(plate + "_top_diameter");
    unrolled.bottomDiameter = report.quantity(plate + "_bottom_diameter");
    unrolled.sector = report.caseOf(plate + "_plate_shape") == "annular_sector";
    // A flat plate needs only its width, so the radii, angle and chords are neither read from the
    // report nor set.
    if (!unrolled.sector) {
        unrolled.width = report.quantity(plate + "_flat_width");
        return unrolled;
    }
    unrolled.outerRadius = report.quantity(plate + "_outer_radius");
    unrolled.innerRadius = report.quantity(plate + "_inner_radius");
    unrolled.angle = report.quantity(plate + "_angle");
    unrolled.innerChord = report.quantity(plate + "_inner_chord");
    unrolled.outerChord = report.quantity(plate + "_outer_chord");
    return unrolled;
}

}  // namespace

Drawing leydenJarTemplate(const Calculator& calculator, const CalculationReport& report)
{
    // These values are matched by position, so their order must follow the parameter's members.
    refuse(leydenJarCupProblems({report.input("Es"), report.input("Edmax"), report.input("Edmin"), report.input("Eh"),
                                 report.input("Eh0"), report.input("Ew")}));
    return leydenJarTemplate(
        {unrolledPlate(report, "external"), unrolledPlate(report, "internal"), report.quantity("plate_height")},
        report.labelledInputs(calculator));
}

}  // namespace voltaro
