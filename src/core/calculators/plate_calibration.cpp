/*
 * Finds the two unknowns of the plate capacitor model from two measured capacitors that share one
 * dielectric. The ratio of the two capacitances gives the effective margin, since the dielectric
 * constant cancels out of it. That margin then fixes the effective area of capacitor 1, from which
 * the constant follows, so the margin has to be solved first.
 */
#include "core/calculators/plate_calibration.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/constants.h"
#include "core/number/real48.h"

namespace voltaro {
namespace {

// Rounding the four corners of a rectangle to radius r takes (4 - π)·r² off its area, hence this
// factor on r².
constexpr long double piMinusFour = pi - 4;
constexpr long double oneOverEpsilon0 = 1 / epsilon0;  // m/pF

constexpr QuantityInfo effectiveMargin{"effective_margin", "cm"};
constexpr QuantityInfo dielectricConstant{"dielectric_constant", ""};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored c1 = in.number("Ec1", out);  // pF
    const Stored c2 = in.number("Ec2", out);  // pF
    const Stored w1 = in.number("Ew1", out);  // cm
    const Stored w2 = in.number("Ew2", out);  // cm
    const Stored l1 = in.number("El1", out);  // cm
    const Stored l2 = in.number("El2", out);  // cm
    const Stored r1 = in.number("Er1", out);  // cm
    const Stored r2 = in.number("Er2", out);  // cm
    const Stored t = in.number("Et2", out);   // cm
    // These only warn; the calculation goes on with the sizes as typed.
    warnOf(out, notPositive("width of capacitor 1", w1.value()));
    warnOf(out, notPositive("length of capacitor 1", l1.value()));
    warnOf(out, notPositive("width of capacitor 2", w2.value()));
    warnOf(out, notPositive("length of capacitor 2", l2.value()));
    warnOf(out, notPositive("dielectric thickness", t.value()));

    // Capacitance is proportional to the effective area
    // Ai(x) = (Wi + 2x)(Li + 2x) + (π - 4)(ri + x)², so C1·A2(x) = C2·A1(x),
    // that is a·x² + b·x + c = 0.
    const Stored a{(c1 - c2) * pi};
    const Stored b{(c1 * (pi * r2 + l2 - 4 * r2 + w2) - c2 * (pi * r1 + l1 - 4 * r1 + w1)) * 2};
    const Stored c{c1 * (l2 * w2 + r2 * r2 * piMinusFour) - c2 * (l1 * w1 + r1 * r1 * piMinusFour)};
    // Always the root with the minus sign: the larger one when C1 < C2.
    const Extended numerator = -b - sqrt(b * b - 4 * a * c);
    // With the default inputs a ≈ -543.5, b ≈ -2297.1 and c ≈ 895.7, so the numerator is about
    // -390.7 and x about 0.359.
    const Stored x{numerator / (2 * a)};  // cm
    out.addLine("\r\nPlate capacitor calibration\r\nEffective margin: " + formatReal(x, 10, 3) + " cm");
    out.addQuantity(effectiveMargin, x.value());

    const Extended area1 = (r1 + x) * (r1 + x) * piMinusFour + (2 * x + w1) * (2 * x + l1);  // cm²
    // From C = ε₀·εr·A/t, where the 100 reconciles cm² over cm with the metres in ε₀. Capacitor 1
    // is enough, because at this x both capacitors give the same constant: 38 pF on about 32.59
    // cm² gives about 3.29.
    const Stored er{100 * c1 * t * oneOverEpsilon0 / area1};
    out.addLine("Relative dielectric constant: " + formatReal(er, 10, 3));
    out.addQuantity(dielectricConstant, er.value());
}

}  // namespace

const Calculator plateCalibration{
    "calibration",
    "Plate capacitor calibration: dielectric constant and extra margin from two test capacitors",
    {
        {"Ew1", "Width 1 (cm)", "5", "width_1", "cm"},
        {"El1", "Length 1 (cm)", "5", "length_1", "cm"},
        {"Er1", "Corner radius 1 (cm)", "0", "corner_radius_1", "cm"},
        {"Ec1", "Capacitance 1 (pF)", "38", "capacitance_1", "pF"},
        {"Ew2", "Width 2 (cm)", "10.28", "width_2", "cm"},
        {"El2", "Length 2 (cm)", "15.88", "length_2", "cm"},
        {"Er2", "Corner radius 2 (cm)", "1", "corner_radius_2", "cm"},
        {"Ec2", "Capacitance 2 (pF)", "211", "capacitance_2", "pF"},
        {"Et2", "Dielectric thickness (cm)", "0.25", "dielectric_thickness", "cm"},
    },
    {},
    {effectiveMargin, dielectricConstant},
    {},
    calculate,
    {},
    {},
    {"Ec2", dielectricConstant.name},
};

}  // namespace voltaro
