/*
 * Sizes a plate for a wanted capacitance by working backwards: capacitance to effective area, area
 * to the margin left on the dielectric, margin to the plate that is really cut. The effective
 * plate reaches x beyond the real one on each side, so x is added to the corner radius before
 * solving and taken off the sides afterwards. A disk of the same effective area is worked out as
 * well. The results are written out first and the warnings about plates that cannot be made
 * follow, from checks that can also be called on their own.
 */
#include "core/calculators/plate_capacitor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/calculators/build_checks.h"
#include "core/constants.h"
#include "core/number/real48.h"

namespace voltaro {
namespace {

constexpr long double fourPi = 4 * pi;
constexpr long double piMinusFour = pi - 4;
constexpr long double oneOverPi = 1 / pi;

constexpr QuantityInfo dielectricWidth{"dielectric_width", "cm"};
constexpr QuantityInfo dielectricLength{"dielectric_length", "cm"};
constexpr QuantityInfo requiredArea{"required_area", "cm²"};
constexpr QuantityInfo plateMargin{"margin", "cm"};
constexpr QuantityInfo plateWidthQuantity{"plate_width", "cm"};
constexpr QuantityInfo plateLengthQuantity{"plate_length", "cm"};
constexpr QuantityInfo cornerRadius{"corner_radius", "cm"};
constexpr QuantityInfo effectiveAreaQuantity{"effective_area", "cm²"};
constexpr QuantityInfo diskRadiusQuantity{"disk_radius", "cm"};

// Appends "`label``value` `unit`" and reports the value.
void appendValue(LineSink& out, std::string_view label, const QuantityInfo& quantity, Extended value)
{
    // The line carries two decimals, while the quantity gets the value without that rounding.
    out.addLine(std::string(label) + formatReal(value, 10, 2) + " " + std::string(quantity.unit));
    out.addQuantity(quantity, value.value());
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored t = in.number("Et", out);  // cm
    const Stored e = in.number("Ee", out);
    const Stored w = in.number("Ew", out);  // cm
    const Stored l = in.number("El", out);  // cm
    const Stored r = in.number("Er", out);  // cm
    const Stored c = in.number("Ec", out);  // pF
    const Stored x = in.number("Ex", out);  // cm

    // C = ε₀·εr·A/t solved for A, with 100 reconciling cm with the metres in ε₀. The default
    // inputs, 38 pF at 0.25 cm and a constant of 3.293, need about 32.58 cm².
    const Stored area{100 * c * t / (epsilon0 * e)};  // cm² of the effective plate
    out.addLine("");
    out.addLine("Plate capacitor:");
    const std::string widthText = formatReal(w, 6, 2);
    out.addLine("Dielelectric plate: " + widthText + " x " + formatReal(l, 6, 2) + " cm");
    out.addQuantity(dielectricWidth, w.value());
    out.addQuantity(dielectricLength, l.value());
    appendValue(out, "Required area: ", requiredArea, area);

    // The effective plate, W - 2m by L - 2m with corners rounded to q, must have
    // the required area; m is the smaller root, whose discriminant is
    // (W - L)² + 4A + (16 - 4π)q².
    const Extended q = r + x;  // cm
    const Extended d1 = w * w - 2 * w * l;
    const Extended d2 = l * l + d1 + 4 * area;
    const Extended d3 = d2 - q * q * fourPi;
    const Extended discriminant = q * q * 16 + d3;
    // The larger root would leave no side of the effective plate above 0. With the defaults the
    // discriminant is about 130.77, so m = (20 - 11.436) / 4 ≈ 2.141 cm. When the required area
    // outgrows the dielectric, m turns negative, and the plate may then come out larger than the
    // dielectric, which is warned of below.
    const Stored margin{(-sqrt(discriminant) + w + l) * 0.25L};  // cm, dielectric edge to effective plate edge
    // The real plate lies x inside the effective one.
    appendValue(out, "Margin in the plate: ", plateMargin, margin + x);

    // Each side loses the margin twice, once at either edge, and x twice, to come back from the
    // effective plate to the real one: 10 - 4.282 - 0.718 ≈ 5.00 cm with the defaults.
    const Stored plateWidth{w - 2 * margin - 2 * x};   // cm
    const Stored plateLength{l - 2 * margin - 2 * x};  // cm
    out.addLine("Plate width:  " + formatReal(plateWidth, 10, 2) + " cm");
    out.addQuantity(plateWidthQuantity, plateWidth.value());
    out.addLine("Plate length: " + formatReal(plateLength, 10, 2) + " cm");
    out.addQuantity(plateLengthQuantity, plateLength.value());
    appendValue(out, "Corner radius: ", cornerRadius, r);

    const std::string marginText = formatReal(x, 5, 2);
    // Worked out afresh from the rounded plate sizes rather than copied from the required area, so
    // the two lines agree only as far as that rounding allows.
    const Extended effectiveArea = q * q * piMinusFour + (2 * x + plateWidth) * (2 * x + plateLength);  // cm²
    appendValue(out, "Effective area including " + marginText + " cm of margin: ", effectiveAreaQuantity,
                effectiveArea);

    // A disk whose effective disk, grown by x, has the required area; never stored, so the
    // line rounds it to the 6-byte real from extended precision.
    const Extended diskRadius = sqrt(area * oneOverPi) - x;  // cm
    appendValue(out, "Disk capacitor plate radius: ", diskRadiusQuantity, diskRadius);

    // The thickness is checked here because CapacitorPlates does not carry it.
    warnOf(out, notPositive("dielectric thickness", t.value()));
    // The values are matched to the struct's fields by position, so their order must follow its
    // declaration. The margin handed over is the real plate's, m + x.
    const CapacitorPlates plates{w.value(),
                                 l.value(),
                                 plateWidth.value(),
                                 plateLength.value(),
                                 r.value(),
                                 static_cast<double>((margin + x).value()),
                                 static_cast<double>(diskRadius.value())};
    warnOf(out, capacitorPlateProblems(plates));
    // The disk has to fit the smaller side of the dielectric. This check is made here alone, so
    // callers of capacitorPlateProblems do not get it.
    if (2 * diskRadius > std::min(w.value(), l.value()))
        out.addWarning("the disk plate, " + readableCm(static_cast<double>((2 * diskRadius).value())) +
                       " across, is larger than its dielectric, " + readableSize(w.value(), l.value()));
}

}  // namespace

// Works in stages, and a stage that would make the later ones meaningless ends the list: without a
// real dielectric nothing is said of the plate, and without a real plate nothing of its corners or
// the disk.
std::vector<std::string> capacitorPlateProblems(const CapacitorPlates& plates)
{
    BuildProblems problems;
    const auto add = [&](const BuildProblem& problem) { note(problems, problem); };
    add(notPositive("dielectric plate width", plates.dielectricWidth));
    add(notPositive("dielectric plate length", plates.dielectricLength));
    if (!problems.empty())
        return problems;
    // Either side being too large is enough, and a plate exactly as large as its dielectric
    // passes. An oversized plate is not tested for sides of 0 or less.
    if (plates.plateWidth > plates.dielectricWidth || plates.plateLength > plates.dielectricLength) {
        add("the capacitor plate, " + readableSize(plates.plateWidth, plates.plateLength) +
            ", is larger than its dielectric, " + readableSize(plates.dielectricWidth, plates.dielectricLength));
    } else {
        add(notPositive("capacitor plate width", plates.plateWidth));
        add(notPositive("capacitor plate length", plates.plateLength));
        if (!problems.empty())
            return problems;
    }
    if (plates.cornerRadius < 0) {
        add("the corner radius is " + readableCm(plates.cornerRadius) + ", less than 0");
    } else {
        // Two corners share each side, so the radius can be at most half the smaller one: a 5 by 8
        // cm plate takes up to 2.5 cm, that value included.
        const Extended halfSide = Extended(std::min(plates.plateWidth, plates.plateLength)) * 0.5L;
        if (Extended(plates.cornerRadius) > halfSide)
            add("the corner radius, " + readableCm(plates.cornerRadius) +
                ", is more than half the capacitor plate's smaller side, " + readableCm(Stored(halfSide).value()));
    }
    add(notPositive("disk plate radius", plates.diskRadius));
    return problems;
}

const Calculator plateCapacitor{
    "plate",
    "Plate capacitor on a dielectric plate: plate size for a wanted capacitance",
    {
        {"Et", "Dielectric thickness (cm)", "0.25", "dielectric_thickness", "cm"},
        {"Ee", "Relative dielectric constant", "3.293", "dielectric_constant"},
        {"Ew", "Dielectric plate width (cm)", "10", "dielectric_plate_width", "cm"},
        {"El", "Dielectric plate length (cm)", "10", "dielectric_plate_length", "cm"},
        {"Er", "Corner radius (cm)", "0", "plate_corner_radius", "cm"},
        {"Ec", "Desired capacitance (pF)", "38", "desired_capacitance", "pF"},
        {"Ex", "Effective extra margin (cm)", "0.359", "extra_margin", "cm"},
    },
    {},
    {dielectricWidth, dielectricLength, requiredArea, plateMargin, plateWidthQuantity, plateLengthQuantity,
     cornerRadius, effectiveAreaQuantity, diskRadiusQuantity},
    {},
    calculate,
    {{"Ee", MaterialProperty::relativePermittivity}},
    {},
    {"Ec", plateWidthQuantity.name},
};

}  // namespace voltaro
