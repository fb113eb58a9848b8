#include "core/calculators/plate_capacitor.h"

#include <string>

#include "core/number/real48.h"

namespace voltaro {
namespace {

constexpr long double fourPi = 12.566370614359172954L;         // 4 × 3.1415926535897932385
constexpr long double piMinusFour = -0.85840734641020676149L;  // 3.1415926535897932385 - 4
constexpr long double oneOverPi = 0.31830988618379067154L;
constexpr long double epsilon0 = 8.85L;  // pF/m

void calculate(const Inputs& in, LineSink& out)
{
    const Stored t = in.number("Et");  // cm
    const Stored e = in.number("Ee");
    const Stored w = in.number("Ew");  // cm
    const Stored l = in.number("El");  // cm
    const Stored r = in.number("Er");  // cm
    const Stored c = in.number("Ec");  // pF
    const Stored x = in.number("Ex");  // cm

    const Stored area{100 * c * t / (epsilon0 * e)};  // cm² of the effective plate
    out.AddLine("");
    out.AddLine("Plate capacitor:");
    const std::string widthText = FormatReal(w, 6, 2);
    out.AddLine("Dielelectric plate: " + widthText + " x " + FormatReal(l, 6, 2) + " cm");
    out.AddLine("Required area: " + FormatReal(area, 10, 2) + " cm²");

    // The effective plate, W - 2m by L - 2m with corners rounded to q, must have
    // the required area; m is the smaller root, whose discriminant is
    // (W - L)² + 4A + (16 - 4π)q².
    const Extended q = r + x;  // cm
    const Extended d1 = w * w - 2 * w * l;
    const Extended d2 = l * l + d1 + 4 * area;
    const Extended d3 = d2 - q * q * fourPi;
    const Extended discriminant = q * q * 16 + d3;
    const Stored margin{(-sqrt(discriminant) + w + l) * 0.25L};  // cm, dielectric edge to effective plate edge
    out.AddLine("Margin in the plate: " + FormatReal(margin - x, 10, 2) + " cm");

    const Stored plateWidth{w - 2 * margin - 2 * x};   // cm
    const Stored plateLength{l - 2 * margin - 2 * x};  // cm
    out.AddLine("Plate width:  " + FormatReal(plateWidth, 10, 2) + " cm");
    out.AddLine("Plate length: " + FormatReal(plateLength, 10, 2) + " cm");
    out.AddLine("Corner radius: " + FormatReal(r, 10, 2) + " cm");

    const std::string marginText = FormatReal(x, 5, 2);
    const Extended effectiveArea = q * q * piMinusFour + (2 * x + plateWidth) * (2 * x + plateLength);  // cm²
    out.AddLine("Effective area including " + marginText + " cm of margin: " + FormatReal(effectiveArea, 10, 2) +
                " cm²");

    // A disk whose effective disk, grown by x, has the required area.
    const Extended diskRadius = sqrt(area * oneOverPi) - x;  // cm
    out.AddLine("Disk capacitor plate radius: " + FormatReal(diskRadius, 10, 2) + " cm");
}

}  // namespace

const Calculator plateCapacitor{
    "plate",
    "Plate capacitor on a dielectric plate: plate size for a wanted capacitance",
    {
        {"Et", "Dielectric thickness (cm)", "0.25"},
        {"Ee", "Relative dielectric constant", "3.293"},
        {"Ew", "Dielectric plate width (cm)", "10"},
        {"El", "Dielectric plate length (cm)", "10"},
        {"Er", "Corner radius (cm)", "0"},
        {"Ec", "Desired capacitance (pF)", "38"},
        {"Ex", "Effective extra margin (cm)", "0.359"},
    },
    {},
    calculate,
};

}  // namespace voltaro
