#include "core/field/ring_charge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <boost/math/special_functions/ellint_rd.hpp>
#include <boost/math/special_functions/ellint_rf.hpp>
#include <cmath>
#include <numbers>
#include <vector>

namespace voltaro::field {
namespace {

constexpr double pi = std::numbers::pi;

struct Integrals {
    long double first;
    long double second;
};

// The references, in long double: Legendre's forms far from the ring, Carlson's
// from k'² itself nearer it, where k = √(1 − k'²) would lose k'²'s digits.
Integrals reference(long double complement)
{
    if (complement > 0.1L) {
        const long double k = std::sqrt(1 - complement * complement);
        return {boost::math::ellint_1(k), boost::math::ellint_2(k)};
    }
    const long double m = 1 - complement * complement;
    const long double rf = boost::math::ellint_rf(0.0L, complement * complement, 1.0L);
    return {rf, rf - m / 3 * boost::math::ellint_rd(0.0L, complement * complement, 1.0L)};
}

Integrals byMean(double complement)
{
    const MeanAndSum m = completeIntegralsMean(complement, (1 - complement) * (1 + complement));
    const double first = pi / (2 * m.mean);
    return {first, first * (1 - m.sum)};
}

// k' from 1 (a point far from the ring) down to 10^-12 (beside a thin ring),
// evenly in its logarithm, with the ends and a few round values.
std::vector<double> complements()
{
    std::vector<double> values{1, 0.999999, 0.5, 0.1, 1e-3, 1e-9, 1e-12};
    for (int i = 0; i <= 2400; ++i)
        values.push_back(std::pow(10.0, -12.0 * i / 2400));
    return values;
}

TEST(CompleteIntegralsMean, MatchesBoostsEllipticIntegralsToTheLastDigitsOverTheWholeModulus)
{
    double worstFirst = 0;
    double worstSecond = 0;
    for (const double complement : complements()) {
        const Integrals want = reference(complement);
        const Integrals got = byMean(complement);
        const double first = static_cast<double>(std::abs(got.first / want.first - 1));
        const double second = static_cast<double>(std::abs(got.second / want.second - 1));
        EXPECT_LE(first, 1e-15) << "k' = " << complement;
        EXPECT_LE(second, 2e-14) << "k' = " << complement;
        worstFirst = std::max(worstFirst, first);
        worstSecond = std::max(worstSecond, second);
    }
    RecordProperty("worst_relative_error_K", std::to_string(worstFirst));
    RecordProperty("worst_relative_error_E", std::to_string(worstSecond));
}

// Beside the ring, K and E have their limits (DLMF 19.12.1 and 19.12.2):
// K = ln(4/k') + (k'²/4)·(ln(4/k') − 1) and E = 1 + (k'²/2)·(ln(4/k') − 1/2),
// to terms in k'⁴ that vanish below 10^-4.
TEST(CompleteIntegralsMean, ApproachesTheLogarithmicLimitsBesideTheRing)
{
    for (const double complement : {1e-4, 1e-6, 1e-9, 1e-12}) {
        const double log = std::log(4 / complement);
        const double square = complement * complement;
        const Integrals got = byMean(complement);
        EXPECT_NEAR(static_cast<double>(got.first), log + square / 4 * (log - 1), 1e-14 * log) << complement;
        EXPECT_NEAR(static_cast<double>(got.second), 1 + square / 2 * (log - 0.5), 1e-14) << complement;
    }
}

// The sum of rings by the mean gives what each ring by Carlson's forms gives,
// near the axis (where the field across takes its limit), beside a ring (down
// to where the mean takes more steps than two rings at once do), in its plane
// and far away; an odd number of rings, so that one is taken alone.
TEST(RingCharges, MatchTheRingsOneByOne)
{
    const std::vector<std::pair<Ring, double>> rings{
        {{30, 100}, 1.5}, {{0, 60}, -0.7}, {{2, 120}, 0.3}, {{30, -100}, -1.5}, {{1e-3, 10}, 2}};
    RingCharges charges;
    for (const auto& [ring, charge] : rings)
        charges.addGroup({ring}, {charge});
    struct Point {
        double r;
        double z;
    };
    const std::vector<Point> points{{0, 50},       {1e-7, 80},  {1e-3, 100},      {30.001, 100}, {30, 100.002},
                                    {29.5, 100.5}, {15, 0},     {45, 100},        {2.5, 120},    {500, 300},
                                    {1e5, -3e4},   {0.002, 10}, {30, 100 + 1e-12}};
    for (const Point& p : points) {
        PotentialAndField want{0, 0, 0};
        for (const auto& [ring, charge] : rings) {
            const PotentialAndField f = ringPotentialAndField(ring, p.r, p.z);
            want.potential += charge * f.potential;
            want.fieldR += charge * f.fieldR;
            want.fieldZ += charge * f.fieldZ;
        }
        const PotentialAndField got = charges.at(p.r, p.z);
        const double size = std::hypot(want.fieldR, want.fieldZ);
        EXPECT_NEAR(got.potential, want.potential, 1e-13 * std::abs(want.potential)) << p.r << ", " << p.z;
        EXPECT_NEAR(got.fieldR, want.fieldR, 1e-12 * size) << p.r << ", " << p.z;
        EXPECT_NEAR(got.fieldZ, want.fieldZ, 1e-12 * size) << p.r << ", " << p.z;
    }
}

}  // namespace
}  // namespace voltaro::field

