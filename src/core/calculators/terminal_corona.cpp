/*
 * Works out when a spherical terminal goes into corona and what it then holds. The air density,
 * surface factor and radius give the onset field; the surroundings then give a field factor and a
 * capacitance ratio, from which voltage, capacitance, charge and energy follow in turn. The boxes,
 * choices and quantities are built by functions that the radius calculator also calls, and
 * sphereRadii bounds a search over the radius.
 */
#include "core/calculators/terminal_corona.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/errors.h"
#include "core/number/length_text.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"
#include "core/physics/peek.h"
#include "core/physics/sphere_above_floor.h"

namespace voltaro {
namespace {

// Position, counted from 0, of "isolated" in the surroundings group; calculate and sphereRadii
// both compare against it.
constexpr int isolatedItem = 1;
constexpr double defaultRadius = 6.75;  // cm, the Van de Graaff window's

// About 111.27 pF per metre of radius, so an isolated sphere of 6.75 cm has about 7.51 pF.
constexpr long double fourPiEpsilon0 = 4 * 3.14159265358979323851L * 8.8541878128L;  // pF/m
constexpr long double metresPerCentimetre = 0.01L;
// 1 pF × 1 kV is 1e-12 × 1e3 = 1e-9 C, a thousandth of a microcoulomb.
constexpr long double microcoulombsPerPicofaradKilovolt = 0.001L;
// 1 pF × 1 kV² is 1e-12 × 1e6 = 1e-6 J; the half of the energy formula is applied separately.
constexpr long double joulesPerPicofaradKilovoltSquared = 0.000001L;
constexpr long double classicBreakdownField = 30;  // kV/cm, the Van de Graaff window's

// Lengths in these boxes may be typed with their unit.
constexpr FieldInfo radiusField{"radius", "Sphere radius (cm)", "6.75", {}, "cm"};
constexpr FieldInfo heightField{"height", "Height of the centre above the floor (cm)", "60", {}, "cm"};

constexpr QuantityInfo onsetField{"onset_field", "kV/cm"};
constexpr QuantityInfo fieldFactor{"field_factor", ""};
constexpr QuantityInfo onsetVoltage{"onset_voltage", "kV"};
constexpr QuantityInfo capacitance{"capacitance", "pF"};
constexpr QuantityInfo charge{"charge", "µC"};
constexpr QuantityInfo energy{"energy", "J"};
constexpr QuantityInfo classicMaximumVoltage{"classic_maximum_voltage", "kV"};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored radius = in.length(radiusField, out);
    // Read even for an isolated sphere, although only the floor case uses it.
    const Stored height = in.length(heightField, out);  // of the centre
    const bool isolated = in.choice("surroundings", out) == isolatedItem;
    const Stored surfaceFactor = in.number("surface_factor", out);
    const Stored density = readRelativeAirDensity(in, out);
    warnOf(out, notPositive("sphere radius", radius.value()));

    const Extended heightOverRadius = height / radius;
    // The floor formulas below take the height as a multiple of the radius and are reached only
    // once the sphere is known to clear the floor. An isolated sphere skips the test, so its
    // height may be smaller than its radius.
    if (!isolated && !sphereClearsFloor(heightOverRadius))
        throw Error(ErrorKind::Refused,
                    "The height, " + readableNumberBeside(height.value(), radius.value()) +
                        " cm, must exceed the radius, " + readableNumber(radius.value()) +
                        " cm, by more than a billionth of it, " +
                        readableNumber(static_cast<double>((radius * closestFloorClearance).value())) +
                        " cm: nearer, the sphere would touch the floor",
                    "height");

    const Stored field{peekSphereOnsetField(density, surfaceFactor, radius)};
    // The highest surface field is this factor times V/R. Isolated, the field is V/R all over the
    // sphere, hence exactly 1.
    const Stored factor{isolated ? Extended(1) : sphereAboveFloorFieldFactor(heightOverRadius)};
    // V/R times the factor equals the onset field at onset, solved here for V.
    const Stored voltage{field * radius / factor};  // kV
    // Capacitance relative to the same sphere isolated, which is why the isolated case is 1 and
    // the formula below serves both.
    const Extended ratio = isolated ? Extended(1) : sphereAboveFloorCapacitanceRatio(heightOverRadius);
    const Stored capacitancePicofarads{fourPiEpsilon0 * (radius * metresPerCentimetre) * ratio};
    // Q = C·V: 7.51 pF at 100 kV hold 0.751 µC, and by the next formula about 0.0376 J.
    const Stored onsetCharge{capacitancePicofarads * voltage * microcoulombsPerPicofaradKilovolt};  // µC
    // W = C·V²/2
    const Stored onsetEnergy{0.5L * capacitancePicofarads * voltage * voltage * joulesPerPicofaradKilovoltSquared};
    // Ignores the air, the surface factor and the floor: 6.75 cm gives 202.5 kV whatever the other
    // boxes say.
    const Stored classic{classicBreakdownField * radius};  // kV

