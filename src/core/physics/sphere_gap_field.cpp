#include "core/physics/sphere_gap_field.h"

#include <boost/math/tools/series.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/errors.h"

namespace voltaro {
namespace {

// The images of a sphere facing its mirror at `centres`, in turn, with the
// field each pair adds at x: charge q at a in the sphere, −q at centres − a in
// the mirror. Each is the image of the previous one in the other sphere
// (J. C. Maxwell, A Treatise on Electricity and Magnetism, 1873, art. 173):
// a' = R² / (centres − a), q' = q · R / (centres − a).
class ImagePairs {
public:
    using result_type = long double;

    ImagePairs(long double radius, long double centres, long double depth)
        : radius_(radius), centres_(centres), depth_(depth), charge_(radius)
    {
    }

    long double operator()()
    {
        // Summed so that a point just off the surface keeps its precision.
        const long double nearSide = (radius_ - position_) + depth_;
        const long double farSide = (centres_ - radius_ - position_) - depth_;
        const long double field = charge_ / (nearSide * nearSide) + charge_ / (farSide * farSide);
        charge_ = charge_ * radius_ / (centres_ - position_);
        position_ = radius_ * radius_ / (centres_ - position_);
        return field;
    }

private:
    long double radius_;
    long double centres_;
    long double depth_;
    long double charge_;  // of the sphere at potential 1, in the unit 4πε₀ = 1
    long double position_ = 0;
};

constexpr long double uniformBelow = 1e-4L;   // spacing / radius
constexpr long double tabulatedBelow = 0.1L;  // spacing / radius
// More than the images of the smallest gap not taken as uniform need.
constexpr std::uintmax_t maximumImages = 100'000;

}  // namespace

SphereGapField::SphereGapField(long double radius, long double spacing, SphereGapArrangement arrangement)
    : radius_(radius), spacing_(spacing), uniform_(spacing < uniformBelow * radius)
{
    if (arrangement == SphereGapArrangement::TwoSpheres) {
        centres_ = 2 * radius + spacing;
        potential_ = 0.5L;
        pathLength_ = spacing / 2;
        mirroredHalves_ = 2;
    } else {
        centres_ = 2 * radius + 2 * spacing;
        potential_ = 1;
        pathLength_ = spacing;
        mirroredHalves_ = 1;
    }
    // Near contact the images gather about two points √(R·d) from the middle of the gap, far
    // against the path, so the field along it is analytic well beyond its ends: its
    // interpolant at Chebyshev points converges geometrically, and 16 of them reach the
    // precision of long double (docs/sphere-gap-model.md).
    if (!uniform_ && spacing < tabulatedBelow * radius) {
        for (int j = 0; j < tabulatedPoints; ++j) {
            const long double angle = std::numbers::pi_v<long double> * j / (tabulatedPoints - 1);
            depths_[j] = pathLength_ / 2 * (1 - std::cos(angle));
            fields_[j] = imageSum(depths_[j]);
        }
        tabulated_ = true;
    }
}

long double SphereGapField::at(long double depth) const
{
    if (uniform_)
        return 1 / spacing_;
    if (!tabulated_)
        return imageSum(depth);
    // The barycentric formula for Chebyshev points of the second kind, weights (−1)^j halved
    // at the ends (J.-P. Berrut, L. N. Trefethen, "Barycentric Lagrange interpolation", SIAM
    // Review 46, 2004, eq. 5.4).
    long double numerator = 0;
    long double denominator = 0;
    for (int j = 0; j < tabulatedPoints; ++j) {
        const long double difference = depth - depths_[j];
        if (difference == 0)
            return fields_[j];
        long double weight = (j % 2 == 0 ? 1 : -1) / difference;
        if (j == 0 || j == tabulatedPoints - 1)
            weight /= 2;
        numerator += weight * fields_[j];
        denominator += weight;
    }
    return numerator / denominator;
}

long double SphereGapField::imageSum(long double depth) const
{
    ImagePairs pairs(radius_, centres_, depth);
    std::uintmax_t terms = maximumImages;
    const long double sum =
        boost::math::tools::sum_series(pairs, std::numeric_limits<long double>::epsilon(), terms, 0.0L);
    if (terms >= maximumImages)
        throw Error::fault(ErrorKind::InvalidOperation);
    return potential_ * sum;
}

}  // namespace voltaro
