/*
 * Works out the electrical figures of a toroid from its two diameters, its height and the air
 * around it. The calculation reads and reports the boxes, refuses impossible shapes, then has the
 * field engine solve the rest. The solution gives the capacitance and the highest surface field
 * per kilovolt, and the voltages, charge and energy are scaled from those two. Peek's onset field
 * and the builders' formula are worked out beside it. A separate range function limits the tube
 * diameter by the same geometry, so its upper limits have to stay inside the ones the calculation
 * enforces.
 */
#include "core/calculators/toroid.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/errors.h"
#include "core/field/field_solution.h"
#include "core/number/length_text.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"
#include "core/physics/peek.h"

namespace voltaro {
namespace {

// Index of "isolated" in the surroundings choice at the end of the file. Reordering that list
// without changing this number would swap the two cases, both here and in the tube diameter range.
constexpr int isolatedItem = 1;

// 1 pF at 1 kV holds 10^-12 × 10^3 = 10^-9 C, which is 0.001 µC. For the energy the voltage counts
// twice: 10^-12 × 10^6 = 10^-6 J.
constexpr long double microcoulombsPerPicofaradKilovolt = 0.001L;
constexpr long double joulesPerPicofaradKilovoltSquared = 0.000001L;
constexpr long double breakoutField = 30;  // kV/cm, the figure builders quote

constexpr QuantityInfo capacitance{"capacitance", "pF"};
constexpr QuantityInfo maximumField{"maximum_field", "kV/cm"};
constexpr QuantityInfo fieldFactor{"field_factor", ""};
constexpr QuantityInfo breakoutVoltage{"breakout_voltage", "kV"};
constexpr QuantityInfo onsetVoltage{"onset_voltage", "kV"};
constexpr QuantityInfo charge{"charge", "µC"};
constexpr QuantityInfo energy{"energy", "J"};
constexpr QuantityInfo empiricalCapacitance{"empirical_capacitance", "pF"};

// The toroid formula builders use, D and d in cm:
// C = 2.8 · (1.2781 − d/D) · √(0.1217 · d · (D − d)) pF.
Extended empiricalToroidCapacitance(Extended outer, Extended tube)
{
    // Needs a tube thinner than the outer diameter, or the root is of a negative number; the
    // checks in calculate come first. For D = 60 and d = 15: 2.8 × 1.0281 × √82.15, about 26.1 pF.
    return 2.8L * (1.2781L - tube / outer) * sqrt(0.1217L * tube * (outer - tube));
}

// A length box: its value in cm, reported as an input.
Stored length(const Inputs& in, std::string_view field, LineSink& out)
{
    const Stored cm = lengthInCentimetres(in.text(field), field);
    out.addInput(field, cm.value());
    return cm;
}

std::string cm(double value)
{
    return readableNumber(value) + " cm";
}

// Every box is read and reported before the first shape check, and the values are computed before
// the first line is written, so a refused shape leaves its inputs in the sink but no result lines.
void calculate(const Inputs& in, LineSink& out)
{
    const Stored outer = length(in, "outer_diameter", out);
    const Stored tube = length(in, "tube_diameter", out);
    const Stored height = length(in, "height", out);  // of the centre plane
    const bool isolated = in.choice("surroundings", out) == isolatedItem;
    const Stored voltage = in.number("voltage", out);  // kV
    const Stored surfaceFactor = in.number("surface_factor", out);
    const Stored density = readRelativeAirDensity(in, out);

    // The checks run from simple to dependent: the later ones compare the tube with an outer
    // diameter already known to be positive. Written as a negated "more than", the test also
    // refuses a NaN.
    if (!(outer.value() > 0))
        throw Error(ErrorKind::Refused, "The outer diameter must be more than 0", "outer_diameter");
    if (!(tube.value() > 0))
        throw Error(ErrorKind::Refused, "The tube diameter must be more than 0", "tube_diameter");
    if (!(tube.value() < outer.value() / 2))
        throw Error(ErrorKind::Refused,
                    "The tube diameter must be less than half the outer diameter: the hole would close",
                    "tube_diameter");
    if (tube.value() < field::thinnestTube * outer.value())
        throw Error(ErrorKind::Refused, std::string("The tube diameter") + field::thinnestTubeReason, "tube_diameter");
    const double tubeRadius = tube.value() / 2;
    // The margin is relative to the tube radius, so it works at any size: a 15 cm tube must have
    // its centre more than 7.5 cm up by over 7.5 × 10^-9 cm. An isolated toroid has no floor to
    // touch and skips the check.
    if (!isolated && !(height.value() - tubeRadius > 1e-9 * tubeRadius))
        throw Error(ErrorKind::Refused,
                    "The height must be more than half the tube diameter: the toroid would touch the floor", "height");

    // Isolated, the height only places the picture's centre.
    const auto solved = [&] {
        // An engine error is thrown again with the same kind and message but tied to a box the
        // user can change: the height above a floor, the tube diameter when isolated.
        try {
            return field::solvedField(std::vector{field::Electrode::torus(outer.value(), tube.value(), height.value())},
                                      isolated ? field::Surroundings::Isolated : field::Surroundings::EarthedFloor);
        } catch (const Error& error) {
            // What the engine cannot settle is a toroid too near the floor, or too thin for its size.
            throw Error(error.kind(), error.message(), isolated ? "tube_diameter" : "height");
        }
    }();
    out.addFieldSolution(solved);
    // A reference into the object that solved holds, so solved has to stay in scope for as long as
    // the solution is used.
    const field::FieldSolution& solution = *solved;
    // The field grows in proportion to the voltage, so one solution per kilovolt serves every
    // voltage below. If it were 0.05 kV/cm per kV, 100 kV would give 5 kV/cm and 30 kV/cm would be
    // reached at 30 / 0.05 = 600 kV.
    const field::FieldAt highest = solution.highestField();  // kV/cm per kV
    const Extended perKilovolt{highest.field};
    const Stored capacitancePicofarads{Extended(solution.capacitance())};
    const Stored field{perKilovolt * voltage};
    // Has no unit: the surface field as a multiple of V / tube radius. With 0.05 per kV and a 7.5
    // cm radius it is 0.375, and 0.375 × 100 / 7.5 gives back 5 kV/cm.
    const Stored factor{perKilovolt * Extended(tubeRadius)};
    const Stored breakout{breakoutField / perKilovolt};
    // Peek's rule is applied with the tube radius as the conductor's radius. Dividing the result
    // by the field per kilovolt turns it into a voltage, as for breakout.
    const Stored onsetField{peekConductorOnsetField(density, surfaceFactor, Extended(tubeRadius))};
    const Stored onset{onsetField / perKilovolt};
    const Stored chargeMicrocoulombs{capacitancePicofarads * voltage * microcoulombsPerPicofaradKilovolt};
    // W = C·V²/2
    const Stored energyJoules{0.5L * capacitancePicofarads * voltage * voltage * joulesPerPicofaradKilovoltSquared};
    const Stored empirical{empiricalToroidCapacitance(outer, tube)};
    // Relative to the computed capacitance, not the empirical one: 26 pF beside a computed 25 pF
    // is +4 %.
    const Stored difference{(empirical / capacitancePicofarads - 1) * 100};  // %

    // The search places the point to about 10^-6 of the tube; nearer the centre plane than
    // a ten-thousandth of it is on the plane.
    const double offset = highest.z - height.value();
    // For a 15 cm tube, offsets below 0.0015 cm are shown as 0, which keeps search noise and its
    // sign out of the text.
    const double fromCentrePlane = std::abs(offset) < 1e-4 * tube.value() ? 0.0 : offset;

    out.addLine("");
    out.addLine(
        "Toroid and corona ring: outer diameter " + cm(outer.value()) + ", tube diameter " + cm(tube.value()) + ", " +
        (isolated ? std::string("isolated") : "centre plane " + cm(height.value()) + " above an earthed floor") +
        ", surface factor " + readableNumber(surfaceFactor.value()));
    out.addLine("Air: " + airText(in) + ", relative density δ = " + readableNumber(density.value()));
    out.addLine("Capacitance:            " + readableNumber(capacitancePicofarads.value()) + " pF");
    out.addQuantity(capacitance, capacitancePicofarads.value());
    out.addLine("Highest surface field:  " + readableNumber(field.value()) + " kV/cm at " +
                readableNumber(voltage.value()) + " kV, " + readableNumber(factor.value()) + " × V / tube radius, at " +
                cm(highest.r) + " from the axis and " + cm(fromCentrePlane) + " from the centre plane");
    out.addQuantity(maximumField, field.value());
    out.addQuantity(fieldFactor, factor.value());
    out.addLine("Breakout voltage:       " + readableNumber(breakout.value()) + " kV (30 kV/cm on the surface)");
    out.addQuantity(breakoutVoltage, breakout.value());
    out.addLine("Corona onset voltage:   " + readableNumber(onset.value()) + " kV (Peek's onset field " +
                readableNumber(onsetField.value()) + " kV/cm)");
    out.addQuantity(onsetVoltage, onset.value());
    out.addLine("Charge and energy at " + readableNumber(voltage.value()) + " kV: " +
                readableNumber(chargeMicrocoulombs.value()) + " µC, " + readableNumber(energyJoules.value()) + " J");
    out.addQuantity(charge, chargeMicrocoulombs.value());
    out.addQuantity(energy, energyJoules.value());
    // A plus sign is added by hand because only a negative difference brings its own sign.
    out.addLine("Empirical toroid formula: " + readableNumber(empirical.value()) + " pF (" +
                (difference.value() >= 0 ? "+" : "") + readableNumber(difference.value(), 3) + " %)");
    out.addQuantity(empiricalCapacitance, empirical.value());
}

// The tube diameters a toroid of its outer diameter can have: from a
// thousandth of it, thinner than any corona ring, to where its hole closes or,
// above the floor, where its tube touches the floor.
FieldRange tubeDiameters(const Inputs& in)
{
    // Short of each end by more than the calculation's own margin.
    constexpr double clear = 1 - 1e-8;
    constexpr double thinnest = 1e-3;
    const double outer = lengthInCentimetres(in.text("outer_diameter"), "outer_diameter").value();
    // Starts with the limit set by the hole, which holds in both surroundings. An outer diameter
    // of 60 cm gives 0.06 cm to just under 30 cm.
    FieldRange range{
        outer * thinnest,
        outer / 2 * clear,
        {},
        "the hole closes at a tube diameter of half the outer diameter, " + cm(outer / 2) + ": use a larger toroid"};
    const double height = lengthInCentimetres(in.text("height"), "height").value();
    // The floor matters only when it is reached before the hole closes. With an outer diameter of
    // 60 cm, a height of 100 cm leaves the 30 cm limit, while a height of 10 cm lowers it to just
    // under 20 cm.
    if (in.choice("surroundings") != isolatedItem && 2 * height < outer / 2) {
        // At this end the tube radius is short of the height by 10^-8 of it, ten times the gap
        // that calculate asks for, so the end itself still passes that check.
        range.high = 2 * height * clear;
        range.highWhy =
            "the tube touches the floor at a tube diameter of twice the height, " + cm(2 * height) + ": raise it";
    }
    return range;
}

}  // namespace

// The box names here are the keys that calculate and tubeDiameters read by, so a renamed box must
// be renamed in both.
const Calculator toroid{
    "toroid",
    "Toroid and corona ring: capacitance, highest surface field, breakout and corona onset voltages",
    {
        {"outer_diameter", "Outer diameter (cm)", "60", {}, "cm"},
        {"tube_diameter", "Tube diameter (cm)", "15", {}, "cm"},
        {"height", "Centre plane above the floor (cm)", "100", {}, "cm"},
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
    {relativeAirDensityQuantity, capacitance, maximumField, fieldFactor, breakoutVoltage, onsetVoltage, charge, energy,
     empiricalCapacitance},
    {},
    calculate,
    {},
    {},
    {"tube_diameter", breakoutVoltage.name, tubeDiameters},
};

}  // namespace voltaro