    // Every number is formatted before the first line, so a fault appends nothing.
    const std::string radiusText = readableNumber(radius.value());
    const std::string heightText = readableNumber(height.value());
    const std::string densityText = readableNumber(density.value());
    const std::string fieldText = readableNumber(field.value());
    const std::string factorText = readableNumber(factor.value());
    const std::string voltageText = readableNumber(voltage.value());
    const std::string classicText = readableNumber(classic.value());
    const std::string capacitanceText = readableNumber(capacitancePicofarads.value());
    const std::string chargeText = readableNumber(onsetCharge.value());
    const std::string energyText = readableNumber(onsetEnergy.value());

    out.addLine("");
    out.addLine("Terminal and corona: sphere of radius " + radiusText + " cm, " +
                (isolated ? std::string("isolated") : "centre " + heightText + " cm above an earthed floor") +
                ", surface factor " + in.text("surface_factor"));
    out.addLine("Air: " + airText(in) + ", relative density δ = " + densityText);
    out.addLine("Corona onset field:      " + fieldText + " kV/cm, highest surface field " + factorText + " × V/R");
    out.addQuantity(onsetField, field.value());
    out.addQuantity(fieldFactor, factor.value());
    out.addLine("Corona onset voltage:    " + voltageText + " kV (30 kV/cm × R: " + classicText + " kV)");
    out.addQuantity(onsetVoltage, voltage.value());
    out.addLine("Capacitance:             " + capacitanceText + " pF");
    out.addQuantity(capacitance, capacitancePicofarads.value());
    out.addLine("Charge at onset voltage: " + chargeText + " µC");
    out.addQuantity(charge, onsetCharge.value());
    out.addLine("Energy at onset voltage: " + energyText + " J");
    out.addQuantity(energy, onsetEnergy.value());
    out.addQuantity(classicMaximumVoltage, classic.value());
}

// The radii worth searching: above the floor, up to where the sphere would
// touch it; isolated, as wide as the default range of a field.
FieldRange sphereRadii(const Inputs& in)
{
    // A factor rather than a length: isolated, the search runs from a millionth of the default
    // radius to a million times it, 6.75e-6 to 6.75e6 cm.
    constexpr double widest = 1e6;
    if (in.choice("surroundings") == isolatedItem)
        return {defaultRadius / widest, defaultRadius * widest};
    // Short of the floor by more than the calculation's own margin.
    constexpr double clear = 1 - 10 * static_cast<double>(closestFloorClearance);
    // The upper bound hangs on the height alone, so the box is converted here from its text, units
    // included, without reporting it as an input.
    const double height = lengthInCentimetres(in.text("height"), "height").value();
    // For a height of 60 cm the search starts at 0.00006 cm and ends just under 60 cm, where
    // calculate still accepts the radius instead of refusing it.
    return {height / widest,
            height * clear,
            {},
            "the sphere touches the floor at a radius equal to the height of its centre, " + readableNumber(height) +
                " cm: raise it",
            "a larger sphere nears the floor and holds less: raise it"};
}

}  // namespace

std::vector<FieldInfo> terminalCoronaFields()
{
    // The radius must stay first: the radius calculator overwrites the front box with its voltage.
    return {
        radiusField,         heightField,      {"surface_factor", "Surface factor m", "0.9"},
        airTemperatureField, airPressureField, airAltitudeField,
    };
}

std::vector<ChoiceInfo> terminalCoronaChoices()
{
    return {
        {"surroundings", "Surroundings", {"above an earthed floor", "isolated"}, 0},
        airGivenByChoice(),
    };
}

std::vector<QuantityInfo> terminalCoronaQuantities()
{
    // The density must stay first, since the radius calculator inserts its radius right behind it.
    // The rest follow the order in which calculate reports them.
    return {relativeAirDensityQuantity, onsetField, fieldFactor, onsetVoltage, capacitance, charge, energy,
            classicMaximumVoltage};
}

// The last entry names the radius box, the onset voltage and the function giving the radii to
// search; both names must match the box and quantity above.
const Calculator terminalCorona{
    "terminal",
    "Terminal and corona: corona onset voltage, capacitance, charge and energy of a sphere",
    terminalCoronaFields(),
    terminalCoronaChoices(),
    terminalCoronaQuantities(),
    {},
    calculate,
    {},
    {},
    {"radius", onsetVoltage.name, sphereRadii},
};

}  // namespace voltaro
