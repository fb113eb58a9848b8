/*
 * Turns the sizes of a plate capacitor, given in cm, into a cutting template in mm. The sizes are
 * checked first, then two independent blocks are built: the square-cornered dielectric with its
 * plate, and the disk. Each block is drawn from its own corner (0, 0), gets its labels underneath
 * and reports the room it takes, so that sheet() can stack the blocks without knowing what they
 * show.
 */
#include "core/drawing/plate_template.h"

#include <algorithm>
#include <string>

#include "core/drawing/calculation_report.h"
#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double clearance = 2;  // mm between a piece and its labels

// `lines` under a piece `height` high; returns the block's height and widens `widest` to them.
Extended addLabelsBelow(Piece& piece, const std::vector<std::string>& lines, Extended height, Extended& widest)
{
    // Texts stand on their baseline, so the first one lies a full text height below the gap: under
    // a piece 100 mm high it is at 100 + 2 + 3.5 = 105.5.
    Extended y = height + clearance + textHeight;
    for (const std::string& text : lines) {
        piece.texts.push_back({pointAt(0, y), text, textHeight, TextAnchor::Start});
        widest = std::max(widest, Extended(estimatedWidth(text, textHeight)));
        y = y + lineStep(textHeight);
    }
    // The loop has already stepped past the last line, so one step is taken back: two lines under
    // 100 mm have baselines at 105.5 and 110.4, and 110.4 is returned. `lines` must not be empty,
    // or the result would lie above the first baseline.
    return y - lineStep(textHeight);
}

Block capacitorBlock(const CapacitorPlates& plates)
{
    const Extended width = Extended(plates.dielectricWidth) * mmPerCm;
    const Extended length = Extended(plates.dielectricLength) * mmPerCm;
    const Extended margin = Extended(plates.margin) * mmPerCm;
    Piece dielectric{"dielectric",
                     {roundedRectangle({0, 0, Stored(width).value(), Stored(length).value()}, 0, LineKind::Reference)},
                     {}};
    // The plate's corner is offset by the margin on both axes, which centres it only if the margin
    // is half the difference between dielectric and plate.
    const Rect plateRect{Stored(margin).value(), Stored(margin).value(),
                         Stored(Extended(plates.plateWidth) * mmPerCm).value(),
                         Stored(Extended(plates.plateLength) * mmPerCm).value()};
    Piece plate{
        "capacitor-plate", {roundedRectangle(plateRect, Extended(plates.cornerRadius) * mmPerCm, LineKind::Cut)}, {}};

    Extended widest = width;
    // The labels belong to the plate but are placed from the dielectric's length, as the larger
    // outline is the one they have to clear.
    const Extended height =
        addLabelsBelow(plate,
                       {"Capacitor plate " + sizeText(plates.plateWidth, plates.plateLength) + ", corner radius " +
                            cmText(plates.cornerRadius) + ": cut 2 (one per face)",
                        "centred on the dielectric " + sizeText(plates.dielectricWidth, plates.dielectricLength) +
                            " (reference), " + cmText(plates.margin) + " from each of its edges"},
                       length, widest);
    return {{dielectric, plate}, Stored(widest).value(), Stored(height).value()};
}

Block diskBlock(const CapacitorPlates& plates)
{
    const Extended radius = Extended(plates.diskRadius) * mmPerCm;
    // With the centre at (radius, radius) the circle touches both axes, so the block starts at (0,
    // 0).
    const Point centre = pointAt(radius, radius);
    // The mark's size shrinks with small disks: a radius of 4 mm gives 2, while 6 mm and above
    // give 3.
    Piece disk{"disk-plate",
               {circle(centre, radius, LineKind::Cut), centreMark(centre, std::min(Extended(3), radius * 0.5L))},
               {}};
    Extended widest = radius * 2;
    const Extended height = addLabelsBelow(
        disk,
        {"Or a disk plate of the same capacitance, radius " + cmText(plates.diskRadius) + ": cut 2 (one per face)"},
        radius * 2, widest);
    return {{disk}, Stored(widest).value(), Stored(height).value()};
}

}  // namespace

Drawing plateCapacitorTemplate(const CapacitorPlates& plates, const std::vector<InputValue>& inputs)
{
    // This has to come before the blocks are built, since they do no checks of their own.
    refuse(capacitorPlateProblems(plates));
    return sheet("Cutting template: plate capacitor", inputs, {capacitorBlock(plates), diskBlock(plates)});
}

Drawing plateCapacitorTemplate(const Calculator& calculator, const CalculationReport& report)
{
    // The braced values fill CapacitorPlates by position, so their order must follow that of its
    // fields; the names in the report play no part in it.
    return plateCapacitorTemplate(
        {report.quantity("dielectric_width"), report.quantity("dielectric_length"), report.quantity("plate_width"),
         report.quantity("plate_length"), report.quantity("corner_radius"), report.quantity("margin"),
         report.quantity("disk_radius")},
        report.labelledInputs(calculator));
}

}  // namespace voltaro
