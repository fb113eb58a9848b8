#include "core/field/field_solution.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/physics/sphere_above_floor.h"

namespace voltaro::field {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double epsilon0 = 8.8541878128e-14;  // F/cm
constexpr double picofarads = 1e12;

// The isolated torus in toroidal coordinates (η, ξ), a = √(R² − ρ²),
// cosh η0 = R / ρ. Outside it, by Heine's expansion of the distance,
// φ = (V/π)·√(2(cosh η − cos ξ))·Σ ε_n·Q_{n−½}(cosh η0)/P_{n−½}(cosh η0)·P_{n−½}(cosh η)·cos nξ,
// ε_0 = 1, ε_n = 2, so that far away φ → V·C / (4π·ε0·distance) with
// C = 8·ε0·a·Σ ε_n·Q_{n−½}(cosh η0)/P_{n−½}(cosh η0) (W. R. Smythe, Static and Dynamic
// Electricity, 3rd ed., 1968, §5.351). The Legendre functions of half-integer degree start
// from complete elliptic integrals (DLMF 14.5.22–14.5.24, modulus k):
//   P_{−½}(cosh η) = (2/π)·sech(η/2)·K(tanh(η/2)),  P_{½}(cosh η) = (2/π)·e^{η/2}·E(√(1 − e^{−2η})),
//   Q_{−½}(cosh η) = 2·e^{−η/2}·K(e^{−η}),
// and follow (ν+1)·f_{ν+1} = (2ν+1)·x·f_ν − ν·f_{ν−1} (DLMF 14.10.3): P upwards, Q, the
// minimal solution, downwards as a continued fraction of its ratios (DLMF §14.19).
class TorusSeries {
public:
    TorusSeries(double outerDiameter, double tubeDiameter)
        : tube_((tubeDiameter) / 2), centre_((outerDiameter - tubeDiameter) / 2)
    {
        x_ = centre_ / tube_;
        eta_ = std::acosh(x_);
        a_ = std::sqrt(centre_ * centre_ - tube_ * tube_);
        const double t = std::exp(-eta_);
        p_.resize(terms + 1);
        q_.resize(terms + 1);
        p_[0] = 2 / pi / std::cosh(eta_ / 2) * boost::math::ellint_1(std::tanh(eta_ / 2));
        p_[1] = 2 / pi * std::exp(eta_ / 2) * boost::math::ellint_2(std::sqrt(1 - t * t));
        for (int i = 1; i < terms; ++i)
            p_[i + 1] = (2 * i * x_ * p_[i] - (i - 0.5) * p_[i - 1]) / (i + 0.5);
        std::vector<double> ratio(terms + 50, 0.0);  // Q_{i−½} / Q_{i−3/2}
        for (int i = terms + 48; i >= 1; --i)
            ratio[i] = (i - 0.5) / (2 * i * x_ - (i + 0.5) * ratio[i + 1]);
        q_[0] = 2 * std::exp(-eta_ / 2) * boost::math::ellint_1(t);
        for (int i = 1; i <= terms; ++i)
            q_[i] = q_[i - 1] * ratio[i];
    }

    // pF, lengths in cm.
    double capacitance() const
    {
        double sum = 0;
        for (int n = 0; n < terms; ++n)
            sum += (n == 0 ? 1 : 2) * q_[n] / p_[n];
        return 8 * epsilon0 * a_ * sum * picofarads;
    }

    // |∂φ/∂η| / h at η0, h = a / (cosh η − cos ξ), per volt; with u = √(2(cosh η0 − cos ξ))
    // and Σ ε_n·Q_{n−½}(cosh η0)·cos nξ = π / u, ∂φ/∂η = V·sinh η0·(1/u² + (u/π)·Σ ε_n·c_n·P'_{n−½}(cosh η0)·cos nξ),
    // (x² − 1)·P'_ν = ν·(x·P_ν − P_{ν−1}) (DLMF 14.10.5), P_{−3/2} = P_{½}.
    double surfaceField(double xi) const
    {
        const double c = x_ - std::cos(xi);
        const double u = std::sqrt(2 * c);
        double sum = 0;
        for (int n = 0; n < terms; ++n) {
            const double nu = n - 0.5;
            const double below = n == 0 ? p_[1] : p_[n - 1];
            const double derivative = nu * (x_ * p_[n] - below) / (x_ * x_ - 1);
            sum += (n == 0 ? 1 : 2) * q_[n] / p_[n] * derivative * std::cos(n * xi);
        }
        const double dPhi = std::sinh(eta_) * (1 / (u * u) + u / pi * sum);
        return std::abs(dPhi) * c / a_;
    }

