/*
 * Solves the electrostatic field of an assembly of round electrodes once and scales that solution
 * to every result. The solution's fields are per kV on the terminal, so a field at a voltage is a
 * product, and a breakout or onset voltage is a limiting field divided by the field per kV.
 * calculate parses the shapes, solves, finds the shape with the highest field, chooses Peek's
 * formula by the spot where that field lies, then reports. The helpers before it word the shapes
 * and places for the lines.
 */
#include "core/calculators/electrodes.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/calculators/shape_list.h"
#include "core/errors.h"
#include "core/field/field_solution.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"
#include "core/physics/peek.h"

namespace voltaro {
namespace {

using Kind = field::Electrode::Kind;

// The index of "isolated" among the items of the surroundings choice at the end of the file;
// reordering those items means changing this too.
constexpr int isolatedItem = 1;
constexpr std::string_view shapesField = "shapes";

// With the two factors below, 20 pF at 100 kV gives 20 × 100 × 0.001 = 2 µC and 0.5 × 20 × 100² ×
// 0.000001 = 0.1 J.
constexpr long double microcoulombsPerPicofaradKilovolt = 0.001L;
constexpr long double joulesPerPicofaradKilovoltSquared = 0.000001L;
constexpr long double breakoutField = 30;  // kV/cm, the figure builders quote

constexpr QuantityInfo capacitance{"capacitance", "pF"};
constexpr QuantityInfo maximumField{"maximum_field", "kV/cm"};
constexpr QuantityInfo breakoutVoltage{"breakout_voltage", "kV"};
constexpr QuantityInfo onsetVoltage{"onset_voltage", "kV"};
constexpr QuantityInfo charge{"charge", "µC"};
constexpr QuantityInfo energy{"energy", "J"};
constexpr std::array<QuantityInfo, electrodeFieldQuantities> electrodeField{{
    {"field_1", "kV/cm"},
    {"field_2", "kV/cm"},
    {"field_3", "kV/cm"},
    {"field_4", "kV/cm"},
    {"field_5", "kV/cm"},
    {"field_6", "kV/cm"},
}};

// The sphere on a column with a corona ring around it: a 50 cm terminal 1.5 m
// up, a ring of 6 cm tube around its middle, the metal top of the column under it.
constexpr std::string_view exampleAssembly = "sphere:25@150; torus:80,6@150; capsule:5,60@90";

std::string cm(double value)
{
    return readableNumber(value) + " cm";
}

std::string kindName(Kind kind)
{
    // The name is the form's text before its first colon; with no colon, find gives npos and
    // substr keeps the whole form.
    const std::string_view form = shapeForm(kind);
    return std::string(form.substr(0, form.find(':')));
}

// "torus 80 cm across, tube 6 cm", as the line of the shape reads.
std::string sizes(const field::Electrode& e)
{
    switch (e.kind) {
        case Kind::Sphere:
            return "sphere of radius " + cm(e.first);
        case Kind::Torus:
            return "torus " + cm(e.first) + " across, tube " + cm(e.second);
        case Kind::Capsule:
            return "capsule of radius " + cm(e.first) + ", " + cm(e.second) + " long";
        case Kind::Disk:
            return "disk " + cm(e.first) + " across, " + cm(e.second) + " thick";
    }
    // Reached only by a value outside the four kinds. With no default in the switch, a compiler
    // can warn when a new kind has no case.
    return {};
}

// The radius of the surface's tightest curve, with which Peek's onset field is taken.
double roundingRadius(const field::Electrode& e)
{
    switch (e.kind) {
        case Kind::Sphere:
        case Kind::Capsule:
            return e.first;
        case Kind::Torus:
        case Kind::Disk:
            // `second` is the tube's diameter or the disk's thickness, so it is halved:
            // "torus:80,6" gives 3 cm. For a sphere and a capsule `first` is a radius already.
            return e.second / 2;
    }
    return e.first;
}

// Where a highest field lies: the search places it to about 10^-6 of the
// shape, so nearer the axis than 10^-4 of the shape is on it.
std::string place(const field::FieldAt& at, const field::Electrode& on, bool isolated)
{
    // For a shape whose extent is 50 cm, an r below 0.005 cm is shown as 0, which keeps the
    // search's small errors out of the text.
    const double r = at.r < 1e-4 * field::extent(on) ? 0.0 : at.r;
    return cm(r) + " from the axis, " + cm(at.z) + (isolated ? " up" : " above the floor");
}

// A sphere, and a capsule's hemispherical ends, take Peek's field of a sphere;
// the tube of a torus, a capsule's side and a disk's rim that of a round conductor.
bool roundedLikeASphere(const field::Electrode& e, const field::FieldAt& at)
{
    if (e.kind == Kind::Sphere)
        return true;
    // The straight side ends one radius short of each tip. For "capsule:5,60@90" that is 60 / 2 -
    // 5 = 25 cm from the centre, so a spot above 115 cm or below 65 cm is on a round end, and one
    // at exactly 25 cm counts as the side.
    return e.kind == Kind::Capsule && std::abs(at.z - e.height) > e.second / 2 - e.first;
}

void calculate(const Inputs& in, LineSink& out)
{
    const std::vector<field::Electrode> shapes = readShapeList(in.text(shapesField), shapesField);
    // Echoes the list written back from the parsed shapes, not the text as typed.
    out.addTextInput(shapesField, shapeListText(shapes));
    const bool isolated = in.choice("surroundings", out) == isolatedItem;
    const Stored voltage = in.number("voltage", out);  // kV
    const Stored surfaceFactor = in.number("surface_factor", out);
    const Stored density = readRelativeAirDensity(in, out);

    // An Error from the solver keeps its kind and message but is thrown again with the shapes
    // field, so the fault is reported against that box. Wrapping the try in a lambda that is
    // called at once lets `solved` be const.
    const auto solved = [&] {
        try {
            return field::solvedField(shapes,
                                      isolated ? field::Surroundings::Isolated : field::Surroundings::EarthedFloor);
        } catch (const Error& error) {
            throw Error(error.kind(), error.message(), std::string(shapesField));
        }
    }();
    out.addFieldSolution(solved);
    const field::FieldSolution& solution = *solved;
    const field::FieldAt highest = solution.highestField();  // kV/cm per kV
    std::size_t highestOn = 0;
    // Finds which shape carries the overall highest field by comparing for exact equality. When
    // several shapes share it, as two equal electrodes placed alike may, the last of them is the
    // one named.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (solution.highestField(i).field == highest.field)
            highestOn = i;
    const field::Electrode& hottest = shapes[highestOn];

    const Extended perKilovolt{highest.field};
    const Stored capacitancePicofarads{Extended(solution.capacitance())};
    // Each electrode's potential is a fixed fraction of the terminal's voltage, so all fields grow
    // in proportion to it and the highest spot stays where it is. At 0.04 kV/cm per kV, 100 kV
    // gives 4 kV/cm and breakout comes at 30 / 0.04 = 750 kV.
    const Stored field{perKilovolt * voltage};
    const Stored breakout{breakoutField / perKilovolt};
    const Extended rounding{roundingRadius(hottest)};
    // The formula depends on the spot as well as the kind: a capsule is taken as a sphere when its
    // highest field is on an end, and as a round conductor when it is on the side.
    const bool sphereLike = roundedLikeASphere(hottest, highest);
    const Stored onsetField{sphereLike ? peekSphereOnsetField(density, surfaceFactor, rounding)
                                       : peekConductorOnsetField(density, surfaceFactor, rounding)};
    // The onset field depends on the air, the surface factor and the radius but not on the
    // voltage, so one division gives the onset voltage.
    const Stored onset{onsetField / perKilovolt};
    // Q = C·V is the sum of each electrode's charge times its fraction of V.
    const Stored chargeMicrocoulombs{capacitancePicofarads * voltage * microcoulombsPerPicofaradKilovolt};
    // W = C·V²/2
    const Stored energyJoules{0.5L * capacitancePicofarads * voltage * voltage * joulesPerPicofaradKilovoltSquared};

    // Result lines start only here, so an error thrown while reading, solving or applying the
    // formulas above leaves none of them behind.
    out.addLine("");
    out.addLine("Electrode assembly: " + std::to_string(shapes.size()) + (shapes.size() == 1 ? " shape" : " shapes") +
                ", " + (isolated ? std::string("isolated") : "above an earthed floor") + ", surface factor " +
                readableNumber(surfaceFactor.value()));
    out.addLine("Air: " + airText(in) + ", relative density δ = " + readableNumber(density.value()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const field::Electrode& e = shapes[i];
        // The potential is a fraction of the terminal's voltage: exactly 1 is put in words, while
        // 0.5 reads "0.5 × the terminal's voltage".
        out.addLine("Shape " + std::to_string(i + 1) + ": " + sizes(e) + ", centre " +
                    (isolated ? "at " + cm(e.height) : cm(e.height) + " above the floor") + ", at " +
                    (e.potential == 1 ? std::string("the terminal's voltage")
                                      : readableNumber(e.potential) + " × the terminal's voltage"));
    }
    out.addLine("Capacitance:            " + readableNumber(capacitancePicofarads.value()) + " pF");
    out.addQuantity(capacitance, capacitancePicofarads.value());
    out.addLine("Highest surface field:  " + readableNumber(field.value()) + " kV/cm at " +
                readableNumber(voltage.value()) + " kV, on shape " + std::to_string(highestOn + 1) + " (" +
                kindName(hottest.kind) + "), " + place(highest, hottest, isolated));
    out.addQuantity(maximumField, field.value());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const field::FieldAt at = solution.highestField(i);
        const Stored onShape{Extended(at.field) * voltage};
        out.addLine("  on shape " + std::to_string(i + 1) + " (" + kindName(shapes[i].kind) +
                    "): " + readableNumber(onShape.value()) + " kV/cm, " + place(at, shapes[i], isolated));
        // The list may hold more shapes than the array has quantities, so this check keeps the
        // index in range.
        if (i < electrodeField.size())
            out.addQuantity(electrodeField[i], onShape.value());
    }
    out.addLine("Breakout voltage:       " + readableNumber(breakout.value()) + " kV (30 kV/cm on the surface)");
    out.addQuantity(breakoutVoltage, breakout.value());
    out.addLine("Corona onset voltage:   " + readableNumber(onset.value()) + " kV (Peek's onset field " +
                readableNumber(onsetField.value()) + " kV/cm of a " +
                (sphereLike ? std::string("sphere") : std::string("round conductor")) + " of radius " +
                cm(rounding.value()) + ")");
    out.addQuantity(onsetVoltage, onset.value());
    out.addLine("Charge and energy at " + readableNumber(voltage.value()) + " kV: " +
                readableNumber(chargeMicrocoulombs.value()) + " µC, " + readableNumber(energyJoules.value()) + " J");
    out.addQuantity(charge, chargeMicrocoulombs.value());
    out.addQuantity(energy, energyJoules.value());
}

std::vector<QuantityInfo> quantities()
{
    // Same order as calculate reports them, with the air density first because it comes from
    // reading the air boxes.
    std::vector<QuantityInfo> all{relativeAirDensityQuantity, capacitance, maximumField};
    all.insert(all.end(), electrodeField.begin(), electrodeField.end());
    all.insert(all.end(), {breakoutVoltage, onsetVoltage, charge, energy});
    return all;
}

}  // namespace

const Calculator electrodes{
    "electrodes",
    "Electrode assembly: capacitance, highest surface field on each electrode, breakout and corona onset voltages",
    {
        {"shapes", "Shapes (KIND:SIZES@HEIGHT:POTENTIAL; ...)", exampleAssembly},
        {"voltage", "Voltage (kV)", "100", {}, "kV"},
        {"surface_factor", "Surface factor m", "0.9"},
        airTemperatureField,
        airPressureField,
        airAltitudeField,
    },
    {
        {"surroundings", "Surroundings", {"above an earthed floor", "isolated"}, 0},
        airGivenByChoice(),
    },
    quantities(),
    {},
    calculate,
    {},
    {"shapes", "shape"},
    {"voltage", maximumField.name},
};

}  // namespace voltaro
