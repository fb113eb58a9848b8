#pragma once

#include <vector>

#include "core/drawing/drawing.h"
#include "core/drawing/sheet.h"

namespace voltaro {

struct Calculator;
class CalculationReport;

// Where the two disks lie on their plate.
enum class DiskPlacement {
    SideBySide,       // along a long side, each touching it and a short side
    OppositeCorners,  // each touching two sides and the other disk
};

// Two equal disks from a plate, as the calculation gives them (cm).
struct TwoDisks {
    double length = 0;  // L, drawn across
    double width = 0;   // A, drawn down
    double radius = 0;  // r
    DiskPlacement placement = DiskPlacement::OppositeCorners;
};

// The plate's outline for reference, and the two disks to cut, each with its
// centre marked for a compass. Throws ErrorKind::Undrawable for a size that is
// not more than 0.
Drawing twoDisksTemplate(const TwoDisks& disks, const std::vector<InputValue>& inputs);

// The template of one two-disks calculation, from what it reported.
Drawing twoDisksTemplate(const Calculator& calculator, const CalculationReport& report);

}  // namespace voltaro
