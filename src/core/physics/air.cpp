#include "core/physics/air.h"

#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number/readable_number.h"

namespace voltaro {
namespace {

// The reference air of sphere-gap and spark-over tables: 20 °C and 101.325 kPa
// (IEC 60052, IEC 60060-1).
constexpr long double standardPressure = 101.325L;    // kPa
constexpr long double standardTemperature = 293.15L;  // K
constexpr long double celsiusZero = 273.15L;          // K
// The troposphere of the International Standard Atmosphere (ISO 2533): the
// lapse rate over the sea-level temperature, per metre, and the exponent g·M/(R·L).
constexpr long double pressureLapse = 2.25577e-5L;  // 1/m
constexpr long double pressureExponent = 5.25588L;

constexpr std::string_view airGivenByName = "air_given_by";

// The troposphere's formula above holds from its base, 2 km below sea level, to its
// top at 11 km (ISO 2533); above it the temperature stops falling, and the formula's
// pressure, which reaches 0 at 44.3 km, is wrong.
constexpr double lowestAltitude = -2000;   // m
constexpr double highestAltitude = 11000;  // m
constexpr double absoluteZero = -273.15;   // °C, the double nearest

// Refuses the text of `field` with `message`.
[[noreturn]] void refuse(std::string_view field, const std::string& message)
{
    throw Error(ErrorKind::Refused, message, std::string(field));
}

// The text of `value` beside the `limit` it crossed, with `unit`: "-300 °C".
std::string valueText(double value, double limit, std::string_view unit)
{
    return readableNumberBeside(value, limit) + " " + std::string(unit);
}

Stored readAltitudePressure(const Inputs& in, LineSink& out)
{
    const Stored altitude = in.number(airAltitudeField.name, out);
    const double metres = altitude.value();
    if (metres > highestAltitude)
        refuse(airAltitudeField.name, "Outside the standard atmosphere: the altitude, " +
                                          valueText(metres, highestAltitude, "m") +
                                          ", is above 11000 m, the top of the troposphere, where its formula ends");
    if (!(metres >= lowestAltitude))
        refuse(airAltitudeField.name, "Outside the standard atmosphere: the altitude, " +
                                          valueText(metres, lowestAltitude, "m") +
                                          ", is below -2000 m, the base of the troposphere, where its formula begins");
    return Stored(standardAtmospherePressure(altitude));
}

}  // namespace

ChoiceInfo airGivenByChoice()
{
    return {airGivenByName, "Air given by", {"pressure", "altitude"}, airGivenByPressure};
}

Extended relativeAirDensity(Extended pressure, Extended temperature)
{
    return pressure / standardPressure * (standardTemperature / (celsiusZero + temperature));
}

Extended standardAtmospherePressure(Extended altitude)
{
    return standardPressure * exp(pressureExponent * ln(1 - pressureLapse * altitude));
}

Stored readRelativeAirDensity(const Inputs& in, LineSink& out)
{
    const Stored temperature = in.number(airTemperatureField.name, out);
    const bool byAltitude = in.choice(airGivenByName, out) == airGivenByAltitude;
    const Stored pressure = byAltitude ? readAltitudePressure(in, out) : in.number(airPressureField.name, out);
    const double celsius = temperature.value();
    if (celsius < absoluteZero)
        refuse(airTemperatureField.name, "No such air: the temperature, " + valueText(celsius, absoluteZero, "°C") +
                                             ", is below absolute zero, -273.15 °C");
    if (celsius == absoluteZero)
        refuse(airTemperatureField.name,
               "No such air: the temperature, -273.15 °C, is absolute zero; air is only above it");
    // Only a pressure typed can be out of range: the atmosphere's is more than 0 up to its top.
    if (!(pressure > 0))
        refuse(airPressureField.name,
               "No such air: the pressure, " + valueText(pressure.value(), 0, "kPa") + ", is not more than 0 kPa");
    const Stored density{relativeAirDensity(pressure, temperature)};
    out.addQuantity(relativeAirDensityQuantity, density.value());
    return density;
}

std::string airText(const Inputs& in)
{
    const std::string given = in.choice(airGivenByName) == airGivenByAltitude
                                  ? in.text(airAltitudeField.name) + " m above sea level"
                                  : in.text(airPressureField.name) + " kPa";
    return in.text(airTemperatureField.name) + " °C, " + given;
}

}  // namespace voltaro
