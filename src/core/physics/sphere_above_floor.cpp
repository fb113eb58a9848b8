#include "core/physics/sphere_above_floor.h"

#include <boost/math/differentiation/autodiff.hpp>
#include <boost/math/tools/series.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace voltaro {
namespace {

// Summed term by term only from α = fewestTermsAlpha on: about 22,000 terms.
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

// Closer to the floor than this α, the series need more terms than a calculation
// has time for (about 22,000 here, a million at the closest gap): their first
// terms are summed, and the rest by the Euler–Maclaurin formula.
constexpr long double fewestTermsAlpha = 2e-3L;
constexpr int termsSummed = 2000;

// The n-th term of each series as a function of a real n, in closed form: the
// n-th image inside the sphere holds sinh α / sinh(n·α) at sinh((n − 1)·α) /
// sinh(n·α) from the centre, so its distances to the surface point and to the
// mirror image are 2·sinh(α/2)·cosh((n ∓ 1/2)·α) / sinh(n·α).
template <typename Real>
Real capacitanceTerm(Real n, long double alpha)
{
    using std::sinh;
    return std::sinh(alpha) / sinh(n * alpha);
}

template <typename Real>
Real fieldTerm(Real n, long double alpha)
{
    using std::cosh;
    using std::sinh;
    const long double halfSinh = std::sinh(alpha / 2);
    const Real own = cosh((n - 0.5L) * alpha);
    const Real mirrored = cosh((n + 0.5L) * alpha);
    return std::sinh(alpha) * sinh(n * alpha) / (4 * halfSinh * halfSinh) *
           (1 / (own * own) + 1 / (mirrored * mirrored));
}

// Σ from n = 1 of `term`, whose integral from `from` to infinity is `tail(from)`:
// the first terms summed, then the integral plus f/2 − f′/12 + f‴/720 − f⁽⁵⁾/30240
// at the next (the Euler–Maclaurin formula: M. Abramowitz, I. A. Stegun,
// Handbook of Mathematical Functions, 1964, 23.1.30). The terms change on a
// scale of at least `termsSummed`, so what it leaves out is far below the
// rounding of the sum.
template <typename Term, typename Tail>
long double eulerMaclaurinSum(Term term, Tail tail)
{
    long double sum = 0;
    for (int n = 1; n < termsSummed; ++n)
        sum += term(static_cast<long double>(n));
    const long double from = termsSummed;
    const auto derivatives = term(boost::math::differentiation::make_fvar<long double, 5>(from));
    return sum + tail(from) + derivatives.derivative(0) / 2 - derivatives.derivative(1) / 12 +
           derivatives.derivative(3) / 720 - derivatives.derivative(5) / 30240;
}

// ∫ from u0 to ∞ of sinh u / cosh²(u − c) du = cosh c / cosh(u0 − c) + sinh c · (π/2 − gd(u0 − c)),
// gd the Gudermannian function, gd v = 2·atan(tanh(v/2)).
long double sinhOverCoshSquaredTail(long double u0, long double c)
{
    const long double v = u0 - c;
    const long double gudermannian = 2 * std::atan(std::tanh(v / 2));
    return std::cosh(c) / std::cosh(v) + std::sinh(c) * (std::numbers::pi_v<long double> / 2 - gudermannian);
}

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
    if (alpha < fewestTermsAlpha) {
        // The integral of 1 / sinh(n·α) from N to infinity is −ln tanh(N·α/2) / α.
        return eulerMaclaurinSum(
            [&](auto n) { return capacitanceTerm(n, alpha); },
            [&](long double from) { return std::sinh(alpha) * -std::log(std::tanh(from * alpha / 2)) / alpha; });
    }
    return sumSeries(CapacitanceTerms{alpha, std::sinh(alpha)});
}

// Kelvin's images: a charge q at distance y from the centre of an earthed sphere
// of radius R has its image −q·R/y at R²/y (J. D. Jackson, Classical
// Electrodynamics, 3rd ed., 1999, §2.2); the floor mirrors each charge of the
// sphere, and the sphere each mirror image, in turn. The field at the nearest
// point is the sum of Coulomb fields of all of them, every one pointing to the floor.
Extended sphereAboveFloorFieldFactor(Extended heightOverRadius)
{
    const long double alpha = std::acosh(heightOverRadius.value());
    if (alpha < fewestTermsAlpha) {
        const long double halfSinh = std::sinh(alpha / 2);
        const long double scale = std::sinh(alpha) / (4 * halfSinh * halfSinh) / alpha;
        return eulerMaclaurinSum([&](auto n) { return fieldTerm(n, alpha); },
                                 [&](long double from) {
                                     return scale * (sinhOverCoshSquaredTail(from * alpha, alpha / 2) +
                                                     sinhOverCoshSquaredTail(from * alpha, -alpha / 2));
                                 });
    }
    return sumSeries(FieldTerms{heightOverRadius.value()});
}

}  // namespace voltaro
