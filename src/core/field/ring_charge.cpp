#include "core/field/ring_charge.h"

#include <emmintrin.h>
#include <algorithm>
#include <array>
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

// A group is taken as its multipoles from beyond its reach over this, where
// the series falls at least as fast as 2^-l, and to this share of its total charge's.
constexpr double farEnough = 0.5;
constexpr double multipoleTolerance = 1e-13;

// Bonnet's recursion (l+2)·P_(l+2) = (2l+3)·cos θ·P_(l+1) − (l+1)·P_l as
// products, and where the multipoles stop: the terms after the l-th are below
// (l+3)² times (reach / ρ)^(l+1) of the total charge's.
constexpr auto multipoleTable(auto entry)
{
    std::array<double, RingCharges::mostMultipoles + 1> table{};
    for (std::size_t l = 0; l < table.size(); ++l)
        table[l] = entry(static_cast<double>(l));
    return table;
}
constexpr auto bonnetFirst = multipoleTable([](double l) { return (2 * l + 3) / (l + 2); });
constexpr auto bonnetSecond = multipoleTable([](double l) { return (l + 1) / (l + 2); });
constexpr auto termsLeftBelow = multipoleTable([](double l) { return multipoleTolerance / ((l + 3) * (l + 3)); });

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

void RingCharges::addGroup(const std::vector<Ring>& rings, const std::vector<double>& charges)
{
    if (rings.empty())
        return;
    Group group{radii_.size(), radii_.size() + rings.size(), 0, 0, {}, {}};
    double lowest = rings.front().height;
    double highest = lowest;
    for (const Ring& ring : rings) {
        lowest = std::min(lowest, ring.height);
        highest = std::max(highest, ring.height);
    }
    group.middle = (lowest + highest) / 2;
    for (const Ring& ring : rings)
        group.reach = std::max(group.reach, std::hypot(ring.radius, ring.height - group.middle));
    // Each moment in units of the reach's power, which keeps any size in range.
    group.moments.assign(mostMultipoles + 1, 0);
    for (std::size_t j = 0; j < rings.size(); ++j) {
        radii_.push_back(rings[j].radius);
        heights_.push_back(rings[j].height);
        charges_.push_back(charges[j]);
        // q·(ρ'/reach)^l·P_l(cos θ'), P_l by Bonnet's recursion.
        const double up = rings[j].height - group.middle;
        const double distance = std::hypot(rings[j].radius, up);
        const double cosine = distance > 0 ? up / distance : 1;
        const double scale = group.reach > 0 ? distance / group.reach : 0;
        double before = 0;
        double legendre = 1;
        double power = charges[j];
        for (int l = 0; l <= static_cast<int>(mostMultipoles); ++l) {
            group.moments[static_cast<std::size_t>(l)] += power * legendre;
            const double next = ((2 * l + 1) * cosine * legendre - l * before) / (l + 1);
            before = legendre;
            legendre = next;
            power *= scale;
        }
    }
    group.momentsTimesOrder.resize(group.moments.size());
    for (std::size_t l = 0; l < group.moments.size(); ++l)
        group.momentsTimesOrder[l] = group.moments[l] * static_cast<double>(l + 1);
    groups_.push_back(std::move(group));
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

PotentialAndField RingCharges::direct(std::size_t first, std::size_t end, double r, double z) const
{
    const std::size_t paired = end - (end - first) % 2;
    Pair potential{0, 0};
    Pair fieldR{0, 0};
    Pair fieldZ{0, 0};
    PairMask aside{0, 0};  // a lane beside a ring or on the axis
    const double overTwoR = 1 / (2 * r);
    for (std::size_t j = first; j < paired; j += 2) {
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
        for (std::size_t j = first; j < paired; ++j) {
            const PotentialAndField f = meanRing(radii_[j], heights_[j], r, z);
            sum.potential += charges_[j] * f.potential;
            sum.fieldR += charges_[j] * f.fieldR;
            sum.fieldZ += charges_[j] * f.fieldZ;
        }
    }
    for (std::size_t j = paired; j < end; ++j) {
        const PotentialAndField f = meanRing(radii_[j], heights_[j], r, z);
        sum.potential += charges_[j] * f.potential;
        sum.fieldR += charges_[j] * f.fieldR;
        sum.fieldZ += charges_[j] * f.fieldZ;
    }
    return sum;
}

// The ring's potential averaged about the axis is Σ ρ'^l·P_l(cos θ')·P_l(cos θ) / ρ^(l+1)
// beyond ρ' (J. D. Jackson, Classical Electrodynamics, 3rd ed., 1999, §3.3 and
// 3.6); −∂/∂z of P_l(cos θ) / ρ^(l+1) is (l+1)·P_(l+1)(cos θ) / ρ^(l+2) and
// −∂/∂r is sin θ·P'_(l+1)(cos θ) / ρ^(l+2), with P'_(l+2) = (l+2)·P_(l+1) + cos θ·P'_(l+1).
PotentialAndField RingCharges::multipoles(const Group& group, double r, double up, double distanceSquared)
{
    const double distance = std::sqrt(distanceSquared);
    const double inverse = 1 / distance;
    const double cosine = up * inverse;
    const double ratio = group.reach * inverse;
    double potential = 0;
    double fieldR = 0;       // times ρ / sin θ
    double fieldZ = 0;       // times ρ
    double legendre = 1;     // P_l
    double next = cosine;    // P_(l+1)
    double slope = 1;        // P'_(l+1)
    double power = inverse;  // (reach / ρ)^l / ρ
    double left = ratio;     // (reach / ρ)^(l+1)
    for (std::size_t l = 0; l <= mostMultipoles; ++l) {
        const double moment = group.moments[l];
        potential += moment * legendre * power;
        fieldZ += group.momentsTimesOrder[l] * next * power;
        fieldR += moment * slope * power;
        if (left <= termsLeftBelow[l])
            break;
        power *= ratio;
        left *= ratio;
        const double after = bonnetFirst[l] * cosine * next - bonnetSecond[l] * legendre;
        slope = static_cast<double>(l + 2) * next + cosine * slope;
        legendre = next;
        next = after;
    }
    return {potential, r * inverse * inverse * fieldR, inverse * fieldZ};
}

PotentialAndField RingCharges::at(double r, double z) const
{
    PotentialAndField sum{0, 0, 0};
    for (const Group& group : groups_) {
        const double up = z - group.middle;
        const double distanceSquared = r * r + up * up;
        const PotentialAndField f = distanceSquared * farEnough * farEnough > group.reach * group.reach
                                        ? multipoles(group, r, up, distanceSquared)
                                        : direct(group.first, group.end, r, z);
        sum.potential += f.potential;
        sum.fieldR += f.fieldR;
        sum.fieldZ += f.fieldZ;
    }
    return sum;
}

}  // namespace voltaro::field
