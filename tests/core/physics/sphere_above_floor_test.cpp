#include "core/physics/sphere_above_floor.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voltaro {
namespace {

using testing_support::PrintTo;

constexpr long double eulerGamma = 0.57721566490153286061L;

struct CapacitanceCase {
    const char* name;
    long double heightOverRadius;
    long double ratio;  // C / (4π·ε0·R)
    long double tolerance;
};

class SphereAboveFloorCapacitance : public testing::TestWithParam<CapacitanceCase> {};

TEST_P(SphereAboveFloorCapacitance, MatchesKnownValues)
{
    const CapacitanceCase& c = GetParam();
    EXPECT_NEAR(sphereAboveFloorCapacitanceRatio(c.heightOverRadius).value(), c.ratio, c.tolerance);
}

long double nearContactRatio(long double heightOverRadius)
{
    // Σ 1/sinh(n·α) → (ln(2/α) + γ) / α as α → 0.
    const long double alpha = std::acosh(heightOverRadius);
    return std::log(2 / alpha) + eulerGamma;
}

INSTANTIATE_TEST_SUITE_P(Heights, SphereAboveFloorCapacitance,
                         testing::Values(CapacitanceCase{"FiveRadii", 5, 1.1112L, 0.00005L},
                                         // Far away the first images add R/2h + (R/2h)².
                                         CapacitanceCase{"TenThousandRadii", 10000, 1 + 1 / 20000.0L + 1 / 4e8L,
                                                         1e-12L},
                                         CapacitanceCase{"FarAwayIsIsolated", 1e15L, 1, 1e-15L},
                                         CapacitanceCase{"NearContact", 1 + 1e-8L, nearContactRatio(1 + 1e-8L), 1e-6L},
                                         CapacitanceCase{"ClosestGap", 1 + 2e-9L, nearContactRatio(1 + 2e-9L), 1e-6L}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SphereAboveFloor, CapacitanceGrowsWithoutBoundAsTheFloorNears)
{
    long double previous = 1;
    for (const long double x : {1e6L, 100.0L, 5.0L, 2.0L, 1.1L, 1.001L, 1.000001L, 1.00000001L}) {
        const long double ratio = sphereAboveFloorCapacitanceRatio(x).value();
        EXPECT_GT(ratio, previous) << x;
        previous = ratio;
    }
    EXPECT_GT(previous, 10);
}

struct FieldCase {
    const char* name;
    long double heightOverRadius;
    long double factor;  // highest surface field / (V / R)
    long double tolerance;
};

class SphereAboveFloorField : public testing::TestWithParam<FieldCase> {};

TEST_P(SphereAboveFloorField, MatchesKnownValues)
{
    const FieldCase& c = GetParam();
    EXPECT_NEAR(sphereAboveFloorFieldFactor(c.heightOverRadius).value(), c.factor, c.tolerance);
}

// The sphere-to-plane field utilisation expression 4·d / (√(k² + 8) + k),
// k = 2·d/R + 1, that the ball spark gap uses for V / E: an approximation
// within 1 % for gaps from 0.1 R to 4 R.
long double utilisationFactor(long double heightOverRadius)
{
    const long double gap = heightOverRadius - 1;  // in R
    const long double k = 2 * gap + 1;
    return (std::sqrt(k * k + 8) + k) / (4 * gap);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, SphereAboveFloorField,
    testing::Values(FieldCase{"FarAwayIsIsolated", 1e15L, 1, 1e-15L},
                    // Far away the first images add R/2h + (R/h)².
                    FieldCase{"TenThousandRadii", 10000, 1 + 1 / 20000.0L + 1 / 1e8L, 1e-11L},
                    FieldCase{"GapOfATenthRadius", 1.1L, utilisationFactor(1.1L), 0.01L * utilisationFactor(1.1L)},
                    FieldCase{"GapOfARadius", 2, utilisationFactor(2), 0.01L * utilisationFactor(2)},
                    FieldCase{"GapOfFourRadii", 5, utilisationFactor(5), 0.01L * utilisationFactor(5)},
                    // Close to the floor the field is nearly the uniform V / gap.
                    FieldCase{"NearContact", 1 + 1e-6L, 1e6L, 1e6L * 1e-6L},
                    FieldCase{"ClosestGap", 1 + 2e-9L, 0.5e9L, 0.5e9L * 1e-8L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SphereAboveFloor, FieldFactorGrowsAsTheFloorNears)
{
    long double previous = 1;
    for (const long double x : {1e6L, 100.0L, 5.0L, 2.0L, 1.1L, 1.001L}) {
        const long double factor = sphereAboveFloorFieldFactor(x).value();
        EXPECT_GT(factor, previous) << x;
        previous = factor;
    }
}

TEST(SphereAboveFloor, ASphereClearsTheFloorByMoreThanABillionthOfItsRadius)
{
    EXPECT_TRUE(sphereClearsFloor(1 + 2e-9L));
    EXPECT_TRUE(sphereClearsFloor(1e300L));
    EXPECT_FALSE(sphereClearsFloor(1 + 0.5e-9L));
    EXPECT_FALSE(sphereClearsFloor(1));
    EXPECT_FALSE(sphereClearsFloor(0.5L));
    EXPECT_FALSE(sphereClearsFloor(-3));
}

// Both series summed term by term, as far as it takes: the images of Kelvin's
// construction for the field, Σ sinh α / sinh(n·α) for the capacitance.
struct DirectSums {
    long double capacitance = 0;
    long double field = 0;
};

DirectSums directSums(long double x)
{
    DirectSums sums;
    const long double alpha = std::acosh(x);
    for (long double n = 1;; ++n) {
        const long double term = std::sinh(alpha) / std::sinh(n * alpha);
        sums.capacitance += term;
        if (term < 1e-22L * sums.capacitance)
            break;
    }
    long double charge = 1;
    long double position = 0;
    for (;;) {
        const long double own = 1 - position;
        const long double mirrored = 2 * x - position - 1;
        const long double term = charge / (own * own) + charge / (mirrored * mirrored);
        sums.field += term;
        if (term < 1e-22L * sums.field)
            break;
        charge = charge / (2 * x - position);
        position = 1 / (2 * x - position);
    }
    return sums;
}

// Close to the floor the series are summed to a few thousand terms and their
// tails taken in closed form; they stay the series summed to the end, within
// the rounding the image recursion gathers over its hundreds of thousands of
// terms.
TEST(SphereAboveFloor, NearTheFloorTheSeriesKeepTheirSums)
{
    for (const long double alpha : {1.99e-3L, 1e-3L, 3e-4L, 1e-4L}) {
        const long double x = std::cosh(alpha);
        const DirectSums direct = directSums(x);
        EXPECT_NEAR(sphereAboveFloorCapacitanceRatio(x).value() / direct.capacitance, 1, 1e-15L) << alpha;
        EXPECT_NEAR(sphereAboveFloorFieldFactor(x).value() / direct.field, 1, 1e-13L) << alpha;
    }
}

}  // namespace
}  // namespace voltaro
