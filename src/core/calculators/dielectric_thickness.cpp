/*
 * Finds the wall thickness for a working voltage with no formula of its own. calculate reads the
 * boxes, solveHeadline tries thicknesses in the forward rating, and reportHeadlineSolution repeats
 * the rating's results under the thickness found. The lists of boxes and quantities are the
 * rating's, changed at the front.
 */
#include "core/calculators/dielectric_thickness.h"

#include <string>
#include <vector>

#include "core/calculators/dielectric_rating.h"
#include "core/calculators/headline_solve.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"

namespace voltaro {
namespace {

constexpr QuantityInfo thicknessQuantity{"thickness", "cm"};

// The working voltage grows with the thickness: there is one.
const HeadlineSolve question{dielectricRating, "voltage", HeadlinePick::Smallest};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored voltage = in.number("voltage", out);  // kV
    // The numbers are dropped: reading them only echoes the boxes, as the solver takes their texts
    // from `in` itself.
    for (const char* echoed : {"relative_permittivity", "dielectric_strength", "safety_factor", "capacitance"})
        in.number(echoed, out);

    // With the other boxes at their defaults the rating gives 20 × 10 / 3 = 66.67 kV per cm, so 50
    // kV needs 0.75 cm.
    const Solution found =
        solveHeadline(question, in, voltage.value(), "No wall has a working voltage of " + in.text("voltage") + " kV");
    out.addLine("");
    out.addLine("Thickness for a working voltage of " + in.text("voltage") +
                " kV: " + readableNumber(Stored(fieldValue(found.text)).value()) + " cm");
    reportHeadlineSolution(question, found, thicknessQuantity, out);
}

// The rating's boxes with the voltage in place of the thickness.
std::vector<FieldInfo> fields()
{
    std::vector<FieldInfo> boxes = dielectricRatingFields();
    // Relies on the thickness being the rating's first box.
    boxes.front() = {"voltage", "Voltage (kV)", "50", {}, "kV"};
    return boxes;
}

std::vector<QuantityInfo> quantities()
{
    std::vector<QuantityInfo> all = dielectricRatingQuantities();
    all.insert(all.begin(), thicknessQuantity);
    return all;
}

}  // namespace

const Calculator dielectricThickness{
    "dielectric_thickness",
    "Dielectric rating, the other way round: the wall thickness whose working voltage is a voltage",
    fields(),
    {},
    quantities(),
    dielectricRatingCases(),
    calculate,
    dielectricRatingMaterialFills(),
    {},
    {"voltage", thicknessQuantity.name},
};

}  // namespace voltaro
