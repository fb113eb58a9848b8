#include "core/calculators/sphere_gap_spacing.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/calculators/headline_solve.h"
#include "core/calculators/sphere_gap.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"

namespace voltaro {
namespace {

// The voltage rises with the spacing, so a coarse scan brackets its one root.
constexpr int scanPoints = 10;

constexpr QuantityInfo spacingQuantity{"spacing", "cm"};

// Closing the gap at this voltage, it sparks at the widest spacing that breaks down.
const HeadlineSolve question{sphereGap, "voltage", HeadlinePick::Largest, scanPoints};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored diameter = in.length(sphereDiameterField, out);
    const Stored voltage = in.number("voltage", out);  // kV, peak
    in.choice("arrangement", out);
    readRelativeAirDensity(in, out);
    // A sphere of no size has no spark-over voltage, at any spacing.
    warnOf(out, notPositive("sphere diameter", diameter.value()));
    if (!(diameter > 0))
        throw Error::fault(ErrorKind::InvalidOperation);

    const Solution found =
        solveHeadline(question, in, voltage.value(), "No spacing sparks over at " + in.text("voltage") + " kV");
    out.addLine("");
    out.addLine("Spacing for a spark-over at " + in.text("voltage") +
                " kV: " + readableNumber(Stored(fieldValue(found.text)).value()) + " cm");
    reportHeadlineSolution(question, found, spacingQuantity, out);
}

}  // namespace

const Calculator sphereGapSpacing{
    "spheregap_spacing",
    "Sphere gap voltmeter, the other way round: the spacing at which a sphere gap sparks over at a voltage",
    {
        sphereDiameterField,
        {"voltage", "Voltage (kV)", "30", {}, "kV"},
        airTemperatureField,
        airPressureField,
        airAltitudeField,
    },
    {sphereGapArrangementChoice(), airGivenByChoice()},
    {relativeAirDensityQuantity, spacingQuantity, breakdownVoltageQuantity, breakdownVoltageStandardAirQuantity,
     classicEstimateQuantity},
    {sphereGapValidity()},
    calculate,
    {},
    {},
    {"voltage", spacingQuantity.name},
};

}  // namespace voltaro
