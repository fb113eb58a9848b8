#include "core/physics/sphere_gap.h"
#include "core/physics/sphere_gap_field.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace voltaro {
namespace {

using testing_support::PrintTo;

constexpr auto twoSpheres = SphereGapArrangement::TwoSpheres;
constexpr auto sphereToPlane = SphereGapArrangement::SphereToPlane;

// Spark-over voltages of two spheres, one earthed, in standard air (20 °C,
// 101.325 kPa), kV peak: IEC 60052 as given in E. Kuffel, W. S. Zaengl,
// J. Kuffel, High Voltage Engineering: Fundamentals, 2nd ed. 2000, table 3.3,
// and M. S. Naidu, V. Kamaraju, High Voltage Engineering, table of sphere gaps.
struct PublishedPoint {
    const char* name;
    long double diameter;   // cm
    long double spacing;    // cm
    long double voltage;    // kV
    long double tolerance;  // relative: the accuracy the model is held to there
};

class PublishedSphereGapTest : public testing::TestWithParam<PublishedPoint> {};

TEST_P(PublishedSphereGapTest, IsMetWithinTheGoal)
{
    const PublishedPoint& p = GetParam();
    const long double voltage = sphereGapBreakdownVoltage(p.diameter, p.spacing, 1, twoSpheres);
    EXPECT_NEAR(voltage / p.voltage, 1.0L, p.tolerance) << voltage << " kV";
}

INSTANTIATE_TEST_SUITE_P(StandardAir, PublishedSphereGapTest,
                         testing::Values(PublishedPoint{"D2cm_1mm", 2, 0.1L, 4.7L, 0.10L},
                                         PublishedPoint{"D2cm_5mm", 2, 0.5L, 17.4L, 0.03L},
                                         PublishedPoint{"D2cm_10mm", 2, 1, 30.8L, 0.03L},
                                         PublishedPoint{"D10cm_10mm", 10, 1, 31.7L, 0.03L},
                                         PublishedPoint{"D25cm_100mm", 25, 10, 244, 0.03L}),
                         [](const auto& info) { return std::string(info.param.name); });

// The spacings from `from` to `to` cm, each 1 % more than the one before.
std::vector<long double> spacings(long double from, long double to)
{
    std::vector<long double> all;
    for (long double d = from; d <= to; d *= 1.01L)
        all.push_back(d);
    return all;
}

class SphereGapShapeTest : public testing::TestWithParam<long double> {};

// Where the two estimates hand over the voltage rises steadily: no step of 0.5 %.
TEST_P(SphereGapShapeTest, RisesWithSpacingWithoutAStep)
{
    const long double diameter = GetParam();
    for (const auto arrangement : {twoSpheres, sphereToPlane}) {
        long double before = 0;
        for (const long double d : spacings(0.05L, diameter)) {
            const long double voltage = sphereGapBreakdownVoltage(diameter, d, 1, arrangement);
            if (before > 0) {
                EXPECT_GT(voltage, before) << "d = " << d;
                EXPECT_LT(voltage / before, 1.01L * 1.005L) << "d = " << d;
            }
            before = voltage;
        }
    }
}

// Below a spacing of 1/10000 of the radius the field is taken as uniform.
TEST_P(SphereGapShapeTest, HasNoStepWhereTheFieldIsTakenAsUniform)
{
    const long double diameter = GetParam();
    const long double join = diameter / 2 * 1e-4L;
    for (const auto arrangement : {twoSpheres, sphereToPlane}) {
        const long double below = sphereGapBreakdownVoltage(diameter, join * (1 - 1e-9L), 1, arrangement);
        const long double above = sphereGapBreakdownVoltage(diameter, join * (1 + 1e-9L), 1, arrangement);
        EXPECT_GT(above, below);
        EXPECT_LT(above / below, 1.0001L);
    }
}

TEST_P(SphereGapShapeTest, SphereToPlaneIsNeverAboveTwoSpheres)
{
    const long double diameter = GetParam();
    for (const long double d : spacings(0.05L, 2 * diameter))
        EXPECT_LE(sphereGapBreakdownVoltage(diameter, d, 1, sphereToPlane),
                  sphereGapBreakdownVoltage(diameter, d, 1, twoSpheres) * (1 + 1e-9L))
            << "d = " << d;
}

TEST_P(SphereGapShapeTest, RisesWithAirDensity)
{
    const long double diameter = GetParam();
    for (const long double d : {diameter / 50, diameter / 4, diameter}) {
        long double before = 0;
        for (long double density = 0.7L; density <= 1.2L; density += 0.01L) {
            const long double voltage = sphereGapBreakdownVoltage(diameter, d, density, twoSpheres);
            EXPECT_GT(voltage, before) << "d = " << d << ", δ = " << density;
            before = voltage;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Diameters, SphereGapShapeTest, testing::Values(2.0L, 6.25L, 25.0L),
                         [](const auto& info) { return std::to_string(std::lround(info.param * 100)); });

// The higher estimate is the spark-over voltage; each takes over where it should.
TEST(SphereGapBreakdown, IsTheStreamerLawAtSmallGapsAndPeeksAtLarger)
{
    EXPECT_EQ(sphereGapBreakdownVoltage(2, 0.1L, 1, twoSpheres), streamerVoltage(2, 0.1L, 1, twoSpheres));
    EXPECT_EQ(sphereGapBreakdownVoltage(2, 1, 1, twoSpheres), surfaceFieldVoltage(2, 1, 1, twoSpheres));
}

// In a nearly uniform field the streamer criterion is Schumann's law,
// V = 24.36·(p·d) + 6.72·√(p·d) kV with p in bar and d in cm.
TEST(SphereGapBreakdown, TendsToTheUniformFieldLaw)
{
    for (const long double density : {0.8L, 1.0L, 1.1L}) {
        const long double pd = 1.01325L * density * 0.01L;
        EXPECT_NEAR(streamerVoltage(100, 0.01L, density, twoSpheres) / (24.36L * pd + 6.72L * std::sqrt(pd)), 1.0L,
                    1e-3L);
    }
}

// The field on the axis summed straight from Kelvin's images, a fixed number of
// them, far more than the closest gap interpolated needs: sphere 1 at
// `potential` holds q0 = potential·R at its centre, each image of a charge q at
// b from its centre is q·R/b at R²/b, and sphere 2 holds the mirror images.
long double imageSumReference(long double radius, long double centres, long double potential, long double depth)
{
    const long double point = radius + depth;  // from the centre of sphere 1
    long double charge = potential * radius;
    long double position = 0;
    long double field = 0;
    for (int n = 0; n < 40'000; ++n) {
        field += charge / ((point - position) * (point - position)) +
                 charge / ((centres - position - point) * (centres - position - point));
        charge = charge * radius / (centres - position);
        position = radius * radius / (centres - position);
    }
    return field;
}

// Near contact the field is interpolated between a few points of the path; it
// stays the image sum to the rounding of long double.
TEST(SphereGapField, NearContactIsTheImageSum)
{
    for (const long double radius : {1e-4L, 2.5L, 1e3L}) {
        for (const long double gapOverRadius : {1.0001e-4L, 1e-3L, 9.99e-3L, 0.0999L}) {
            const long double spacing = gapOverRadius * radius;
            for (const auto arrangement : {twoSpheres, sphereToPlane}) {
                const bool plane = arrangement == sphereToPlane;
                const SphereGapField field(radius, spacing, arrangement);
                const long double centres = 2 * radius + (plane ? 2 : 1) * spacing;
                for (int k = 0; k <= 12; ++k) {
                    const long double depth = field.pathLength() * k / 12.3L;
                    const long double reference = imageSumReference(radius, centres, plane ? 1 : 0.5L, depth);
                    EXPECT_NEAR(field.at(depth) / reference, 1, 1e-16L)
                        << "R = " << radius << ", d/R = " << gapOverRadius << ", depth = " << depth;
                }
            }
        }
    }
}

// A gap a hundred-thousandth of a millimetre wide between spheres of a
// hundredth of one: the field is all but uniform, so the streamer criterion is
// Schumann's law, as for large spheres.
TEST(SphereGapBreakdown, TinySpheresNearContactFollowTheUniformFieldLaw)
{
    const struct {
        long double diameter;
        long double spacing;
    } gaps[] = {{1e-3L, 5.001e-8L}, {1e-4L, 1e-8L}, {1e-2L, 1e-6L}, {1e-6L, 1e-8L}};
    for (const auto& gap : gaps) {
        const long double pd = 1.01325L * gap.spacing;
        EXPECT_NEAR(streamerVoltage(gap.diameter, gap.spacing, 1, twoSpheres) / (24.36L * pd + 6.72L * std::sqrt(pd)),
                    1.0L, 2 * gap.spacing / gap.diameter + 1e-6L)
            << gap.diameter << " " << gap.spacing;
    }
}

}  // namespace
}  // namespace voltaro
