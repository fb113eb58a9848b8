#include "core/calculators/machine.h"

#include <string>
#include <string_view>

#include "core/calculators/build_checks.h"
#include "core/number/readable_number.h"
#include "core/physics/air.h"

namespace voltaro {
namespace {

constexpr int diskItem = 1;
constexpr int pulleyItem = 1;
constexpr int bothSidesItem = 1;

constexpr long double pi = 3.14159265358979323851L;
constexpr long double epsilon0 = 8.8541878128L;  // pF/m
// The units the boxes are typed in, brought together.
constexpr long double microcoulombsPerPicofaradKilovolt = 0.1L;  // per m² from pF/m × kV/cm
constexpr long double metresPerCentimetre = 0.01L;
constexpr long double squareMetresPerSquareCentimetre = 0.0001L;
constexpr long double secondsPerPicofaradKilovoltPerMicroampere = 0.001L;
constexpr long double kilovoltsPerMicroampereGigaohm = 1;
constexpr long double secondsPerGigaohmPicofarad = 0.001L;
constexpr long double sparksPerMicroamperePerPicofaradKilovolt = 1000;  // a second
constexpr long double joulesPerPicofaradKilovoltSquared = 0.000001L;
constexpr long double wattsPerMicroampereKilovolt = 0.001L;

constexpr QuantityInfo surfaceChargeDensity{"surface_charge_density", "µC/m²"};
constexpr QuantityInfo current{"current", "µA"};
constexpr QuantityInfo chargingTime{"charging_time", "s"};
constexpr QuantityInfo settlingVoltage{"settling_voltage", "kV"};
constexpr QuantityInfo timeConstant{"time_constant", "s"};
constexpr QuantityInfo sparkRate{"spark_rate", "1/s"};
constexpr QuantityInfo sparkEnergy{"spark_energy", "J"};
constexpr QuantityInfo power{"power", "W"};
const CaseInfo charging{"charging", {"reaches_target", "never"}};

std::string number(Extended value)
{
    return readableNumber(Stored(value).value());
}

BuildProblem notPositiveSpeed(std::string_view what, std::string_view are, double value, std::string_view unit)
{
    if (value > 0)
        return std::nullopt;
    return "the " + std::string(what) + " " + std::string(are) + " " + readableNumber(value) + std::string(unit) +
           ", and every speed must be more than 0";
}

// The charged ring of a disk machine, warned of as a builder sees it.
BuildProblems ringProblems(double inner, double outer, double faces)
{
    BuildProblems problems;
    if (inner < 0)
        problems.push_back("the inner radius of the charged ring is " + readableCm(inner) +
                           ", and cannot be less than 0");
    note(problems, notPositive("outer radius of the charged ring", outer));
    if (inner >= outer)
        problems.push_back("the inner radius of the charged ring, " + readableCm(inner) +
                           ", is not below its outer radius, " + readableCm(outer));
    if (!(faces > 0))
        problems.push_back("the number of charged faces is " + readableNumber(faces) + ", and must be more than 0");
    return problems;
}

// Reads the machine's own boxes, warning of what cannot be built; returns the
// area its charged surfaces carry past the collectors each second (m²/s) and
// says what it is in `machine`.
Stored sweptArea(const Inputs& in, LineSink& out, std::string& machine)
{
    if (in.choice("kind", out) == diskItem) {
        const Stored inner = in.number("inner_radius", out);  // cm
        const Stored outer = in.number("outer_radius", out);  // cm
        const Stored revolutions = in.number("revolutions", out);
        const Stored faces = in.number("charged_faces", out);
        warnOf(out, ringProblems(inner.value(), outer.value(), faces.value()));
        warnOf(out, notPositiveSpeed("revolutions per second", "are", revolutions.value(), ""));
        machine = "disks, charged ring from " + in.text("inner_radius") + " to " + in.text("outer_radius") + " cm, " +
                  in.text("revolutions") + " revolutions a second, " + in.text("charged_faces") +
                  (in.text("charged_faces") == "1" ? " charged face" : " charged faces");
        // Each face: a ring element at r moves at 2πr·f, so ∫ 2πr·f dr = π(r₂² − r₁²)·f
        // (surface current K = σ·v: D. J. Griffiths, Introduction to Electrodynamics, 4th ed., §5.1.3).
        return Stored{faces * pi * (outer * outer - inner * inner) * squareMetresPerSquareCentimetre * revolutions};
    }
    const Stored width = in.number("belt_width", out);  // cm
    warnOf(out, notPositive("belt width", width.value()));
    machine = "belt " + in.text("belt_width") + " cm wide";
    Stored speed{0};  // m/s
    if (in.choice("belt_speed_given_by", out) == pulleyItem) {
        const Stored diameter = in.number("pulley_diameter", out);  // cm
        const Stored revolutions = in.number("revolutions", out);
        warnOf(out, notPositive("pulley diameter", diameter.value()));
        warnOf(out, notPositiveSpeed("revolutions per second", "are", revolutions.value(), ""));
        speed = Stored{pi * diameter * metresPerCentimetre * revolutions};
        machine += " on a " + in.text("pulley_diameter") + " cm pulley at " + in.text("revolutions") +
                   " revolutions a second (" + number(speed) + " m/s)";
    } else {
        speed = in.number("belt_speed", out);
        warnOf(out, notPositiveSpeed("belt speed", "is", speed.value(), " m/s"));
        machine += " at " + in.text("belt_speed") + " m/s";
    }
    // The surface current K = σ·v over the belt's width: I = σ·w·v (Griffiths, §5.1.3).
    return Stored{width * metresPerCentimetre * speed};
}

void calculate(const Inputs& in, LineSink& out)
{
    std::string machine;
    const Stored area = sweptArea(in, out, machine);                  // m²/s
    const Stored breakdownField = in.number("breakdown_field", out);  // kV/cm
    const bool bothSides = in.choice("field_on", out) == bothSidesItem;
    const Stored efficiency = in.number("efficiency", out);
    const Stored density = readRelativeAirDensity(in, out);
    const Stored capacitance = in.number("capacitance", out);       // pF
    const Stored targetVoltage = in.number("target_voltage", out);  // kV
    const Stored leakage = in.number("leakage_resistance", out);    // GΩ, 0 for none
    const Stored gapVoltage = in.number("gap_voltage", out);        // kV
    if (!(efficiency > 0 && efficiency <= 1))
        out.addWarning("the efficiency is " + readableNumber(efficiency.value()) +
                       ", and must be more than 0 and at most 1");

    // Gauss's law: a conductor's surface with the field on one side holds σ = ε₀·E,
    // a sheet of charge with the field on both sides σ = 2·ε₀·E (Griffiths, ch. 2:
    // the field of a conductor's surface, of an infinite plane). E is the air's
    // breakdown field scaled by δ, as the sphere-gap and corona figures are.
    const Stored sigma{(bothSides ? 2 : 1) * epsilon0 * (breakdownField * density) * efficiency *
                       microcoulombsPerPicofaradKilovolt};  // µC/m²
    const Stored amperes{sigma * area};                     // µA
    const bool leaks = leakage != 0;
    const Stored settling{amperes * leakage * kilovoltsPerMicroampereGigaohm};  // kV
    const Stored tau{leakage * capacitance * secondsPerGigaohmPicofarad};       // s
    // Without leakage a current source charges C linearly, t = C·V/I; with R across
    // it, V(t) = I·R·(1 − e^(−t/RC)), so t = −RC·ln(1 − V/(I·R)) (P. Horowitz and
    // W. Hill, The Art of Electronics, 3rd ed., §1.4); never once I·R ≤ V.
    const bool reaches = leaks ? settling > targetVoltage : amperes > 0;
    const Stored time{!reaches ? Extended(0)
                      : leaks  ? -tau * ln(1 - targetVoltage / settling)
                               : capacitance * targetVoltage / amperes * secondsPerPicofaradKilovoltPerMicroampere};
    // The gap fires each time the current has brought C up to its voltage again.
    const Stored sparks{amperes / (capacitance * gapVoltage) * sparksPerMicroamperePerPicofaradKilovolt};
    // W = C·V²/2 (Griffiths, §2.5.4)
    const Stored energy{0.5L * capacitance * gapVoltage * gapVoltage * joulesPerPicofaradKilovoltSquared};
    const Stored watts{amperes * targetVoltage * wattsPerMicroampereKilovolt};

    // Every number is formatted before the first line, so a fault appends nothing.
    const std::string sigmaLine =
        "Charge density: " + number(sigma) + " µC/m² (" +
        (bothSides ? "σ = 2·ε₀·E, the field on both sides" : "σ = ε₀·E, the field on one side") +
        "; E = " + in.text("breakdown_field") + " kV/cm × δ, efficiency " + in.text("efficiency") + ")";
    const bool disks = in.choice("kind") == diskItem;
    const std::string currentLine =
        "Current: " + number(amperes) + " µA (" + (disks ? "π(r₂² − r₁²)·f·σ per face" : "σ·w·v") + ")";
    const std::string toTarget = "Charging " + in.text("capacitance") + " pF to " + in.text("target_voltage") + " kV: ";
    const std::string chargingLine =
        reaches ? toTarget + number(time) + " s (" + (leaks ? "−RC·ln(1 − V/(I·R))" : "C·V/I, no leakage") + ")"
        : leaks ? toTarget + "never, the leakage holds it at " + number(settling) + " kV"
                : toTarget + "never, the machine delivers no current";
    const std::string settlingLine = leaks ? "Settling voltage: " + number(settling) + " kV (I·R with " +
                                                 in.text("leakage_resistance") + " GΩ), time constant " + number(tau) +
                                                 " s (R·C)"
                                           : std::string("Settling voltage: none without leakage");
    const std::string sparkLine = "Sparks over " + in.text("gap_voltage") + " kV: " + number(sparks) +
                                  " a second (I/(C·V), leakage aside), " + number(energy) + " J each (½·C·V²)";
    const std::string powerLine = "Power at " + in.text("target_voltage") + " kV: " + number(watts) + " W (I·V)";
    const std::string airLine = "Air: " + airText(in) + ", relative density δ = " + number(density);

    out.addLine("");
    out.addLine("Machine current and charging: " + machine);
    out.addLine(airLine);
    out.addLine(sigmaLine);
    out.addQuantity(surfaceChargeDensity, sigma.value());
    out.addLine(currentLine);
    out.addQuantity(current, amperes.value());
    out.addLine(chargingLine);
    if (reaches)
        out.addQuantity(chargingTime, time.value());
    out.addCase(charging, reaches ? "reaches_target" : "never");
    out.addLine(settlingLine);
    if (leaks) {
        out.addQuantity(settlingVoltage, settling.value());
        out.addQuantity(timeConstant, tau.value());
    }
    out.addLine(sparkLine);
    out.addQuantity(sparkRate, sparks.value());
    out.addQuantity(sparkEnergy, energy.value());
    out.addLine(powerLine);
    out.addQuantity(power, watts.value());
}

}  // namespace

const Calculator machineCurrent{
    "machine",
    "Machine current and charging: belt or disk current, charging time, settling voltage, sparks",
    {
        {"belt_width", "Belt width (cm)", "3", {}, "cm"},
        {"belt_speed", "Belt speed (m/s)", "3.88", {}, "m/s"},
        {"pulley_diameter", "Pulley diameter (cm)", "3.8", {}, "cm"},
        {"revolutions", "Revolutions per second", "10", {}, "1/s"},
        {"inner_radius", "Inner radius of the charged ring (cm)", "9", {}, "cm"},
        {"outer_radius", "Outer radius of the charged ring (cm)", "13", {}, "cm"},
        {"charged_faces", "Charged disk faces", "2"},
        {"breakdown_field", "Breakdown field (kV/cm)", "30", {}, "kV/cm"},
        {"efficiency", "Efficiency (share of that limit)", "1"},
        airTemperatureField,
        airPressureField,
        airAltitudeField,
        {"capacitance", "Capacitance (pF)", "7.51", {}, "pF"},
        {"target_voltage", "Target voltage (kV)", "100", {}, "kV"},
        {"leakage_resistance", "Leakage resistance (GΩ, 0: none)", "0", {}, "GΩ"},
        {"gap_voltage", "Spark-over voltage of the gap (kV)", "50", {}, "kV"},
    },
    {
        {"kind", "Machine", {"belt (Van de Graaff)", "disks (influence machine)"}, 0},
        {"belt_speed_given_by", "Belt speed given by", {"belt speed", "pulley and revolutions"}, 0},
        {"field_on", "Charge density: field on", {"one side: σ = ε₀·E", "both sides: σ = 2·ε₀·E"}, 0},
        airGivenByChoice(),
    },
    {relativeAirDensityQuantity, surfaceChargeDensity, current, chargingTime, settlingVoltage, timeConstant, sparkRate,
     sparkEnergy, power},
    {charging},
    calculate,
    {},
    {},
    {"belt_speed", current.name},
};

}  // namespace voltaro
