/*
 * Rates a dielectric wall by plain multiplication: thickness times strength gives the puncture
 * voltage, the safety factor divides that into the working voltage, and charge, energy and edge
 * margin all follow from the working voltage. calculate reads the boxes, works out and formats
 * every result, and only then writes lines and quantities. The functions after it build the lists
 * that both this calculator and its inverse are made of.
 */
#include "core/calculators/dielectric_rating.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/number/readable_number.h"

namespace voltaro {
namespace {

// The strength is per millimetre but the thickness is in centimetres.
constexpr long double millimetresPerCentimetre = 10;
// 1 pF at 1 kV holds 10^-12 × 10^3 = 10^-9 C, which is 0.001 µC.
constexpr long double microcoulombsPerPicofaradKilovolt = 0.001L;
// 1 pF × 1 kV² is 10^-12 × 10^6 = 10^-6 J; the half of C·V²/2 is applied in calculate.
constexpr long double joulesPerPicofaradKilovoltSquared = 0.000001L;
// The rule of thumb for a surface path in air that flashes over no sooner than
// the wall punctures: 1 cm of bare dielectric for every 10 kV.
constexpr long double edgeMarginPerKilovolt = 0.1L;  // cm/kV

// A length box: it may be typed with its unit.
constexpr FieldInfo thicknessField{"thickness", "Dielectric thickness (cm)", "0.25", {}, "cm"};

constexpr QuantityInfo punctureVoltage{"puncture_voltage", "kV"};
constexpr QuantityInfo workingVoltage{"working_voltage", "kV"};
constexpr QuantityInfo charge{"charge", "µC"};
constexpr QuantityInfo energy{"energy", "J"};
constexpr QuantityInfo edgeMargin{"edge_margin", "cm"};
CaseInfo surfaceFlashoverNote()
{
    return {"surface_flashover_note", {"edge_margin_needed"}};
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored thickness = in.length(thicknessField, out);
    in.number("relative_permittivity", out);                        // echoed only
    const Stored strength = in.number("dielectric_strength", out);  // kV/mm
    const Stored safetyFactor = in.number("safety_factor", out);
    const Stored capacitance = in.number("capacitance", out);  // pF
    // A wall of 0 or less gets a warning only: the calculation goes on with the same thickness.
    warnOf(out, notPositive("wall thickness", thickness.value()));

    // With the default boxes: 20 kV/mm × 2.5 mm = 50 kV to puncture, 50 / 3 = 16.67 kV working,
    // 82.45 × 16.67 × 0.001 = 1.374 µC, 0.01145 J and a margin of 1.667 cm.
    const Stored puncture{strength * (thickness * millimetresPerCentimetre)};               // kV
    const Stored working{puncture / safetyFactor};                                          // kV
    const Stored workingCharge{capacitance * working * microcoulombsPerPicofaradKilovolt};  // µC
    // W = C·V²/2
    const Stored workingEnergy{0.5L * capacitance * working * working * joulesPerPicofaradKilovoltSquared};  // J
    const Stored margin{working * edgeMarginPerKilovolt};                                                    // cm

    // Every number is formatted before the first line, so a fault appends nothing.
    const std::string thicknessText = readableNumber(thickness.value());
    const std::string punctureText = readableNumber(puncture.value());
    const std::string workingText = readableNumber(working.value());
    const std::string chargeText = readableNumber(workingCharge.value());
    const std::string energyText = readableNumber(workingEnergy.value());
    const std::string marginText = readableNumber(margin.value());

    out.addLine("");
    out.addLine("Dielectric rating: wall " + thicknessText + " cm, εr " + in.text("relative_permittivity") + ", " +
                in.text("dielectric_strength") + " kV/mm, safety factor " + in.text("safety_factor") + ", " +
                in.text("capacitance") + " pF");
    out.addLine("Puncture voltage:           " + punctureText + " kV");
    out.addQuantity(punctureVoltage, puncture.value());
    out.addLine("Working voltage:            " + workingText + " kV");
    out.addQuantity(workingVoltage, working.value());
    out.addLine("Charge at working voltage:  " + chargeText + " µC");
    out.addQuantity(charge, workingCharge.value());
    out.addLine("Energy at working voltage:  " + energyText + " J");
    out.addQuantity(energy, workingEnergy.value());
    out.addLine("Edge margin: at least " + marginText +
                " cm of bare dielectric around the plates' edges (rule of thumb: 1 cm per 10 kV in air)");
    out.addQuantity(edgeMargin, margin.value());
    // The case does not depend on the numbers: every calculation that gets this far reports it.
    // The static is built once, on the first call.
    static const CaseInfo note = surfaceFlashoverNote();
    out.addCase(note, "edge_margin_needed");
    out.addLine("Strengths are short-time values of thin samples: thicker walls and long service stand less.");
}

}  // namespace

// Called while dielectricThickness, a global of another file, is being built, when
// dielectricRating may not exist yet. Building the list from constants works in either order.
std::vector<FieldInfo> dielectricRatingFields()
{
    // The thickness box must stay first: the inverse calculator overwrites the front of this list
    // with its voltage box.
    return {
        thicknessField,
        {"relative_permittivity", "Relative permittivity", "2.26"},
        {"dielectric_strength", "Dielectric strength (kV/mm)", "20", {}, "kV/mm"},
        {"safety_factor", "Safety factor", "3"},
        {"capacitance", "Capacitance (pF)", "82.45", {}, "pF"},
    };
}

std::vector<QuantityInfo> dielectricRatingQuantities()
{
    return {punctureVoltage, workingVoltage, charge, energy, edgeMargin};
}

std::vector<CaseInfo> dielectricRatingCases()
{
    return {surfaceFlashoverNote()};
}

std::vector<MaterialFill> dielectricRatingMaterialFills()
{
    return {
        {"relative_permittivity", MaterialProperty::relativePermittivity},
        {"dielectric_strength", MaterialProperty::dielectricStrength},
    };
}

// The last pair is the headline, the field and the quantity between which solveHeadline searches,
// so changing it changes what dielectricThickness solves for.
const Calculator dielectricRating{
    "dielectric",
    "Dielectric rating: puncture and working voltage, charge, energy and edge margin",
    dielectricRatingFields(),
    {},
    dielectricRatingQuantities(),
    dielectricRatingCases(),
    calculate,
    dielectricRatingMaterialFills(),
    {},
    {"thickness", workingVoltage.name},
};

}  // namespace voltaro
