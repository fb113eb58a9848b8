#pragma once

#include "core/calculator.h"

namespace voltaro {

// Sphere gap voltmeter: the spark-over voltage of two spheres or a sphere and a
// plane at a spacing, in the air of the day and in standard air. An empty line
// and three or four lines.
extern const Calculator sphereGap;

// What calculators of the same gap share with it. The radio group and the case
// are functions, so that a calculator defined as a global in another file may
// copy them whatever the order the globals are built in.
inline constexpr FieldInfo sphereDiameterField{"diameter", "Sphere diameter (cm)", "5", {}, "cm"};
ChoiceInfo sphereGapArrangementChoice();  // "arrangement"
// The smallest spacing of its calibrated range (cm); the largest is the diameter.
inline constexpr double smallestCalibratedSpacing = 0.1;
// Reported after the air's δ, in kV peak.
inline constexpr QuantityInfo breakdownVoltageQuantity{"breakdown_voltage", "kV"};
inline constexpr QuantityInfo breakdownVoltageStandardAirQuantity{"breakdown_voltage_standard_air", "kV"};
inline constexpr QuantityInfo classicEstimateQuantity{"classic_estimate", "kV"};
CaseInfo sphereGapValidity();  // "validity"

}  // namespace voltaro
