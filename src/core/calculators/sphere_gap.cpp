#include "core/calculators/sphere_gap.h"

#include <algorithm>
#include <string>

#include "core/calculators/build_checks.h"
#include "core/errors.h"
#include "core/number/length_text.h"
#include "core/number/readable_number.h"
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
constexpr double smallestCalibratedDiameter = 2;  // cm
constexpr double largestCalibratedDiameter = 25;  // cm
constexpr double lowestCalibratedDensity = 0.8;
constexpr double highestCalibratedDensity = 1.1;

const CaseInfo validity = sphereGapValidity();

constexpr FieldInfo spacingField{"spacing", "Spacing (cm)", "1", {}, "cm"};

std::string kilovolts(Stored voltage)
{
    return readableNumber(voltage.value()) + " kV";
}

// Where the gap lies outside the calibrated range, if anywhere: the voltage is then an estimate only.
BuildProblems outsideCalibration(bool toPlane, double diameter, double spacing, double density)
{
    BuildProblems problems;
    if (toPlane)
        problems.push_back("a sphere to an earthed plane is outside the calibrated range, two spheres");
    if (!(diameter >= smallestCalibratedDiameter && diameter <= largestCalibratedDiameter))
        problems.push_back("the sphere diameter, " + readableCm(diameter) + ", is outside the calibrated 2 to 25 cm");
    if (!(spacing >= smallestCalibratedSpacing && spacing <= diameter))
        problems.push_back("the spacing, " + readableCm(spacing) +
                           ", is beyond the calibrated range, 0.1 cm to the sphere diameter");
    if (!(density >= lowestCalibratedDensity && density <= highestCalibratedDensity))
        problems.push_back("the relative air density, " + readableNumber(density) +
                           ", is outside the calibrated 0.8 to 1.1");
    return problems;
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored diameter = in.length(sphereDiameterField, out);
    const Stored spacing = in.length(spacingField, out);
    const bool toPlane = in.choice("arrangement", out) == sphereToPlaneItem;
    const Stored density = readRelativeAirDensity(in, out);
    // A sphere or a gap of no size has no spark-over voltage.
    warnOf(out, notPositive("sphere diameter", diameter.value()));
    warnOf(out, notPositive("spacing", spacing.value()));
    if (!(diameter > 0) || !(spacing > 0))
        throw Error::fault(ErrorKind::InvalidOperation);

    const SphereGapArrangement arrangement =
        toPlane ? SphereGapArrangement::SphereToPlane : SphereGapArrangement::TwoSpheres;
    const SphereGapField field(diameter.value() / 2.0L, spacing.value(), arrangement);
    const Stored voltage{sphereGapBreakdownVoltage(field, density.value())};
    const Stored standardAirVoltage{density.value() == 1 ? voltage : Stored(sphereGapBreakdownVoltage(field, 1))};
    const Stored classic{fieldUtilisationVoltage(classicField, diameter / 2, spacing, toPlane)};
    const BuildProblems uncalibrated = outsideCalibration(toPlane, diameter.value(), spacing.value(), density.value());
    const bool calibrated = uncalibrated.empty();

    // Every number is formatted before the first line, so a fault appends nothing.
    const std::string diameterText = readableNumber(diameter.value());
    const std::string spacingText = readableNumber(spacing.value());
    const std::string densityText = readableNumber(density.value());
    const std::string voltageText = kilovolts(voltage);
    const std::string standardAirText = kilovolts(standardAirVoltage);
    const std::string classicText = kilovolts(classic);
    const std::string air = in.choice("air_given_by") == airGivenByAltitude ? in.text("altitude") + " m above sea level"
                                                                            : in.text("pressure") + " kPa";

    out.addLine("");
    out.addLine(std::string("Sphere gap, ") + (toPlane ? "sphere to earthed plane" : "two spheres, one earthed") +
                ": D: " + diameterText + " cm, d: " + spacingText + " cm");
    out.addLine("Air: " + in.text("temperature") + " °C, " + air + ", relative density " + densityText);
    out.addLine("Spark-over voltage: " + voltageText + " peak (standard air: " + standardAirText +
                "; classic estimate at 30 kV/cm: " + classicText + ")");
    out.addQuantity(breakdownVoltageQuantity, voltage.value());
    out.addQuantity(breakdownVoltageStandardAirQuantity, standardAirVoltage.value());
    out.addQuantity(classicEstimateQuantity, classic.value());
    if (!calibrated)
        out.addLine("Outside the calibrated range (two spheres of 2 to 25 cm, spacing 0.1 cm to the diameter, "
                    "relative air density 0.8 to 1.1): an estimate only");
    out.addCase(validity, calibrated ? "calibrated" : "outside_calibrated_range");
    warnOf(out, uncalibrated);
}

// The spacings a sphere gap measures: from the smallest calibrated spacing, or
// a hundredth of the diameter when that is smaller, up to the diameter,
// beyond which a sphere gap measures poorly and the tables stop. Closer still
// lie voltages no sphere gap measures well.
FieldRange measuredSpacings(const Inputs& in)
{
    constexpr long double smallestSpacingShare = 0.01L;
    const Stored diameter = lengthInCentimetres(in.text("diameter"), "diameter");
    const double smallest = std::min(smallestCalibratedSpacing, Stored(diameter * smallestSpacingShare).value());
    return {smallest,
            diameter.value(),
            {},
            "the calibrated range ends at a spacing equal to the sphere diameter, " + readableCm(diameter.value()) +
                ": use larger spheres"};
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
        spacingField,
        airTemperatureField,
        airPressureField,
        airAltitudeField,
    },
    {sphereGapArrangementChoice(), airGivenByChoice()},
    {relativeAirDensityQuantity, breakdownVoltageQuantity, breakdownVoltageStandardAirQuantity,
     classicEstimateQuantity},
    {validity},
    calculate,
    {},
    {},
    {"spacing", breakdownVoltageQuantity.name, measuredSpacings},
};

}  // namespace voltaro
