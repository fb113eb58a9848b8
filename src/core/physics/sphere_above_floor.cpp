#include "core/physics/sphere_above_floor.h"

#include <boost/math/tools/series.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace voltaro {
namespace {

// At the closest gap α ≈ √(2·10^-9): about 10^6 terms reach the tolerance.
constexpr std::uintmax_t mostTerms = 4'000'000;
constexpr long double tolerance = std::numeric_limits<long double>::epsilon();

// Σ terms() to the tolerance, within the bound of terms.
template <typename Terms>
long double sumSeries(Terms terms)
{
    std::uintmax_t used = mostTerms;
    const long double sum = boost::math::tools::sum_series(terms, tolerance, used);
    if (used >= mostTerms)
        throw std::logic_error("a series of the sphere above the floor did not converge");
    return sum;
}

// sinh α / sinh(n·α) for n = 1, 2, ...; a sinh beyond the range gives the 0 it tends to.
struct CapacitanceTerms {
    using result_type = long double;
    long double alpha;
    long double sinhAlpha;
    long double n = 0;

    long double operator()()
    {
        n += 1;
        return sinhAlpha / std::sinh(n * alpha);
    }
};

// The field at the sphere's point nearest the floor, in units of V / R, from
// each image charge inside the sphere and its mirror image below the floor.
// Lengths in R from the sphere's centre towards the floor, charges in 4π·ε0·R·V.
struct FieldTerms {
    using result_type = long double;
    long double x;           // h / R
    long double charge = 1;  // q1 at the centre holds the sphere at V alone
    long double position = 0;

    long double operator()()
    {
        const long double own = 1 - position;               // to the surface point
        const long double mirrored = 2 * x - position - 1;  // from the surface point to the mirror image
        const long double term = charge / (own * own) + charge / (mirrored * mirrored);
        // The mirror image −q at 2x − b has its own image q·R/(2x − b) at R²/(2x − b) in the sphere.
        charge = charge / (2 * x - position);
        position = 1 / (2 * x - position);
        return term;
    }
};

}  // namespace

bool sphereClearsFloor(Extended heightOverRadius)
{
    return heightOverRadius - 1 > closestFloorClearance;
}

// C = 4π·ε0·R·sinh α · Σ 1/sinh(n·α), cosh α = h/R: the sum of the image charges
// of a sphere at V and its mirror image at −V, in closed form (W. R. Smythe,
// Static and Dynamic Electricity, McGraw-Hill: sphere and plane, by images).
Extended sphereAboveFloorCapacitanceRatio(Extended heightOverRadius)
{
    const long double alpha = std::acosh(heightOverRadius.value());
    return sumSeries(CapacitanceTerms{alpha, std::sinh(alpha)});
}

// Kelvin's images: a charge q at distance y from the centre of an earthed sphere
// of radius R has its image −q·R/y at R²/y (J. D. Jackson, Classical
// Electrodynamics, 3rd ed., 1999, §2.2); the floor mirrors each charge of the
// sphere, and the sphere each mirror image, in turn. The field at the nearest
// point is the sum of Coulomb fields of all of them, every one pointing to the floor.
Extended sphereAboveFloorFieldFactor(Extended heightOverRadius)
{
    return sumSeries(FieldTerms{heightOverRadius.value()});
}

}  // namespace voltaro
