#include "core/field/ring_charge.h"

#include <emmintrin.h>
#include <boost/math/special_functions/ellint_rd.hpp>
#include <boost/math/special_functions/ellint_rf.hpp>
#include <cmath>
#include <numbers>

namespace voltaro::field {
namespace {

constexpr double twoOverPi = 2 / std::numbers::pi;
constexpr double nearAxis = 1e-4;  // of the distance

// The mean converges quadratically: once its two terms differ by this
// fraction, the next step leaves an error of its square, below the rounding.
constexpr double meanSettled = 0x1p-27;

// In double inside, three times faster than Boost's default of long double and
// precise enough for a solve to 10^-5; NaN and ∞ stay as they are, for the
// solver to refuse, instead of being thrown.
using Quiet =
    boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                  boost::math::policies::domain_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

// K(k) = R_F(0, k'², 1) and E(k) = K(k) − (k²/3)·R_D(0, k'², 1) (Carlson's forms,
// DLMF 19.25.1), from the complementary modulus k'² = ρ2² / ρ1² itself: near a thin
// ring k'² is far below the rounding of k² = 4·a·r / ρ1², which would make K infinite.
double completeFirstKind(double complementSquared)
{
    return boost::math::ellint_rf(0.0, complementSquared, 1.0, Quiet());
}

}  // namespace

// φ = q · (2/π) · K(k) / ρ1, with ρ1² = (r + a)² + Δz² and k² = 4·a·r / ρ1²
// (W. R. Smythe, Static and Dynamic Electricity, 3rd ed., McGraw-Hill, 1968, §5.13).
double ringPotential(const Ring& ring, double r, double z)
{
    const double dz = z - ring.height;
    const double sum = r + ring.radius;
    const double difference = r - ring.radius;
    const double rho1Squared = sum * sum + dz * dz;
    const double rho2Squared = difference * difference + dz * dz;
    return twoOverPi * completeFirstKind(rho2Squared / rho1Squared) / std::sqrt(rho1Squared);
}

// E_z = q · (2/π) · Δz · E(k) / (ρ1·ρ2²), ρ2² = (r − a)² + Δz²;
// E_r = q · (2/π) · [K(k) − (a² − r² + Δz²)·E(k) / ρ2²] / (2·r·ρ1)
// (Smythe, as above; both reduce to a point charge's field when a = 0).
PotentialAndField ringPotentialAndField(const Ring& ring, double r, double z)
{
    const double a = ring.radius;
    const double dz = z - ring.height;
    const double sum = r + a;
    const double difference = r - a;
    const double rho1Squared = sum * sum + dz * dz;
    const double rho2Squared = difference * difference + dz * dz;
    const double rho1 = std::sqrt(rho1Squared);
    const double complementSquared = rho2Squared / rho1Squared;
    const double bigK = completeFirstKind(complementSquared);
    const double bigE =
        bigK - 4 * a * r / rho1Squared / 3 * boost::math::ellint_rd(0.0, complementSquared, 1.0, Quiet());
    const double fieldZ = twoOverPi * dz * bigE / (rho1 * rho2Squared);
    // Near the axis the bracket cancels to k² of its size; there
    // E_r = −(r/2)·∂E_z/∂z on the axis, by Laplace's equation, to r³.
    double fieldR = 0;
    if (r > nearAxis * rho1) {
        fieldR = twoOverPi * (bigK - (a * a - r * r + dz * dz) * bigE / rho2Squared) / (2 * r * rho1);
    } else {
        const double axisSquared = a * a + dz * dz;
        fieldR = r / 2 * (2 * dz * dz - a * a) / (axisSquared * axisSquared * std::sqrt(axisSquared));
    }
    return {twoOverPi * bigK / rho1, fieldR, fieldZ};
}

// Gauss's arithmetic-geometric mean (DLMF 19.8.1 and 19.8.6; M. Abramowitz and
// I. A. Stegun, Handbook of Mathematical Functions, 1964, 17.6).
MeanAndSum completeIntegralsMean(double complement, double modulusSquared)
{
    double a = 1;
    double b = complement;
    double sum = modulusSquared / 2;
    double weight = 0.5;
    for (;;) {
        const double c = (a - b) / 2;
        const double next = (a + b) / 2;
        b = std::sqrt(a * b);
        a = next;
        weight *= 2;
        sum += weight * c * c;
        if (!(c > meanSettled * a))  // NaN stops too
            return {a, sum};
    }
}

void RingCharges::add(const Ring& ring, double charge)
{
    radii_.push_back(ring.radius);
    heights_.push_back(ring.height);
    charges_.push_back(charge);
}

namespace {

// Smythe's forms as in ringPotentialAndField, with (2/π)·K / ρ1 = 1 / (mean·ρ1)
// and (2/π)·E / ρ1 = (1 − sum) / (mean·ρ1).
PotentialAndField meanRing(double a, double height, double r, double z)
{
    const double dz = z - height;
    const double sum = r + a;
    const double difference = r - a;
    const double rho1Squared = sum * sum + dz * dz;
    const double rho2Squared = difference * difference + dz * dz;
    const double rho1 = std::sqrt(rho1Squared);
    const MeanAndSum m = completeIntegralsMean(std::sqrt(rho2Squared / rho1Squared), 4 * a * r / rho1Squared);
    const double first = 1 / (m.mean * rho1);
    const double second = (1 - m.sum) * first;
    const double fieldZ = dz * second / rho2Squared;
    double fieldR = 0;
    if (r > nearAxis * rho1) {
        fieldR = (first - (a * a - r * r + dz * dz) * second / rho2Squared) / (2 * r);
    } else {
        const double axisSquared = a * a + dz * dz;
        fieldR = r / 2 * (2 * dz * dz - a * a) / (axisSquared * axisSquared * std::sqrt(axisSquared));
    }
    return {first, fieldR, fieldZ};
}

// Two rings at once in the two lanes every x86-64 processor has (SSE2).
using Pair = double __attribute__((vector_size(16)));
using PairMask = decltype(Pair{} < Pair{});

Pair root(Pair x)
{
    return _mm_sqrt_pd(x);
}

// The most steps of the mean two lanes take together, stopping once both have
// settled: enough for k' down to 10^-12; a point nearer a ring is summed ring by ring.
constexpr int pairedMeanSteps = 8;

}  // namespace

PotentialAndField RingCharges::at(double r, double z) const
{
    const std::size_t count = radii_.size();
    const std::size_t paired = count - count % 2;
    Pair potential{0, 0};
    Pair fieldR{0, 0};
    Pair fieldZ{0, 0};
    PairMask aside{0, 0};  // a lane beside a ring or on the axis
    const double overTwoR = 1 / (2 * r);
    for (std::size_t j = 0; j < paired; j += 2) {
        const Pair a{radii_[j], radii_[j + 1]};
        const Pair dz = z - Pair{heights_[j], heights_[j + 1]};
        const Pair sum = r + a;
        const Pair difference = r - a;
        const Pair rho1Squared = sum * sum + dz * dz;
        const Pair rho2Squared = difference * difference + dz * dz;
        const Pair rho1 = root(rho1Squared);
        const Pair overRho1Squared = 1 / rho1Squared;
        Pair mean{1, 1};
        Pair b = root(rho2Squared * overRho1Squared);
        Pair total = 2 * a * r * overRho1Squared;
        Pair c{0, 0};
        double weight = 0.5;
        for (int step = 0; step < pairedMeanSteps; ++step) {
            c = (mean - b) / 2;
            const Pair next = (mean + b) / 2;
            b = root(mean * b);
            mean = next;
            weight *= 2;
            total += weight * c * c;
            const PairMask settled = c <= meanSettled * mean;
            if (settled[0] != 0 && settled[1] != 0)
                break;
        }
        aside |= ~(c <= meanSettled * mean) | (r <= nearAxis * rho1);
        const Pair first = 1 / (mean * rho1);
        const Pair secondOverRho2Squared = (1 - total) * first / rho2Squared;
        const Pair q{charges_[j], charges_[j + 1]};
        potential += q * first;
        fieldR += q * ((first - (a * a - r * r + dz * dz) * secondOverRho2Squared) * overTwoR);
        fieldZ += q * (dz * secondOverRho2Squared);
    }
    PotentialAndField sum{potential[0] + potential[1], fieldR[0] + fieldR[1], fieldZ[0] + fieldZ[1]};
    if (aside[0] != 0 || aside[1] != 0) {
        sum = {0, 0, 0};
        for (std::size_t j = 0; j < paired; ++j) {
            const PotentialAndField f = meanRing(radii_[j], heights_[j], r, z);
            sum.potential += charges_[j] * f.potential;
            sum.fieldR += charges_[j] * f.fieldR;
            sum.fieldZ += charges_[j] * f.fieldZ;
        }
    }
    for (std::size_t j = paired; j < count; ++j) {
        const PotentialAndField f = meanRing(radii_[j], heights_[j], r, z);
        sum.potential += charges_[j] * f.potential;
        sum.fieldR += charges_[j] * f.fieldR;
        sum.fieldZ += charges_[j] * f.fieldZ;
    }
    return sum;
}

}  // namespace voltaro::field
