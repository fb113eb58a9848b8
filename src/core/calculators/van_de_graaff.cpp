#include "core/calculators/van_de_graaff.h"

#include <string>

#include "core/number/fixed_text.h"

namespace voltaro {
namespace {

constexpr long double pi = 3.1415926535897932385L;
constexpr long double sigma = 2.655e-5L;                     // C/m² on the belt: 8.85e-12 F/m × 3 MV/m
constexpr long double fourPiEpsilon = 1.1121237993707868064e-10L;  // F/m: 4π × 8.85e-12
constexpr long double breakdownField = 3000000;              // V/m in air

void calculate(const Inputs& in, LineSink& out)
{
    const Stored r = in.number("Eradius");     // cm
    const Stored w = in.number("Ewidth");      // cm
    const Stored dp = in.number("Ediameter");  // cm
    const Stored s = in.number("Edistance");   // cm
    const Stored n = in.number("Eturns");      // 1/s
    const Stored vg = in.number("Evoltage");   // kV

    const Stored vmax{(0.01L * r) * breakdownField};  // V
    const std::string vmaxText = FixedText(0.001L * vmax, 5, 1);
    out.AddLine("");
    out.AddLine("Van de Graaff generator calculations");
    out.AddLine("Maximum voltage: " + vmaxText + " kV");

    const Stored v = in.choice("RGvoltage") == 0 ? vmax : Stored(1000 * vg);  // V
    out.AddLine("Terminal voltage: " + FixedText(0.001L * v, 5, 1) + " kV");

    const Stored beltLength{(2 * s) + (pi * dp)};  // cm
    out.AddLine("Belt length: " + FixedText(beltLength, 5, 1) + " cm");

    // Charge per square metre times the belt area passing per second.
    const Stored current{((((sigma * w) * 0.01L) * beltLength) * 0.01L) * n};  // A
    out.AddLine("Charging current: " + FixedText(current * 1000000, 6, 2) + " µA");

    const Stored capacitance{(fourPiEpsilon * r) * 0.01L};  // F
    out.AddLine("Terminal capacitance: " + FixedText(1e12L * capacitance, 6, 2) + " pF");

    const Stored energy{((0.5L * capacitance) * v) * v};  // J
    out.AddLine("Stored energy: " + FixedText(energy, 6, 4) + " J");

    out.AddLine("Terminal charge: " + FixedText((capacitance * v) * 1000000, 6, 4) + " µC");

    const Stored power{v * current};  // W
    out.AddLine("Electrical power: " + FixedText(power, 6, 4) + " W");

    // Belt speed over pulley circumference, per minute.
    const Stored pulleySpeed{((beltLength * n) / (pi * dp)) * 60};  // rpm
    out.AddLine("Pulley rotation speed " + FixedText(pulleySpeed, 6, 2) + " rpm");

    const Stored chargingTime{(v * capacitance) / current};  // s
    out.AddLine("Charging time " + FixedText(chargingTime, 6, 2) + " s");

    const Stored maximumLoad{v / current};  // ohm
    out.AddLine("Maximum load " + FixedText(1e-6L * maximumLoad, 8, 1) + " MOhms");
}

}  // namespace

const Calculator vanDeGraaff{
    "vdg",
    "Van de Graaff generator: voltage, current and energy",
    {
        {"Eradius", "Terminal radius (cm)", "6.75"},
        {"Ewidth", "Effective belt width (cm)", "3"},
        {"Ediameter", "Pulley diameter (cm)", "3.8"},
        {"Edistance", "Distance between pulley centers (cm)", "42.5"},
        {"Eturns", "Belt turns per second", "4"},
        {"Evoltage", "Terminal voltage (kV)", "100"},
    },
    {{"RGvoltage", "Terminal voltage", {"maximum", "as given"}, 0}},
    calculate,
};

}  // namespace voltaro
