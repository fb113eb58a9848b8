#include "core/calculators/leyden_jar.h"

#include <string>
#include <string_view>

#include "core/constants.h"
#include "core/number/readable_number.h"
#include "core/number/real48.h"

namespace voltaro {
namespace {

constexpr long double twoPi = 2 * pi;
constexpr long double oneOver180 = 1.0L / 180;
constexpr long double oneOver360 = 1.0L / 360;

// The quantities of one plate, named after it.
struct PlateQuantities {
    std::string_view plate;  // "external" or "internal"
    QuantityInfo topDiameter;
    QuantityInfo bottomDiameter;
    QuantityInfo flatWidth;
    QuantityInfo outerRadius;
    QuantityInfo innerRadius;
    QuantityInfo angle;
    QuantityInfo innerChord;
    QuantityInfo outerChord;
    QuantityInfo area;
    CaseInfo shape;
};

const PlateQuantities externalPlate{
    "external",
    {"external_top_diameter", "cm"},
    {"external_bottom_diameter", "cm"},
    {"external_flat_width", "cm"},
    {"external_outer_radius", "cm"},
    {"external_inner_radius", "cm"},
    {"external_angle", "degrees"},
    {"external_inner_chord", "cm"},
    {"external_outer_chord", "cm"},
    {"external_area", "cm²"},
    {"external_plate_shape", {"annular_sector", "rectangle"}},
};

const PlateQuantities internalPlate{
    "internal",
    {"internal_top_diameter", "cm"},
    {"internal_bottom_diameter", "cm"},
    {"internal_flat_width", "cm"},
    {"internal_outer_radius", "cm"},
    {"internal_inner_radius", "cm"},
    {"internal_angle", "degrees"},
    {"internal_inner_chord", "cm"},
    {"internal_outer_chord", "cm"},
    {"internal_area", "cm²"},
    {"internal_plate_shape", {"annular_sector", "rectangle"}},
};

constexpr QuantityInfo plateHeight{"plate_height", "cm"};
constexpr QuantityInfo capacitancePlates{"capacitance_plates", "pF"};
constexpr QuantityInfo capacitanceCylinders{"capacitance_cylinders", "pF"};

// Appends "`label``value` `unit`" and reports the value.
void appendValue(LineSink& out, std::string_view label, const QuantityInfo& quantity, Extended value)
{
    out.addLine(std::string(label) + formatReal(value, 7, 2) + " " + std::string(quantity.unit));
    out.addQuantity(quantity, value.value());
}

// Appends the flat shape of a plate `h` long along the side between diameters
// `top` and `bottom`, keeps it in `shape` but for its chords, and returns its area (cm²).
Stored unroll(Stored top, Stored bottom, Stored h, const PlateQuantities& plate, UnrolledPlate& shape, LineSink& out)
{
    const std::string name(plate.plate);
    shape.topDiameter = top.value();
    shape.bottomDiameter = bottom.value();
    if (bottom == top) {
        out.addCase(plate.shape, "rectangle");
        const Stored width{pi * bottom};  // cm
        shape.width = width.value();
        appendValue(out, "* Flat " + name + " plate width = ", plate.flatWidth, pi * bottom);
        return Stored(pi * bottom * h);
    }

    // An annular sector; for a plate narrower at the top the radii and the angle come out negative.
    out.addCase(plate.shape, "annular_sector");
    shape.sector = true;
    const Stored rin{h / (top / bottom - 1)};      // cm
    const Stored rout{h / (1 - bottom / top)};     // cm
    const Stored alpha{(top - bottom) * 180 / h};  // degrees
    shape.innerRadius = rin.value();
    shape.outerRadius = rout.value();
    shape.angle = alpha.value();
    appendValue(out, "* Outer radius of flat " + name + " plate = ", plate.outerRadius, rout);
    appendValue(out, "* Inner radius of flat " + name + " plate = ", plate.innerRadius, rin);
    appendValue(out, "* Angle of flat " + name + " plate = ", plate.angle, alpha);

    const Extended halfAngleSine = sin(alpha * 0.5L * pi * oneOver180);
    appendValue(out, "* Inner chord = ", plate.innerChord, halfAngleSine * (2 * rin));
    appendValue(out, "* Outer chord = ", plate.outerChord, halfAngleSine * (2 * rout));

    return Stored((rout * rout - rin * rin) * pi * alpha * oneOver360);
}

// The plate from `h0` to `h0` + `h` along a cup side `s` long (cm), unless it lies on it.
BuildProblem plateOffTheCup(Stored s, Stored h0, Stored h)
{
    const Extended end = h0 + h;
    if (h0 >= 0 && end <= s)
        return std::nullopt;
    return "the plate, from " + readableNumber(h0.value()) + " to " + readableCm(static_cast<double>(end.value())) +
           " along the side, runs off the cup's side of " + readableCm(s.value());
}

BuildProblem notPositiveConstant(Stored k)
{
    if (k > 0)
        return std::nullopt;
    return "the relative dielectric constant is " + readableNumber(k.value()) + ", and it must be more than 0";
}

void calculate(const Inputs& in, LineSink& out)
{
    out.addLine("");
    const Stored s = in.number("Es", out);        // cm along the slant
    const Stored dmax = in.number("Edmax", out);  // cm
    const Stored dmin = in.number("Edmin", out);  // cm
    const Stored h = in.number("Eh", out);        // cm along the slant
    const Stored h0 = in.number("Eh0", out);      // cm along the slant
    const Stored w = in.number("Ew", out);        // cm
    const Stored k = in.number("Ee", out);

    // The cup's outer diameter grows linearly along the side from dmin to dmax.
    const Stored db{(dmax - dmin) / s * h0 + dmin};        // cm
    const Stored dt{(dmax - dmin) / s * (h0 + h) + dmin};  // cm
    out.addLine("Leyden jar (with no plate at the bottom)");
    appendValue(out, "External plate diameter at the top = ", externalPlate.topDiameter, dt);
    appendValue(out, "External plate diameter at the bottom = ", externalPlate.bottomDiameter, db);
    appendValue(out, "Plate height along the cup = ", plateHeight, h);

    LeydenJarPlates plates;
    plates.length = h.value();
    const Stored aext = unroll(dt, db, h, externalPlate, plates.external, out);  // cm²
    appendValue(out, "Area of external plate = ", externalPlate.area, aext);

    const Stored dti{dt - (2 * w)};  // cm
    const Stored dbi{db - (2 * w)};  // cm
    appendValue(out, "Internal plate diameter at the top = ", internalPlate.topDiameter, dti);
    appendValue(out, "Internal plate diameter at the bottom = ", internalPlate.bottomDiameter, dbi);

    const Stored aint = unroll(dti, dbi, h, internalPlate, plates.internal, out);  // cm²
    appendValue(out, "Area of internal plate = ", internalPlate.area, aint);

    warnOf(out, leydenJarCupProblems({s.value(), dmax.value(), dmin.value(), h.value(), h0.value(), w.value()}));
    warnOf(out, leydenJarProblems(plates));
    warnOf(out, notPositiveConstant(k));

    // As two flat plates of the mean area, w apart, and as two coaxial cylinders.
    appendValue(out, "Capacitance (2 plates) = ", capacitancePlates, (aext + aint) * 0.5L / w * 0.01L * epsilon0 * k);

    const Extended lt = ln(dt / dti);
    const Extended lb = ln(db / dbi);
    appendValue(out, "Capacitance (2 cylinders) = ", capacitanceCylinders,
                (twoPi * h * epsilon0 * k) / ((lb + lt) * 50));
}

// `name` as a message says it: "external plate".
void notePlateProblems(BuildProblems& problems, const std::string& name, const UnrolledPlate& plate)
{
    const std::size_t before = problems.size();
    note(problems, notPositive(name + "'s top diameter", plate.topDiameter));
    note(problems, notPositive(name + "'s bottom diameter", plate.bottomDiameter));
    if (problems.size() > before)
        return;
    if (!plate.sector) {
        note(problems, notPositive(name + "'s width", plate.width));
        return;
    }
    // From a full turn on, the sizes describe no cone: its side would lie flat or fold over.
    const Extended angle{plate.angle};
    if ((angle < 0 ? -angle : angle) >= 360)
        problems.push_back("the " + name + "'s angle is " + readableNumber(plate.angle) +
                           " degrees, a full turn or more, so no cup of these sizes unrolls flat");
}

}  // namespace

BuildProblems leydenJarCupProblems(const LeydenJarCup& cup)
{
    BuildProblems problems;
    // Along a side of no length every plate runs off it: that says nothing more.
    const bool hasSide = !note(problems, notPositive("cup side length", cup.side));
    note(problems, notPositive("cup top diameter", cup.topDiameter));
    note(problems, notPositive("cup bottom diameter", cup.bottomDiameter));
    if (hasSide)
        note(problems, plateOffTheCup(Stored(cup.side), Stored(cup.plateStart), Stored(cup.plateLength)));
    note(problems, notPositive("cup wall thickness", cup.wall));
    return problems;
}

BuildProblems leydenJarProblems(const LeydenJarPlates& plates)
{
    BuildProblems problems;
    note(problems, notPositive("plate length", plates.length));
    notePlateProblems(problems, "external plate", plates.external);
    notePlateProblems(problems, "internal plate", plates.internal);
    return problems;
}

const Calculator leydenJar{
    "leyden",
    "Leyden jar with a conical cup: plate shapes, areas and capacitance",
    {
        {"Es", "Cup side length (cm)", "16", "cup_side_length", "cm"},
        {"Edmax", "Cup diameter at top (cm)", "8.1", "cup_top_diameter", "cm"},
        {"Edmin", "Cup diameter at bottom (cm)", "6.45", "cup_bottom_diameter", "cm"},
        {"Eh", "Effective plate length (cm)", "5", "plate_length", "cm"},
        {"Eh0", "Distance from bottom of cup (cm)", "1", "plate_distance_from_bottom", "cm"},
        {"Ew", "Cup wall thickness (cm)", "0.25", "wall_thickness", "cm"},
        {"Ee", "Relative dielectric constant", "2.26", "dielectric_constant"},
    },
    {},
    {
        externalPlate.topDiameter,
        externalPlate.bottomDiameter,
        plateHeight,
        externalPlate.flatWidth,
        externalPlate.outerRadius,
        externalPlate.innerRadius,
        externalPlate.angle,
        externalPlate.innerChord,
        externalPlate.outerChord,
        externalPlate.area,
        internalPlate.topDiameter,
        internalPlate.bottomDiameter,
        internalPlate.flatWidth,
        internalPlate.outerRadius,
        internalPlate.innerRadius,
        internalPlate.angle,
        internalPlate.innerChord,
        internalPlate.outerChord,
        internalPlate.area,
        capacitancePlates,
        capacitanceCylinders,
    },
    {externalPlate.shape, internalPlate.shape},
    calculate,
    {{"Ee", MaterialProperty::relativePermittivity}},
    {},
    {"Eh", capacitancePlates.name},
};

}  // namespace voltaro
