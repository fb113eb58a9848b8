/*
 * Holds FieldSolution against results obtained by other methods: a toroidal series, the thin
 * ring's limit, the sphere's formulas, Kelvin's images, and a mirrored pair in place of the floor.
 * Many comparisons are ratios to 1, so that one tolerance suits electrodes of very different
 * sizes. The series is itself checked against its asymptote. Where there is no exact reference,
 * the solution's own potentialError and general laws, such as the symmetry of the capacitance
 * matrix, take its place. The remaining tests cover the reuse of a solved field and the refusals,
 * which are thrown as Errors during construction.
 */
#include "core/field/field_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/physics/sphere_above_floor.h"
#include "field/torus_series.h"
#include "support/case_name.h"

namespace voltaro::field {
namespace {

using testing_support::epsilon0;
using testing_support::pi;
using testing_support::picofarads;
using testing_support::PrintTo;
using testing_support::TorusSeries;

TEST(TorusSeries, ThinRingApproachesItsAsymptote)
{
    // C → 4π²·ε0·R / ln(8R/ρ) as ρ/R → 0 (Smythe §5.351).
    const TorusSeries series(2002, 2);
    // An outer diameter of 2002 and a tube diameter of 2 give R = (2002 - 2) / 2 = 1000 and ρ = 1,
    // hence the 1000 and the ln(8000).
    EXPECT_NEAR(series.capacitance() / (4 * pi * pi * epsilon0 * 1000 * picofarads / std::log(8000.0)), 1, 2e-4);
}

// Both sizes are diameters, and the name gives their ratio: D_d_2_2 is 22 / 10 = 2.2, with an
// underscore because gtest takes no dot in a test name.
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
    // The capacitance sums the charge of the whole surface, while the highest field is a value at
    // one point, so the field is allowed four times the error.
    EXPECT_NEAR(solution.capacitance() / series.capacitance(), 1, 5e-4);
    EXPECT_NEAR(solution.highestField().field / series.highestField(), 1, 2e-3);
    EXPECT_LE(solution.potentialError(), 1e-4);
}

// From a hole that is nearly closed, at 2.2 where a ratio of 2 is refused, to a thin ring at 40.
INSTANTIATE_TEST_SUITE_P(Ratios, IsolatedTorus,
                         testing::Values(TorusCase{"D_d_2_2", 22, 10}, TorusCase{"D_d_3", 60, 20},
                                         TorusCase{"D_d_4", 60, 15}, TorusCase{"D_d_5", 20, 4},
                                         TorusCase{"D_d_10", 50, 5}, TorusCase{"D_d_20", 100, 5},
                                         TorusCase{"D_d_40", 120, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Multiplied by a radius in centimetres, it gives the capacitance of an isolated sphere. The
// sphere tests divide by that, and so does the one of a disk that is a sphere.
constexpr double picofaradsPerCentimetre = 4 * pi * epsilon0 * picofarads;

// Ever thinner rings: up to D/d = 1000 against the series, beyond it against
// the thin ring's own limit, C = 4π²·ε0·R / ln(8R/ρ) and a surface field of
// V / (ρ·ln(8R/ρ)), whose errors of order (ρ/R)·ln(R/ρ) are out of sight there
// (Smythe §5.351). Thinner than 10^-12 of the diameter, a refusal.
TEST(ThinRing, IsRightOrRefusedUpToAnyRatio)
{
    const TorusSeries series(1000, 1);
    const FieldSolution fat({Electrode::torus(1000, 1, 0)}, Surroundings::Isolated);
    EXPECT_NEAR(fat.capacitance() / series.capacitance(), 1, 5e-4);
    EXPECT_NEAR(fat.highestField().field / series.highestField(), 1, 2e-3);
    // With a tube diameter of 1 the ratio is the outer diameter itself, so R = (ratio - 1) / 2 and
    // ρ = 0.5. At 10^6 this makes 8R/ρ about 8·10^6 and its logarithm about 15.9. The last ratio,
    // 10^12, must still be solved, while 1.01·10^12 in the next loop must be refused.
    for (const double ratio : {1e6, 1e9, 1e10, 1e12}) {
        const double ringRadius = (ratio - 1) / 2;
        const double tubeRadius = 0.5;
        const double logarithm = std::log(8 * ringRadius / tubeRadius);
        const FieldSolution thin({Electrode::torus(ratio, 1, 0)}, Surroundings::Isolated);
        EXPECT_NEAR(thin.capacitance() / (4 * pi * pi * epsilon0 * picofarads * ringRadius / logarithm), 1, 5e-4)
            << ratio;
        // The electrode's potential is 1, so the field times ρ·ln(8R/ρ) must come to 1.
        EXPECT_NEAR(thin.highestField().field * tubeRadius * logarithm, 1, 2e-3) << ratio;
    }
    for (const double ratio : {1.01e12, 1e14, 1e20, 1e300}) {
        // Both surroundings must refuse, even at a ratio of 10^300, but the wording is compared
        // for the isolated ring alone.
        for (const Surroundings surroundings : {Surroundings::Isolated, Surroundings::EarthedFloor}) {
            try {
                const FieldSolution solution({Electrode::torus(ratio, 1, 10)}, surroundings);
                ADD_FAILURE() << ratio << " was not refused";
            } catch (const Error& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Refused);
                if (surroundings == Surroundings::Isolated) {
                    EXPECT_EQ(e.message(), std::string("The tube diameter of the torus") + thinnestTubeReason);
                }
            }
        }
    }
}

TEST(IsolatedSphere, HasCapacitance4PiEpsilon0RAndFieldVOverR)
{
    for (const double radius : {0.5, 6.75, 100.0}) {
        // Without a floor the height has no effect on capacitance or field; it only shifts the
        // points asked for below.
        const FieldSolution solution({Electrode::sphere(radius, 3 * radius)}, Surroundings::Isolated);
        EXPECT_NEAR(solution.capacitance() / (picofaradsPerCentimetre * radius), 1, 5e-5) << radius;
        EXPECT_NEAR(solution.highestField().field * radius, 1, 2e-4) << radius;
        // Inside a conductor the potential is its own, outside it falls as R / distance.
        EXPECT_EQ(solution.potential(0.1 * radius, 3.2 * radius), 1);
        EXPECT_NEAR(solution.potential(1.0001 * radius, 3 * radius), 1, 1e-4);
        // Four radii from the centre, hence 1 / 4.
        EXPECT_NEAR(solution.potential(4 * radius, 3 * radius), 0.25, 1e-5);
    }
}

// Kelvin's images, summed in the core for the terminal calculator: an
// independent method for the same sphere.
TEST(SphereAboveFloor, MatchesKelvinsImagesDownToATenthOfTheRadius)
{
    // The height is that of the centre: 1.1 leaves a gap of a tenth of the radius, where the floor
    // raises the field most, while at 20 it hardly matters.
    for (const double heightOverRadius : {1.1, 1.25, 1.5, 2.0, 4.0, 20.0}) {
        const double radius = 10;
        const FieldSolution solution({Electrode::sphere(radius, heightOverRadius * radius)},
                                     Surroundings::EarthedFloor);
        // Both references are pure numbers, the capacitance relative to that of the isolated
        // sphere and the highest field relative to V / R, so the radius has to be put back in
        // below.
        const double ratio = static_cast<double>(sphereAboveFloorCapacitanceRatio(heightOverRadius).value());
        const double factor = static_cast<double>(sphereAboveFloorFieldFactor(heightOverRadius).value());
        EXPECT_NEAR(solution.capacitance() / (picofaradsPerCentimetre * radius * ratio), 1, 5e-4) << heightOverRadius;
        EXPECT_NEAR(solution.highestField().field * radius / factor, 1, 2e-3) << heightOverRadius;
        // The highest field faces the floor.
        EXPECT_NEAR(solution.highestField().r, 0, 1e-6 * radius);
        // The sphere's lowest point: for a ratio of 1.1 that is z = 11 - 10 = 1.
        EXPECT_NEAR(solution.highestField().z, (heightOverRadius - 1) * radius, 1e-3 * radius);
        // A point on the floor, far from the sphere, is still at the floor's potential of 0.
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
        // The gap is counted in tube radii: 60, 15 and 0.1 give a height of 7.5 * 1.1 = 8.25, with
        // the underside 0.75 above the floor.
        const double height = c.tube / 2 * (1 + c.gapOverTubeRadius);
        const FieldSolution floor({Electrode::torus(c.outer, c.tube, height)}, Surroundings::EarthedFloor);
        // Potentials of 1 and -1 at equal distances keep the plane z = 0 at 0, which is what the
        // floor does.
        const FieldSolution mirrored(
            {Electrode::torus(c.outer, c.tube, height, 1), Electrode::torus(c.outer, c.tube, -height, -1)},
            Surroundings::Isolated);
        // Compared for the upper torus alone, as the charges of the pair cancel in total.
        EXPECT_NEAR(floor.charges()[0] / mirrored.charges()[0], 1, 5e-4) << c.outer << " " << c.gapOverTubeRadius;
        EXPECT_NEAR(floor.highestField().field / mirrored.highestField().field, 1, 2e-3);
        // Index 0 asks for the upper torus. Both tori reach the same field, so the highest of the
        // whole assembly could be found on either, with the sign of z left to chance.
        EXPECT_NEAR(floor.highestField().z, mirrored.highestField(0).z, 1e-3 * c.tube);
        // Near the floor the highest field is on the tube's underside.
        if (c.gapOverTubeRadius < 1) {
            // At a height of 8.25 the limit is 4.5, which is the lowest quarter of a tube that
            // spans 0.75 to 15.75.
            EXPECT_LT(floor.highestField().z, height - c.tube / 4);
        }
        EXPECT_LE(floor.potentialError(), 1e-4);
    }
}

// Each doubling of the contour points: the error against the exact series
// falls by far more than half, and the self-check's potential error with it.
TEST(Convergence, TheErrorFallsAsTheChargesDouble)
{
    struct Case {
        const char* name;
        Electrode electrode;
        Surroundings surroundings;
        double exact;
    };
    // The ratio must stay that of the sphere below, 11 / 10.
    const double sphereRatio = static_cast<double>(sphereAboveFloorCapacitanceRatio(1.1L).value());
    for (const Case& c :
         {Case{"torus", Electrode::torus(22, 10, 0), Surroundings::Isolated, TorusSeries(22, 10).capacitance()},
          Case{"sphere near the floor", Electrode::sphere(10, 11), Surroundings::EarthedFloor,
               picofaradsPerCentimetre * 10 * sphereRatio}}) {
        // Starting values that ask little of the first density: an error under 1/4, and with no
        // earlier charges a count of at least -1.
        double previousError = 1;
        double previousCheck = 1;
        int previousCharges = 0;
        // Each density is twice the one before. The charges must at least double, less one, and
        // the error must drop below a quarter of the previous one.
        for (const double density : {1.5, 3.0, 6.0}) {
            const FieldSolution solution({c.electrode}, c.surroundings, density);
            const double error = std::abs(solution.capacitance() / c.exact - 1);
            EXPECT_GE(solution.chargeCount(), 2 * previousCharges - 1) << c.name << " " << density;
            // Down to 10^-9, where the references' own precision ends.
            EXPECT_LT(error, std::max(previousError / 4, 1e-9)) << c.name << " " << density;
            // The self-check must fall at each step, with no lower bound such as the one for the
            // error above.
            EXPECT_LT(solution.potentialError(), previousCheck) << c.name << " " << density;
            previousError = error;
            previousCheck = solution.potentialError();
            previousCharges = solution.chargeCount();
        }
    }
}

TEST(CapacitanceMatrix, IsSymmetricWithEarthedNeighboursTakingCharge)
{
    const std::vector<Electrode> assembly{Electrode::sphere(15, 160), Electrode::capsule(5, 130, 70),
                                          Electrode::torus(60, 8, 150)};
    // The diagonal holds an electrode's own charge at unit potential, the other entries the charge
    // it draws onto an earthed neighbour.
    const auto matrix = capacitanceMatrix(assembly, Surroundings::EarthedFloor);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(matrix[i][i], 0);
        for (std::size_t j = 0; j < 3; ++j) {
            // The difference is measured against the diagonal, since the entries between two
            // electrodes can be small.
            EXPECT_NEAR(matrix[i][j], matrix[j][i], 1e-4 * matrix[i][i]) << i << "," << j;
            if (i != j) {
                // An earthed neighbour takes charge of the opposite sign, hence below 0.
                EXPECT_LT(matrix[i][j], 0);
            }
        }
    }
    // All three at the terminal's voltage: the sum of the matrix.
    const FieldSolution together(assembly, Surroundings::EarthedFloor);
    // With all electrodes at potential 1, the charge on one of them is the sum of its row, so the
    // total charge, and with it the capacitance, is the sum of all entries.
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
        // A point 30 % of the way along the outline, moved 10^-6 off the surface along its normal,
        // must still be close to the conductor's own potential of 1.
        const SurfacePoint side = Outline(e).at(Outline(e).length() * 0.3);
        EXPECT_NEAR(solution.potential(side.r + 1e-6 * side.normalR, side.z + 1e-6 * side.normalZ), 1, 1e-4);
        EXPECT_GT(solution.highestField().field, 0);
    }
    // A disk as thick as it is wide is a sphere.
    const FieldSolution disk({Electrode::disk(20, 20, 0)}, Surroundings::Isolated);
    EXPECT_NEAR(disk.capacitance() / (picofaradsPerCentimetre * 10), 1, 5e-5);
}

TEST(SolvedField, IsSolvedAgainOnlyWhenTheAssemblyChanges)
{
    const std::vector<Electrode> terminal{Electrode::sphere(25, 150), Electrode::torus(80, 6, 150)};
    // Kept to the end of the test, so that a later solution cannot take its place in memory and
    // pass for the same one.
    const auto first = solvedField(terminal, Surroundings::EarthedFloor);
    EXPECT_EQ(solvedField(terminal, Surroundings::EarthedFloor), first);
    // A size, a potential or the surroundings changed: solved anew, as a fresh solve.
    const std::vector<std::pair<std::vector<Electrode>, Surroundings>> changed{
        {{Electrode::sphere(26, 150), Electrode::torus(80, 6, 150)}, Surroundings::EarthedFloor},
        {{Electrode::sphere(25, 150), Electrode::torus(80, 6, 150, 0)}, Surroundings::EarthedFloor},
        {terminal, Surroundings::Isolated},
    };
    for (const auto& [electrodes, around] : changed) {
        const auto again = solvedField(electrodes, around);
        EXPECT_NE(again, first);
        // The exact match with a fresh solve shows that the new result belongs to the changed
        // assembly.
        EXPECT_EQ(again->capacitance(), FieldSolution(electrodes, around).capacitance());
    }
}

TEST(FieldSolution, RefusesWhatCannotBeBuilt)
{
    struct Case {
        const char* name;
        std::vector<Electrode> electrodes;
        Surroundings surroundings;
        const char* message;
    };
    // The limits themselves are refused: a tube of exactly half the outer diameter, and a sphere
    // of radius 5 at height 5, whose lowest point is at 0. The overlapping torus has a ring radius
    // of 12 and a tube radius of 3, so it comes within 9 of the axis, inside the sphere's 10. The
    // nested spheres' surfaces do not cross, yet they are refused too. NaN needs a check of its
    // own, since every ordered comparison with it is false.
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
            // Both texts pass through messageBoxText, so a message with a final period and one
            // without it compare equal.
            EXPECT_EQ(messageBoxText(e.message()), messageBoxText(c.message)) << c.name;
        }
    }
}

}  // namespace
}  // namespace voltaro::field