    // The highest surface field, V/cm per volt, scanned over ξ.
    double highestField() const
    {
        double best = 0;
        for (int k = 0; k <= 4000; ++k)
            best = std::max(best, surfaceField(pi * k / 4000));
        return best;
    }

private:
    static constexpr int terms = 80;
    double tube_, centre_, x_, eta_, a_;
    std::vector<double> p_, q_;
};

TEST(TorusSeries, ThinRingApproachesItsAsymptote)
{
    // C → 4π²·ε0·R / ln(8R/ρ) as ρ/R → 0 (Smythe §5.351).
    const TorusSeries series(2002, 2);
    EXPECT_NEAR(series.capacitance() / (4 * pi * pi * epsilon0 * 1000 * picofarads / std::log(8000.0)), 1, 2e-4);
}

struct TorusCase {
    const char* name;
    double outerDiameter;
    double tubeDiameter;
};

class IsolatedTorus : public testing::TestWithParam<TorusCase> {};

TEST_P(IsolatedTorus, MatchesTheToroidalSeries)
{
    const TorusCase c = GetParam();
    const TorusSeries series(c.outerDiameter, c.tubeDiameter);
    const FieldSolution solution({Electrode::torus(c.outerDiameter, c.tubeDiameter, 0)}, Surroundings::Isolated);
    EXPECT_NEAR(solution.capacitance() / series.capacitance(), 1, 5e-4);
    EXPECT_NEAR(solution.highestField().field / series.highestField(), 1, 2e-3);
    EXPECT_LE(solution.potentialError(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Ratios, IsolatedTorus,
                         testing::Values(TorusCase{"D_d_2_2", 22, 10}, TorusCase{"D_d_3", 60, 20},
                                         TorusCase{"D_d_4", 60, 15}, TorusCase{"D_d_5", 20, 4},
                                         TorusCase{"D_d_10", 50, 5}, TorusCase{"D_d_20", 100, 5},
                                         TorusCase{"D_d_40", 120, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr double picofaradsPerCentimetre = 4 * pi * epsilon0 * picofarads;

TEST(IsolatedSphere, HasCapacitance4PiEpsilon0RAndFieldVOverR)
{
    for (const double radius : {0.5, 6.75, 100.0}) {
        const FieldSolution solution({Electrode::sphere(radius, 3 * radius)}, Surroundings::Isolated);
        EXPECT_NEAR(solution.capacitance() / (picofaradsPerCentimetre * radius), 1, 5e-5) << radius;
        EXPECT_NEAR(solution.highestField().field * radius, 1, 2e-4) << radius;
        // Inside a conductor the potential is its own, outside it falls as R / distance.
        EXPECT_EQ(solution.potential(0.1 * radius, 3.2 * radius), 1);
        EXPECT_NEAR(solution.potential(1.0001 * radius, 3 * radius), 1, 1e-4);
        EXPECT_NEAR(solution.potential(4 * radius, 3 * radius), 0.25, 1e-5);
    }
}

// Kelvin's images, summed in the core for the terminal calculator: an
// independent method for the same sphere.
TEST(SphereAboveFloor, MatchesKelvinsImagesDownToATenthOfTheRadius)
{
    for (const double heightOverRadius : {1.1, 1.25, 1.5, 2.0, 4.0, 20.0}) {
        const double radius = 10;
        const FieldSolution solution({Electrode::sphere(radius, heightOverRadius * radius)},
                                     Surroundings::EarthedFloor);
        const double ratio = static_cast<double>(sphereAboveFloorCapacitanceRatio(heightOverRadius).value());
        const double factor = static_cast<double>(sphereAboveFloorFieldFactor(heightOverRadius).value());
        EXPECT_NEAR(solution.capacitance() / (picofaradsPerCentimetre * radius * ratio), 1, 5e-4) << heightOverRadius;
        EXPECT_NEAR(solution.highestField().field * radius / factor, 1, 2e-3) << heightOverRadius;
        // The highest field faces the floor.
        EXPECT_NEAR(solution.highestField().r, 0, 1e-6 * radius);
        EXPECT_NEAR(solution.highestField().z, (heightOverRadius - 1) * radius, 1e-3 * radius);
        EXPECT_NEAR(solution.potential(30 * radius, 0), 0, 1e-12);
    }
}

// The floor is the plane of symmetry of a torus and its mirror image at the
// opposite potential: the floor's torus carries the same charge and field.
TEST(TorusAboveFloor, MatchesATorusAndItsMirrorImageIsolated)
{
    struct Case {
        double outer, tube, gapOverTubeRadius;
    };
    for (const Case c : {Case{22, 10, 0.1}, Case{60, 15, 0.1}, Case{60, 15, 1}, Case{120, 3, 0.1}, Case{20, 4, 5}}) {
        const double height = c.tube / 2 * (1 + c.gapOverTubeRadius);
        const FieldSolution floor({Electrode::torus(c.outer, c.tube, height)}, Surroundings::EarthedFloor);
        const FieldSolution mirrored(
            {Electrode::torus(c.outer, c.tube, height, 1), Electrode::torus(c.outer, c.tube, -height, -1)},
            Surroundings::Isolated);
        EXPECT_NEAR(floor.charges()[0] / mirrored.charges()[0], 1, 5e-4) << c.outer << " " << c.gapOverTubeRadius;
        EXPECT_NEAR(floor.highestField().field / mirrored.highestField().field, 1, 2e-3);
        EXPECT_NEAR(floor.highestField().z, mirrored.highestField(0).z, 1e-3 * c.tube);
        // Near the floor the highest field is on the tube's underside.
        if (c.gapOverTubeRadius < 1) {
            EXPECT_LT(floor.highestField().z, height - c.tube / 4);
        }
        EXPECT_LE(floor.potentialError(), 1e-4);
    }
}

TEST(CapacitanceMatrix, IsSymmetricWithEarthedNeighboursTakingCharge)
{
    const std::vector<Electrode> assembly{Electrode::sphere(15, 160), Electrode::capsule(5, 130, 70),
                                          Electrode::torus(60, 8, 150)};
    const auto matrix = capacitanceMatrix(assembly, Surroundings::EarthedFloor);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(matrix[i][i], 0);
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(matrix[i][j], matrix[j][i], 1e-4 * matrix[i][i]) << i << "," << j;
            if (i != j) {
                EXPECT_LT(matrix[i][j], 0);
            }
        }
    }
    // All three at the terminal's voltage: the sum of the matrix.
    const FieldSolution together(assembly, Surroundings::EarthedFloor);
    double sum = 0;
    for (const auto& row : matrix)
        for (double entry : row)
            sum += entry;
    EXPECT_NEAR(together.capacitance() / sum, 1, 1e-4);
}

TEST(FieldSolution, ShapesOtherThanTheSeriesSettleAndKeepTheirPotential)
{
    for (const Electrode& e :
         {Electrode::capsule(5, 130, 70), Electrode::disk(60, 4, 50), Electrode::disk(10, 10, 20)}) {
        const FieldSolution solution({e}, Surroundings::EarthedFloor);
        EXPECT_LE(solution.potentialError(), 1e-4);
        const SurfacePoint side = Outline(e).at(Outline(e).length() * 0.3);
        EXPECT_NEAR(solution.potential(side.r + 1e-6 * side.normalR, side.z + 1e-6 * side.normalZ), 1, 1e-4);
        EXPECT_GT(solution.highestField().field, 0);
    }
    // A disk as thick as it is wide is a sphere.
    const FieldSolution disk({Electrode::disk(20, 20, 0)}, Surroundings::Isolated);
    EXPECT_NEAR(disk.capacitance() / (picofaradsPerCentimetre * 10), 1, 5e-5);
}

TEST(FieldSolution, RefusesWhatCannotBeBuilt)
{
    struct Case {
        const char* name;
        std::vector<Electrode> electrodes;
        Surroundings surroundings;
        const char* message;
    };
    const std::vector<Case> cases{
        {"zero radius",
         {Electrode::sphere(0, 10)},
         Surroundings::Isolated,
         "Each size of the sphere must be more than 0"},
        {"negative tube",
         {Electrode::torus(20, -4, 10)},
         Surroundings::Isolated,
         "Each size of the torus must be more than 0"},
        {"closed hole",
         {Electrode::torus(20, 10, 10)},
         Surroundings::Isolated,
         "The tube diameter of the torus must be less than half its outer diameter"},
        {"through the floor",
         {Electrode::torus(20, 4, 1.5)},
         Surroundings::EarthedFloor,
         "The lowest point of the torus must be above the floor: it would touch it"},
        {"touching the floor",
         {Electrode::sphere(5, 5)},
         Surroundings::EarthedFloor,
         "The lowest point of the sphere must be above the floor: it would touch it"},
        {"overlapping",
         {Electrode::sphere(10, 50), Electrode::torus(30, 6, 50)},
         Surroundings::EarthedFloor,
         "The sphere (electrode 1) and the torus (electrode 2) touch or overlap"},
        {"one inside another",
         {Electrode::sphere(10, 50), Electrode::sphere(2, 50)},
         Surroundings::Isolated,
         "The sphere (electrode 1) and the sphere (electrode 2) touch or overlap"},
        {"short capsule",
         {Electrode::capsule(5, 8, 50)},
         Surroundings::Isolated,
         "The length of the capsule must be at least twice its radius"},
        {"all earthed",
         {Electrode::sphere(5, 50, 0)},
         Surroundings::EarthedFloor,
         "No electrode is at the terminal's voltage"},
        {"not a number",
         {Electrode::sphere(5, std::nan(""))},
         Surroundings::Isolated,
         "The height and potential of the sphere must be numbers"},
    };
    for (const Case& c : cases) {
        try {
            const FieldSolution solution(c.electrodes, c.surroundings);
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Refused) << c.name;
            EXPECT_EQ(messageBoxText(e.message()), messageBoxText(c.message)) << c.name;
        }
    }
}

}  // namespace
}  // namespace voltaro::field