namespace voltaro::field {
namespace {

PotentialAndField ringByRing(const std::vector<Ring>& rings, const std::vector<double>& charges, double r, double z)
{
    PotentialAndField want{0, 0, 0};
    for (std::size_t j = 0; j < rings.size(); ++j) {
        const PotentialAndField f = ringPotentialAndField(rings[j], r, z);
        want.potential += charges[j] * f.potential;
        want.fieldR += charges[j] * f.fieldR;
        want.fieldZ += charges[j] * f.fieldZ;
    }
    return want;
}

// A group seen from further than twice its reach is taken as its multipoles:
// the charges of a torus's tube (and of its image below a floor), of both
// signs, seen from just beyond that, from every side, on the axis and from afar.
TEST(RingCharges, AGroupSeenFromAfarIsItsMultipolesToTheLastDigits)
{
    for (const double centre : {100.0, -100.0}) {
        std::vector<Ring> rings;
        std::vector<double> charges;
        double total = 0;
        for (int k = 0; k < 23; ++k) {
            const double angle = 2 * pi * k / 23;
            rings.push_back({30 + 5 * std::cos(angle), centre + 5 * std::sin(angle)});
            charges.push_back(1 + 0.8 * std::sin(3 * angle));
            total += std::abs(charges.back());
        }
        RingCharges group;
        group.addGroup(rings, charges);
        const double reach = std::hypot(35.0, 5.0);
        for (const double distance : {2.001 * reach, 2.5 * reach, 4 * reach, 30 * reach, 1e4 * reach})
            for (int k = 0; k <= 12; ++k) {
                const double angle = pi * k / 12;  // from the axis above round to the axis below
                const double r = distance * std::sin(angle);
                const double z = centre + distance * std::cos(angle);
                const PotentialAndField want = ringByRing(rings, charges, r, z);
                const PotentialAndField got = group.at(r, z);
                const double potentialScale = total / distance;
                const double fieldScale = potentialScale / distance;
                EXPECT_NEAR(got.potential, want.potential, 1e-13 * potentialScale) << distance << ", " << angle;
                EXPECT_NEAR(got.fieldR, want.fieldR, 1e-13 * fieldScale) << distance << ", " << angle;
                EXPECT_NEAR(got.fieldZ, want.fieldZ, 1e-13 * fieldScale) << distance << ", " << angle;
            }
    }
}

}  // namespace
}  // namespace voltaro::field
