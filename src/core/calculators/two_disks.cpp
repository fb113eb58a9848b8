#include "core/calculators/two_disks.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/number/real48.h"

namespace voltaro {
namespace {

const CaseInfo placement{"placement", {"side_by_side_along_smaller_size", "side_by_side", "opposite_corners"}};
constexpr QuantityInfo diskRadiusQuantity{"disk_radius", "cm"};

// Radius (cm) of each of two equal disks cut from a plate `l` by `a` cm.
Stored diskRadius(Stored l, Stored a, LineSink& out)
{
    // A plate more than twice as long as it is wide takes the disks side by side;
    // the first case covers the two sizes typed into swapped boxes.
    if (2 * l < a) {
        out.addCase(placement, "side_by_side_along_smaller_size");
        return Stored(l * 0.5L);
    }
    if (2 * a < l) {
        out.addCase(placement, "side_by_side");
        return Stored(a * 0.5L);
    }
    // Otherwise the disks sit in opposite corners, touching each other: the smaller
    // root of (L - 2r)² + (A - 2r)² = (2r)².
    out.addCase(placement, "opposite_corners");
    return Stored(((l + a) - sqrt((2 * l) * a)) * 0.5L);
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored a = in.number("EA", out);  // cm
    const Stored l = in.number("EL", out);  // cm
    const Stored r = diskRadius(l, a, out);
    warnOf(out, twoDisksProblems(l.value(), a.value(), r.value()));

    // Every number is formatted before the sentence is appended, so a fault appends nothing.
    const std::string aText = formatReal(a, 7, 2);
    const std::string lText = formatReal(l, 7, 2);
    const std::string rText = formatReal(r, 7, 2);
    out.addLine("\r\nFrom a plate with " + aText + " x " + lText + " cm can be cut two disks with radius " + rText +
                " cm");
    out.addQuantity(diskRadiusQuantity, r.value());
}

}  // namespace

std::vector<std::string> twoDisksProblems(double length, double width, double radius)
{
    BuildProblems problems;
    note(problems, notPositive("plate's largest size", length));
    note(problems, notPositive("plate's smaller size", width));
    // Only a plate of no size gives disks of none.
    if (problems.empty())
        note(problems, notPositive("disk radius", radius));
    return problems;
}

const Calculator twoDisks{
    "disks",
    "Two equal disks from a rectangular plate: their largest radius",
    {
        {"EL", "Plate largest size (cm)", "100", "plate_largest_size", "cm"},
        {"EA", "Plate smaller size (cm)", "50", "plate_smaller_size", "cm"},
    },
    {},
    {diskRadiusQuantity},
    {placement},
    calculate,
    {},
    {},
    {"EL", diskRadiusQuantity.name},
};

}  // namespace voltaro
