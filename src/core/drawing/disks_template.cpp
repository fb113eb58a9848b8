/*
 * Lays out the two-disk template in millimetres from sizes given in centimetres, with the origin
 * at the plate's top left corner and y growing downwards. The overload that takes a report unpacks
 * it into TwoDisks and calls the other, which places the plate, the disks and the captions in one
 * block for the sheet.
 */
#include "core/drawing/disks_template.h"

#include <algorithm>
#include <string>

#include "core/calculators/two_disks.h"
#include "core/drawing/calculation_report.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double clearance = 2;  // mm between the plate and its labels

Piece disk(const std::string& id, Point centre, Extended radius)
{
    // The centre mark's arms are 3 mm, or half the radius on a small disk, so they stay inside it:
    // a radius of 4 mm gives arms of 2 mm.
    return {id, {circle(centre, radius, LineKind::Cut), centreMark(centre, std::min(Extended(3), radius * 0.5L))}, {}};
}

std::string centreText(Point centre)
{
    return fixedText(Extended(centre.x) / mmPerCm, 0, 2) + ", " + fixedText(Extended(centre.y) / mmPerCm, 0, 2);
}

}  // namespace

Drawing twoDisksTemplate(const TwoDisks& disks, const std::vector<InputValue>& inputs)
{
    // Refused before any geometry, so the code below can count on sizes above 0.
    refuse(twoDisksProblems(disks.length, disks.width, disks.radius));

    const Extended length = Extended(disks.length) * mmPerCm;
    const Extended width = Extended(disks.width) * mmPerCm;
    const Extended r = Extended(disks.radius) * mmPerCm;
    const Point first = pointAt(r, r);
    Point second = pointAt(length - r, width - r);
    // The second disk moves along the longer side: a 40 x 20 cm plate with radius 10 cm has
    // centres at (100, 100) and (300, 100) mm. A square plate takes the horizontal case.
    if (disks.placement == DiskPlacement::SideBySide)
        second = length >= width ? pointAt(length - r, r) : pointAt(r, width - r);

    Piece plate{"source-plate",
                {roundedRectangle({0, 0, Stored(length).value(), Stored(width).value()}, 0, LineKind::Reference)},
                {}};
    const std::vector<std::string> lines = {
        "Plate " + fixedText(disks.length, 0, 2) + " x " + cmText(disks.width) + " (reference): two disks of radius " +
            cmText(disks.radius) + ", cut 1 each",
        "centres at " + centreText(first) + " cm and " + centreText(second) + " cm from the top left corner",
    };
    // y is a baseline, so the text height is added to keep the clearance free above the first
    // caption.
    Extended y = width + clearance + textHeight;
    Extended widest = length;
    for (const std::string& text : lines) {
        plate.texts.push_back({pointAt(0, y), text, textHeight, TextAnchor::Start});
        widest = std::max(widest, Extended(estimatedWidth(text, textHeight)));
        y = y + lineStep(textHeight);
    }
    // After the loop y is one step past the last baseline; that step is taken off again, so the
    // block's height ends at the last caption. Its width is that of the plate or of a longer
    // caption.
    const Block block{{plate, disk("disk-1", first, r), disk("disk-2", second, r)},
                      Stored(widest).value(),
                      Stored(y - lineStep(textHeight)).value()};
    return sheet("Cutting template: two disks from a plate", inputs, {block});
}

Drawing twoDisksTemplate(const Calculator& calculator, const CalculationReport& report)
{
    // Any value other than "opposite_corners" is drawn side by side.
    const DiskPlacement placement =
        report.caseOf("placement") == "opposite_corners" ? DiskPlacement::OppositeCorners : DiskPlacement::SideBySide;
    return twoDisksTemplate({report.input("EL"), report.input("EA"), report.quantity("disk_radius"), placement},
                            report.labelledInputs(calculator));
}

}  // namespace voltaro
