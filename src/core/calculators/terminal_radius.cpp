#include "core/calculators/terminal_radius.h"

#include <string>
#include <vector>

#include "core/calculators/headline_solve.h"
#include "core/calculators/terminal_corona.h"
#include "core/number/field_value.h"
#include "core/number/length_text.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"

namespace voltaro {
namespace {

constexpr QuantityInfo radiusQuantity{"radius", "cm"};

// Above the floor the onset voltage rises with the radius, then falls as the
// sphere nears the floor: the smaller radius is the sphere a builder makes.
const HeadlineSolve question{terminalCorona, "voltage", HeadlinePick::Smallest};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored voltage = in.number("voltage", out);  // kV
    out.addInput("height", lengthInCentimetres(in.text("height"), "height").value());
    in.choice("surroundings", out);
    in.number("surface_factor", out);
    readRelativeAirDensity(in, out);

    const Solution found =
        solveHeadline(question, in, voltage.value(), "No sphere goes into corona at " + in.text("voltage") + " kV");
    out.addLine("");
    out.addLine("Radius for a corona onset at " + in.text("voltage") +
                " kV: " + readableNumber(Stored(fieldValue(found.text)).value()) + " cm");
    reportHeadlineSolution(question, found, radiusQuantity, out);
}

// The terminal's boxes with the voltage in place of the radius.
std::vector<FieldInfo> fields()
{
    std::vector<FieldInfo> boxes = terminalCoronaFields();
    boxes.front() = {"voltage", "Voltage (kV)", "100", {}, "kV"};
    return boxes;
}

std::vector<QuantityInfo> quantities()
{
    std::vector<QuantityInfo> all = terminalCoronaQuantities();
    all.insert(all.begin() + 1, radiusQuantity);
    return all;
}

}  // namespace

const Calculator terminalRadius{
    "terminal_radius",
    "Terminal and corona, the other way round: the sphere radius whose corona onset voltage is a voltage",
    fields(),
    terminalCoronaChoices(),
    quantities(),
    {},
    calculate,
    {},
    {},
    {"voltage", radiusQuantity.name},
};

}  // namespace voltaro
