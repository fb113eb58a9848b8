#include "core/physics/air.h"

#include <string_view>

#include "core/errors.h"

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
    const Stored pressure = byAltitude ? Stored(standardAtmospherePressure(in.number(airAltitudeField.name, out)))
                                       : in.number(airPressureField.name, out);
    if (!(pressure > 0) || !(celsiusZero + temperature > 0))
        throw Error::fault(ErrorKind::InvalidOperation);
    const Stored density{relativeAirDensity(pressure, temperature)};
    out.AddQuantity(relativeAirDensityQuantity, density.value());
    return density;
}

}  // namespace voltaro
