#pragma once

#include <string>

#include "core/calculator.h"
#include "core/line_sink.h"
#include "core/number/extended.h"
#include "core/quantity.h"

namespace voltaro {

// The state of the air a discharge happens in, as the calculators that depend on
// it ask for it: a temperature, and either the pressure or the altitude.
inline constexpr FieldInfo airTemperatureField{"temperature", "Air temperature (°C)", "20", {}, "°C"};
inline constexpr FieldInfo airPressureField{"pressure", "Air pressure (kPa)", "101.325", {}, "kPa"};
inline constexpr FieldInfo airAltitudeField{"altitude", "Altitude above sea level (m)", "0", {}, "m"};
inline constexpr int airGivenByPressure = 0;
inline constexpr int airGivenByAltitude = 1;
// "air_given_by". A function, so that a calculator defined as a global in
// another file may copy it whatever the order the globals are built in.
ChoiceInfo airGivenByChoice();

// δ, no unit: 1 at 20 °C and 101.325 kPa.
inline constexpr QuantityInfo relativeAirDensityQuantity{"relative_air_density", ""};

// The relative air density of air at `pressure` (kPa) and `temperature` (°C).
Extended relativeAirDensity(Extended pressure, Extended temperature);
// The pressure (kPa) of the standard atmosphere at `altitude` (m above sea level).
Extended standardAtmospherePressure(Extended altitude);

// Reads the temperature, the choice and the pressure or the altitude it names
// from `in`, reporting them as inputs, and reports and returns δ. Refuses,
// naming the box, a temperature not above absolute zero, a pressure not above
// 0 and an altitude outside the standard atmosphere's troposphere, -2000 to
// 11000 m.
Stored readRelativeAirDensity(const Inputs& in, LineSink& out);

// The air as typed, for a calculator's line: "20 °C, 101.325 kPa" or
// "20 °C, 1500 m above sea level".
std::string airText(const Inputs& in);

}  // namespace voltaro
