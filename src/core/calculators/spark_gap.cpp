/*
 * Computes the voltage at which a ball gap sparks from radius, separation and maximum field, once
 * by the shared field utilisation formula and once by a simple closed approximation. The radio
 * group picks two balls or ball and plane, and that choice drives the reported case, both formulas
 * and the wording of the line. The Calculator at the end ties the boxes to calculate, which looks
 * them up by the same keys.
 */
#include "core/calculators/spark_gap.h"

#include <string>

#include "core/calculators/build_checks.h"
#include "core/number/fixed_text.h"
#include "core/physics/field_utilisation.h"

namespace voltaro {
namespace {

// Position, counted from 0, of "ball-plane" in the radio group below; reordering its items means
// changing this too.
constexpr int ballPlaneItem = 1;

const CaseInfo gapType{"gap_type", {"two_balls", "ball_plane"}};
constexpr QuantityInfo sparkVoltage{"spark_voltage", "V"};
constexpr QuantityInfo sparkVoltageApproximation{"spark_voltage_approximation", "V"};

void calculate(const Inputs& in, LineSink& out)
{
    const Stored radius = in.number("Edit1", out);      // cm
    const Stored separation = in.number("Edit2", out);  // cm
    const Stored field = in.number("Edit3", out);       // V/cm
    const bool ballPlane = in.choice("RadioGroup1", out) == ballPlaneItem;
    out.addCase(gapType, ballPlane ? "ball_plane" : "two_balls");
    warnOf(out, notPositive("ball radius", radius.value()));
    warnOf(out, notPositive("separation", separation.value()));

    const Stored voltage{fieldUtilisationVoltage(field, radius, separation, ballPlane)};  // V
    // With R = 1, d = 10 and E = 30000, two balls give (5 + 1) × 0.9 = 5.4 and so about 55556 V;
    // ball and plane give 11 × 0.9 = 9.9 and about 30303 V.
    const Extended approximationDivisor =
        ballPlane ? (radius + separation) * 0.9L : (separation * 0.5L + radius) * 0.9L;
    const Stored approximation{field * radius * separation / approximationDivisor};  // V

    // Both numbers are formatted before the first line, so a fault appends nothing.
    const std::string voltageText = fixedText(voltage, 5, 1);
    const std::string approximationText = fixedText(approximation, 5, 1);
    const std::string word = ballPlane ? "Ball-plane" : "Two balls";
    out.addLine("");
    out.addLine(word + " gap: R: " + in.text("Edit1") + " cm, d: " + in.text("Edit2") +
                " cm, Spark voltage: " + voltageText + " V (~ " + approximationText + " V)");
    out.addQuantity(sparkVoltage, voltage.value());
    out.addQuantity(sparkVoltageApproximation, approximation.value());
}

}  // namespace

const Calculator sparkGap{
    "gap",
    "Ball spark gap in normal air: spark voltage of two balls or ball and plane",
    {
        {"Edit1", "Ball radius R (cm)", "1", "ball_radius", "cm"},
        {"Edit2", "Separation d (cm)", "10", "separation", "cm"},
        {"Edit3", "Maximum electric field E (V/cm)", "30000", "maximum_field", "V/cm"},
    },
    {{"RadioGroup1", "Gap type", {"2 balls", "ball-plane"}, 0, "arrangement"}},
    {sparkVoltage, sparkVoltageApproximation},
    {gapType},
    calculate,
    {},
    {},
    {"Edit2", sparkVoltage.name},
};

}  // namespace voltaro
