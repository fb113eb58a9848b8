#include "core/physics/sphere_gap.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/errors.h"

namespace voltaro {
namespace {

// Air at relative density δ has the molecules per volume of air at δ times this
// pressure and 20 °C, the temperature the laws below were measured at.
constexpr long double standardPressure = 1.01325L;  // bar

// Schumann's uniform-field law for air at 20 °C, V = 24.36·(p·d) + 6.72·√(p·d)
// kV with p in bar and d in cm, follows from the streamer criterion
// ∫(α − η) dx = K with the effective ionisation (α − η)/p = C·(E/p − (E/p)c)²:
// (E/p)c is the first constant, and K/C the square of the second.
// W. O. Schumann, Elektrische Durchbruchfeldstärke von Gasen, Springer 1923;
// E. Kuffel, W. S. Zaengl, J. Kuffel, High Voltage Engineering: Fundamentals,
// 2nd ed., Newnes 2000, section 5.8.
constexpr long double criticalReducedField = 24.36L;     // kV/(cm·bar)
constexpr long double streamerConstant = 6.72L * 6.72L;  // K/C, kV²/(cm·bar)

// Peek's visual corona field of a sphere of radius R cm, g = g0·δ·(1 + a/√(δ·R))
// kV/cm peak. F. W. Peek, "The sphere gap as a means of measuring high
// voltage", Trans. AIEE 33 (1914); Dielectric Phenomena in High-Voltage
// Engineering, 3rd ed., McGraw-Hill 1929.
constexpr long double peekField = 27.2L;   // kV/cm
constexpr long double peekLength = 0.54L;  // √cm

// Numerical tolerances: far finer than the data, the inner one finer than the
// outer so the root finder never sees the noise of the quadrature, and all
// coarser than the rounding of a field summed over thousands of images.
constexpr int voltageBits = 32;  // relative 2.3e-10
constexpr std::uintmax_t rootIterations = 100;
constexpr long double quadratureTolerance = 1e-12L;  // relative
constexpr unsigned quadratureDepth = 10;
// The shortest zone of ionisation integrated along its own length, cm.
constexpr long double shortestZoneInCentimetres = 0.1L;
// The roundings of the field excess a quadrature's tolerance allows for.
constexpr long double roundingsResolved = 1024;

// The root of `function` between `low` and `high`, where it changes sign; a
// bracket that rounding has spoilt is an invalid operation.
long double solve(auto function, long double low, long double high)
{
    std::uintmax_t iterations = rootIterations;
    try {
        const auto [a, b] = boost::math::tools::toms748_solve(
            function, low, high, boost::math::tools::eps_tolerance<long double>(voltageBits), iterations);
        return a + (b - a) / 2;
    } catch (const std::domain_error&) {
        throw Error::fault(ErrorKind::InvalidOperation);
    }
}

}  // namespace

long double streamerVoltage(long double diameter, long double spacing, long double density,
                            SphereGapArrangement arrangement)
{
    return streamerVoltage(SphereGapField(diameter / 2, spacing, arrangement), density);
}

long double streamerVoltage(const SphereGapField& field, long double density)
{
    const long double pressure = density * standardPressure;
    const long double threshold = criticalReducedField * pressure;  // kV/cm, where α = η
    constexpr long double surface = 0;
    const long double middle = field.pathLength();  // the plane of symmetry

    // ∫(α − η) dx over the ionising part of the path, less K, in units of C.
    const auto excessIonisation = [&](long double voltage) {
        const auto fieldExcess = [&](long double x) { return voltage * field.at(x) - threshold; };
        const long double surfaceExcess = fieldExcess(surface);
        if (surfaceExcess <= 0)
            return -streamerConstant;
        // The excess is a difference of two fields; where it is a sliver of the threshold (a
        // zone of ionisation thin against a vast gap), the rounding of that difference is the
        // most a quadrature can resolve, and asking for more only halves the path to no end.
        const long double resolvable =
            roundingsResolved * std::numeric_limits<long double>::epsilon() * threshold / surfaceExcess;
        const long double tolerance = std::max(quadratureTolerance, resolvable);
        const long double end = fieldExcess(middle) >= 0 ? middle : solve(fieldExcess, surface, middle);
        // The quadrature's error estimate has a floor of the rounding of the integrand's mean
        // over the interval's length, which a relative tolerance cannot reach on a zone of a few
        // nanometres: below a millimetre it is integrated over the fraction of the way, 0 to 1.
        const long double scale = end < shortestZoneInCentimetres ? end : 1;
        const auto ionisation = [&](long double t) {
            const long double excess = std::max(fieldExcess(scale * t), 0.0L) / pressure;
            return pressure * excess * excess;
        };
        const long double integral = scale * boost::math::quadrature::gauss_kronrod<long double, 31>::integrate(
                                                 ionisation, 0.0L, end / scale, quadratureDepth, tolerance);
        return field.mirroredHalves() * integral - streamerConstant;
    };

    // At a voltage the ionisation reaches K were the field the same all along
    // the path: the field at the surface gives a lower bound, the field at the
    // plane of symmetry an upper one. Halved and doubled so that rounding never
    // spoils the bracket when the field is uniform and the two meet.
    const auto uniformBreakdown = [&](long double fieldPerKilovolt) {
        return (threshold + pressure * std::sqrt(streamerConstant / (field.mirroredHalves() * pressure * middle))) /
               fieldPerKilovolt;
    };
    const long double low = uniformBreakdown(field.at(surface)) / 2;
    const long double high = 2 * uniformBreakdown(field.at(middle));
    return solve(excessIonisation, low, high);
}

long double surfaceFieldVoltage(long double diameter, long double spacing, long double density,
                                SphereGapArrangement arrangement)
{
    return surfaceFieldVoltage(SphereGapField(diameter / 2, spacing, arrangement), density);
}

long double surfaceFieldVoltage(const SphereGapField& field, long double density)
{
    const long double coronaField = peekField * density * (1 + peekLength / std::sqrt(density * field.radius()));
    return coronaField / field.at(0);
}

long double sphereGapBreakdownVoltage(long double diameter, long double spacing, long double density,
                                      SphereGapArrangement arrangement)
{
    return sphereGapBreakdownVoltage(SphereGapField(diameter / 2, spacing, arrangement), density);
}

long double sphereGapBreakdownVoltage(const SphereGapField& field, long double density)
{
    return std::max(streamerVoltage(field, density), surfaceFieldVoltage(field, density));
}

}  // namespace voltaro
