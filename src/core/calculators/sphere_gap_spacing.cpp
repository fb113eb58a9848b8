#include "core/calculators/sphere_gap_spacing.h"

#include <algorithm>
#include <string>

#include "core/calculators/build_checks.h"
#include "core/calculators/sphere_gap.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"
#include "core/solve/solve.h"

namespace voltaro {
namespace {

// The spacings looked in: from the smallest calibrated spacing, or a
// hundredth of the diameter when that is smaller, up to the diameter, beyond
// which a sphere gap measures poorly and the tables stop. Closer still lie
// voltages no sphere gap measures well.
constexpr long double smallestSpacingShare = 0.01L;

// The voltage rises with the spacing, so a coarse scan brackets its one root.
constexpr int scanPoints = 10;

constexpr QuantityInfo spacingQuantity{"spacing", "cm"};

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

    const double smallestSpacing = std::min(smallestCalibratedSpacing, Stored(diameter * smallestSpacingShare).value());
    const SolveGoal goal{std::string(breakdownVoltageQuantity.name),
                         voltage.value(),
                         "spacing",
                         smallestSpacing,
                         diameter.value(),
                         scanPoints};
    const SolveResult result = solve(sphereGap, in, goal);
    if (result.solutions.empty())
        throw Error(ErrorKind::Refused, "No spacing sparks over at " + in.text("voltage") + " kV: " + result.noSolution,
                    "voltage");
    // Closing the gap at this voltage, it sparks at the widest spacing that breaks down.
    const Solution& found = result.solutions.back();

    out.AddLine("");
    out.AddLine("Spacing for a spark-over at " + in.text("voltage") +
                " kV: " + readableNumber(Stored(fieldValue(found.text)).value()) + " cm");
    for (const std::string& line : found.row.lines)
        out.AddLine(line);
    out.AddQuantity(spacingQuantity, Stored(fieldValue(found.text)).value());
    const auto& quantities = sphereGap.quantities;
    for (std::size_t i = 0; i < quantities.size(); ++i)
        if (found.row.quantities[i] && quantities[i].name != relativeAirDensityQuantity.name)
            out.AddQuantity(quantities[i], *found.row.quantities[i]);
    for (std::size_t i = 0; i < sphereGap.cases.size(); ++i)
        if (!found.row.cases[i].empty())
            out.AddCase(sphereGap.cases[i], found.row.cases[i]);
    warnOf(out, found.row.warnings);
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
};

}  // namespace voltaro
