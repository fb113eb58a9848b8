#include "core/calculators/sphere_gap.h"

#include <string>

#include "core/errors.h"
#include "core/number/fixed_text.h"
#include "core/physics/air.h"
#include "core/physics/field_utilisation.h"
#include "core/physics/sphere_gap.h"

namespace voltaro {
namespace {

constexpr int sphereToPlaneItem = 1;

// The classic estimate: the spark gap window's formula at a fixed field.
constexpr long double classicField = 30;  // kV/cm

// Where the model has been checked against the published sphere-gap tables
// (docs/sphere-gap-model.md); doubles, so that a bound typed as it stands is inside.
constexpr double smallestCalibratedDiameter = 2;    // cm
constexpr double largestCalibratedDiameter = 25;    // cm
constexpr double lowestCalibratedDensity = 0.8;
constexpr double highestCalibratedDensity = 1.1;

const CaseInfo validity = sphereGapValidity();

std::string kilovolts(Stored voltage)
{
    return FixedText(voltage, 1, 2) + " kV";
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored diameter = in.number("diameter", out);  // cm
    const Stored spacing = in.number("spacing", out);    // cm
    const bool toPlane = in.choice("arrangement", out) == sphereToPlaneItem;
    const Stored density = readRelativeAirDensity(in, out);
    // A sphere or a gap of no size has no spark-over voltage.
    if (!(diameter > 0) || !(spacing > 0))
        throw Error::fault(ErrorKind::InvalidOperation);

    const SphereGapArrangement arrangement =
        toPlane ? SphereGapArrangement::SphereToPlane : SphereGapArrangement::TwoSpheres;
    const Stored voltage{
        sphereGapBreakdownVoltage(diameter.value(), spacing.value(), density.value(), arrangement)};
    const Stored standardAirVoltage{sphereGapBreakdownVoltage(diameter.value(), spacing.value(), 1, arrangement)};
    const Stored classic{fieldUtilisationVoltage(classicField, diameter / 2, spacing, toPlane)};
    const bool calibrated = !toPlane && diameter.value() >= smallestCalibratedDiameter &&
                            diameter.value() <= largestCalibratedDiameter &&
                            spacing.value() >= smallestCalibratedSpacing && spacing.value() <= diameter.value() &&
                            density.value() >= lowestCalibratedDensity && density.value() <= highestCalibratedDensity;

    // Every number is formatted before the first line, so a fault appends nothing.
    const std::string densityText = FixedText(density, 1, 4);
    const std::string voltageText = kilovolts(voltage);
    const std::string standardAirText = kilovolts(standardAirVoltage);
    const std::string classicText = kilovolts(classic);
    const std::string air = in.choice("air_given_by") == airGivenByAltitude
                                ? in.text("altitude") + " m above sea level"
                                : in.text("pressure") + " kPa";

    out.AddLine("");
    out.AddLine(std::string("Sphere gap, ") + (toPlane ? "sphere to earthed plane" : "two spheres, one earthed") +
                ": D: " + in.text("diameter") + " cm, d: " + in.text("spacing") + " cm");
    out.AddLine("Air: " + in.text("temperature") + " °C, " + air + ", relative density " + densityText);
    out.AddLine("Spark-over voltage: " + voltageText + " peak (standard air: " + standardAirText +
                "; classic estimate at 30 kV/cm: " + classicText + ")");
    out.AddQuantity(breakdownVoltageQuantity, voltage.value());
    out.AddQuantity(breakdownVoltageStandardAirQuantity, standardAirVoltage.value());
    out.AddQuantity(classicEstimateQuantity, classic.value());
    if (!calibrated)
        out.AddLine("Outside the calibrated range (two spheres of 2 to 25 cm, spacing 0.1 cm to the diameter, "
                    "relative air density 0.8 to 1.1): an estimate only");
    out.AddCase(validity, calibrated ? "calibrated" : "outside_calibrated_range");
}

}  // namespace

ChoiceInfo sphereGapArrangementChoice()
{
    return {"arrangement", "Arrangement", {"two spheres, one earthed", "sphere to earthed plane"}, 0};
}

CaseInfo sphereGapValidity()
{
    return {"validity", {"calibrated", "outside_calibrated_range"}};
}

const Calculator sphereGap{
    "spheregap",
    "Sphere gap voltmeter: spark-over voltage of a sphere gap in the air of the day",
    {
        sphereDiameterField,
        {"spacing", "Spacing (cm)", "1", {}, "cm"},
        airTemperatureField,
        airPressureField,
        airAltitudeField,
    },
    {sphereGapArrangementChoice(), airGivenByChoice()},
    {relativeAirDensityQuantity, breakdownVoltageQuantity, breakdownVoltageStandardAirQuantity, classicEstimateQuantity},
    {validity},
    calculate,
};

}  // namespace voltaro
