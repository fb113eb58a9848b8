#include "core/calculators/leyden_jar.h"

#include <string>
#include <string_view>

#include "core/number/real48.h"

namespace voltaro {
namespace {

constexpr long double pi = 3.14159265358979323851L;
constexpr long double twoPi = 6.28318530717958647703L;
constexpr long double oneOver180 = 1.0L / 180;
constexpr long double oneOver360 = 1.0L / 360;
constexpr long double epsilon0 = 8.85L;  // pF/m

void appendValue(LineSink& out, std::string_view label, Extended value, std::string_view unit)
{
    out.AddLine(std::string(label) + FormatReal(value, 7, 2) + std::string(unit));
}

// Appends the flat shape of a plate `h` long along the side between diameters
// `top` and `bottom`, and returns its area (cm²). `plate` is "external" or "internal".
Stored unroll(Stored top, Stored bottom, Stored h, std::string_view plate, LineSink& out)
{
    if (bottom == top) {
        appendValue(out, "* Flat " + std::string(plate) + " plate width = ", pi * bottom, " cm");
        return Stored(pi * bottom * h);
    }

    // An annular sector; for a plate narrower at the top the radii and the angle come out negative.
    const Stored rin{h / (top / bottom - 1)};      // cm
    const Stored rout{h / (1 - bottom / top)};     // cm
    const Stored alpha{(top - bottom) * 180 / h};  // degrees
    appendValue(out, "* Outer radius of flat " + std::string(plate) + " plate = ", rout, " cm");
    appendValue(out, "* Inner radius of flat " + std::string(plate) + " plate = ", rin, " cm");
    appendValue(out, "* Angle of flat " + std::string(plate) + " plate = ", alpha, " degrees");

    const Extended halfAngleSine = sin(alpha * 0.5L * pi * oneOver180);
    appendValue(out, "* Inner chord = ", halfAngleSine * (2 * rin), " cm");
    appendValue(out, "* Outer chord = ", halfAngleSine * (2 * rout), " cm");

    return Stored((rout * rout - rin * rin) * pi * alpha * oneOver360);
}

void calculate(const Inputs& in, LineSink& out)
{
    out.AddLine("");
    const Stored s = in.number("Es");        // cm along the slant
    const Stored dmax = in.number("Edmax");  // cm
    const Stored dmin = in.number("Edmin");  // cm
    const Stored h = in.number("Eh");        // cm along the slant
    const Stored h0 = in.number("Eh0");      // cm along the slant
    const Stored w = in.number("Ew");        // cm
    const Stored k = in.number("Ee");

    // The cup's outer diameter grows linearly along the side from dmin to dmax.
    const Stored db{(dmax - dmin) / s * h0 + dmin};       // cm
    const Stored dt{(dmax - dmin) / s * (h0 + h) + dmin};  // cm
    out.AddLine("Leyden jar (with no plate at the bottom)");
    appendValue(out, "External plate diameter at the top = ", dt, " cm");
    appendValue(out, "External plate diameter at the bottom = ", db, " cm");
    appendValue(out, "Plate height along the cup = ", h, " cm");

    const Stored aext = unroll(dt, db, h, "external", out);  // cm²
    appendValue(out, "Area of external plate = ", aext, " cm²");

    const Stored dti{dt - (2 * w)};  // cm
    const Stored dbi{db - (2 * w)};  // cm
    appendValue(out, "Internal plate diameter at the top = ", dti, " cm");
    appendValue(out, "Internal plate diameter at the bottom = ", dbi, " cm");

    const Stored aint = unroll(dti, dbi, h, "internal", out);  // cm²
    appendValue(out, "Area of internal plate = ", aint, " cm²");

    // As two flat plates of the mean area, w apart, and as two coaxial cylinders.
    appendValue(out, "Capacitance (2 plates) = ", (aext + aint) * 0.5L / w * 0.01L * epsilon0 * k, " pF");

    const Extended lt = ln(dt / dti);
    const Extended lb = ln(db / dbi);
    appendValue(out, "Capacitance (2 cylinders) = ", (twoPi * h * epsilon0 * k) / ((lb + lt) * 50), " pF");
}

}  // namespace

const Calculator leydenJar{
    "leyden",
    "Leyden jar with a conical cup: plate shapes, areas and capacitance",
    {
        {"Es", "Cup side length (cm)", "16"},
        {"Edmax", "Cup diameter at top (cm)", "8.1"},
        {"Edmin", "Cup diameter at bottom (cm)", "6.45"},
        {"Eh", "Effective plate length (cm)", "5"},
        {"Eh0", "Distance from bottom of cup (cm)", "1"},
        {"Ew", "Cup wall thickness (cm)", "0.25"},
        {"Ee", "Relative dielectric constant", "2.26"},
    },
    {},
    calculate,
};

}  // namespace voltaro
