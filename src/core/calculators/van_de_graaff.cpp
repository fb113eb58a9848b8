/*
 * Works out a Van de Graaff generator from its terminal radius, belt, pulleys and belt speed. The
 * breakdown field of air sets both the highest terminal voltage and the charge the belt carries.
 * The calculation picks the working voltage, warns of unsuitable sizes, then goes from belt length
 * to current and from radius to capacitance. Energy, charge, power, charging time and load all
 * follow from that voltage, current and capacitance, so the order of the steps matters. Inputs are
 * in cm and kV, the working values in V, A and F, and each result is converted back only when it
 * is reported.
 */
#include "core/calculators/van_de_graaff.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/constants.h"
#include "core/number/fixed_text.h"
#include "core/number/readable_number.h"

namespace voltaro {
namespace {

constexpr long double breakdownField = 3000000;                         // V/m in air
// The surface charge whose field σ/ε₀ equals the breakdown field: 8.85 × 10^-12 × 3 × 10^6, about
// 2.66 × 10^-5 C/m².
constexpr long double sigma = epsilon0FaradsPerMetre * breakdownField;  // C/m² on the belt
constexpr long double fourPiEpsilon = 4 * pi * epsilon0FaradsPerMetre;  // F/m

constexpr QuantityInfo maximumVoltage{"maximum_voltage", "kV"};
constexpr QuantityInfo terminalVoltage{"terminal_voltage", "kV"};
constexpr QuantityInfo beltLengthQuantity{"belt_length", "cm"};
constexpr QuantityInfo chargingCurrent{"charging_current", "µA"};
constexpr QuantityInfo terminalCapacitance{"terminal_capacitance", "pF"};
constexpr QuantityInfo storedEnergy{"stored_energy", "J"};
constexpr QuantityInfo terminalCharge{"terminal_charge", "µC"};
constexpr QuantityInfo electricalPower{"electrical_power", "W"};
constexpr QuantityInfo pulleyRotationSpeed{"pulley_rotation_speed", "rpm"};
constexpr QuantityInfo chargingTimeQuantity{"charging_time", "s"};
constexpr QuantityInfo maximumLoadQuantity{"maximum_load", "MOhms"};

// Appends "`label``value` `unit`" with `value` in fixed notation, and reports the value.
void appendValue(LineSink& out, std::string_view label, const QuantityInfo& quantity, Extended value, int width,
                 int decimals)
{
    // Only the text is rounded to the given decimals; the quantity reported next keeps the
    // unrounded value. The value must already be in the quantity's unit, since nothing is
    // converted here.
    out.addLine(std::string(label) + fixedText(value, width, decimals) + " " + std::string(quantity.unit));
    out.addQuantity(quantity, value.value());
}

void calculate(const Inputs& in, LineSink& out)
{
    const Stored r = in.number("Eradius", out);     // cm
    const Stored w = in.number("Ewidth", out);      // cm
    const Stored dp = in.number("Ediameter", out);  // cm
    const Stored s = in.number("Edistance", out);   // cm
    const Stored n = in.number("Eturns", out);      // 1/s
    const Stored vg = in.number("Evoltage", out);   // kV

    // A sphere's surface field is V / r, so the terminal holds the breakdown field times its
    // radius: 6.75 cm gives 0.0675 × 3,000,000 = 202,500 V.
    const Stored vmax{(0.01L * r) * breakdownField};  // V
    const Extended vmaxKilovolts = 0.001L * vmax;
    // Formatted before the first line is appended, so a failure here leaves no heading without its
    // result.
    const std::string vmaxText = fixedText(vmaxKilovolts, 5, 1);
    out.addLine("");
    out.addLine("Van de Graaff generator calculations");
    out.addLine("Maximum voltage: " + vmaxText + " kV");
    out.addQuantity(maximumVoltage, vmaxKilovolts.value());

    // Item 0 of the choice is "maximum". The voltage box is read in either case but counts only
    // for "as given", where its kV become V.
    const Stored v = in.choice("RGvoltage", out) == 0 ? vmax : Stored(1000 * vg);  // V
    appendValue(out, "Terminal voltage: ", terminalVoltage, 0.001L * v, 5, 1);

    warnOf(out, notPositive("terminal radius", r.value()));
    warnOf(out, notPositive("belt width", w.value()));
    warnOf(out, notPositive("pulley diameter", dp.value()));
    warnOf(out, notPositive("distance between the pulley centres", s.value()));
    // Can only fire for a voltage given by the user, such as 300 kV on a terminal that holds
    // 202.5. Without a positive maximum the comparison means nothing, and the radius warning above
    // already covers that.
    if (v > vmax && vmax > 0)
        out.addWarning("the terminal voltage, " + readableNumber(static_cast<double>((0.001L * v).value())) +
                       " kV, is more than the " + readableNumber(static_cast<double>(vmaxKilovolts.value())) +
                       " kV the terminal holds before the air breaks down");

    // Two straight runs between the centres plus half a turn round each of two equal pulleys: 2 ×
    // 42.5 + π × 3.8, about 96.9 cm.
    const Stored beltLength{(2 * s) + (pi * dp)};  // cm
    appendValue(out, "Belt length: ", beltLengthQuantity, beltLength, 5, 1);

    // Charge per square metre times the belt area passing per second.
    const Stored current{((((sigma * w) * 0.01L) * beltLength) * 0.01L) * n};  // A
    appendValue(out, "Charging current: ", chargingCurrent, current * 1000000, 6, 2);

    // The capacitance of a lone sphere, 4πε₀r: about 7.51 pF for 6.75 cm.
    const Stored capacitance{(fourPiEpsilon * r) * 0.01L};  // F
    appendValue(out, "Terminal capacitance: ", terminalCapacitance, 1e12L * capacitance, 6, 2);

    const Stored energy{((0.5L * capacitance) * v) * v};  // J
    appendValue(out, "Stored energy: ", storedEnergy, energy, 6, 4);

    appendValue(out, "Terminal charge: ", terminalCharge, (capacitance * v) * 1000000, 6, 4);

    const Stored power{v * current};  // W
    appendValue(out, "Electrical power: ", electricalPower, power, 6, 4);

    // Belt speed over pulley circumference, per minute.
    const Stored pulleySpeed{((beltLength * n) / (pi * dp)) * 60};  // rpm
    appendValue(out, "Pulley rotation speed ", pulleyRotationSpeed, pulleySpeed, 6, 2);

    // Charge on the terminal over the charge arriving per second, taking the current as constant
    // and without losses: about 1.52 µC / 3.09 µA = 0.49 s.
    const Stored chargingTime{(v * capacitance) / current};  // s
    appendValue(out, "Charging time ", chargingTimeQuantity, chargingTime, 6, 2);

    // The resistance that would draw the whole charging current at the terminal voltage; a lower
    // one would pull the voltage down.
    const Stored maximumLoad{v / current};  // ohm
    appendValue(out, "Maximum load ", maximumLoadQuantity, 1e-6L * maximumLoad, 8, 1);
}

}  // namespace

const Calculator vanDeGraaff{
    "vdg",
    "Van de Graaff generator: voltage, current and energy",
    {
        {"Eradius", "Terminal radius (cm)", "6.75", "terminal_radius", "cm"},
        {"Ewidth", "Effective belt width (cm)", "3", "belt_width", "cm"},
        {"Ediameter", "Pulley diameter (cm)", "3.8", "pulley_diameter", "cm"},
        {"Edistance", "Distance between pulley centers (cm)", "42.5", "pulley_distance", "cm"},
        {"Eturns", "Belt turns per second", "4", "belt_turns_per_second"},
        {"Evoltage", "Terminal voltage (kV)", "100", "given_terminal_voltage", "kV"},
    },
    {{"RGvoltage", "Terminal voltage", {"maximum", "as given"}, 0, "terminal_voltage_choice"}},
    {maximumVoltage, terminalVoltage, beltLengthQuantity, chargingCurrent, terminalCapacitance, storedEnergy,
     terminalCharge, electricalPower, pulleyRotationSpeed, chargingTimeQuantity, maximumLoadQuantity},
    {},
    calculate,
    {},
    {},
    {"Eradius", maximumVoltage.name},
};

}  // namespace voltaro
