/*
 * Tests the path from a calculation to the picture of its field. Electrodes are solved into a
 * FieldSolution, computeFieldMap samples that on a grid of n by n points, and equipotentialLevels
 * and equipotential turn the samples into line segments. Sampled values are held against exact
 * formulas and symmetries, and against a run with another number of threads. The contour functions
 * also get maps filled in by hand, whose crossings can be worked out on paper. The last test
 * starts from a calculator's input texts and checks the scene built from them.
 */
#include "core/field/field_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/calculators/electrodes.h"
#include "core/calculators/toroid.h"
#include "core/errors.h"
#include "core/field/field_scene.h"

namespace voltaro::field {
namespace {

// The isolated sphere's potential is known exactly, V·a/ρ outside it and V
// inside with no field: the map is checked against that, not the engine.
TEST(FieldMap, IsolatedSphereIsVAOverRhoOutsideAndVInside)
{
    constexpr double radius = 10;
    constexpr double centre = 50;
    constexpr double volts = 100;  // kV
    const FieldSolution solution({Electrode::sphere(radius, centre)}, Surroundings::Isolated);
    // The area is rMin, rMax, zMin, zMax, and n counts points with both ends included, so 41
    // points give steps of 1 in r and 2 in z.
    const FieldMap map = computeFieldMap(solution, volts, {0, 40, 10, 90}, 41);
    ASSERT_TRUE(map.complete);
    int outside = 0;
    for (int row = 0; row < map.n; ++row)
        for (int column = 0; column < map.n; ++column) {
            const double rho = std::hypot(map.r(column), map.z(row) - centre);
            // Points on the surface count as inside, such as r = 6, z = 58, at a distance of
            // exactly 10. The map must hold the exact voltage and a zero field there, not an
            // approximation.
            if (rho <= radius) {
                EXPECT_EQ(map.potential(column, row), volts);
                EXPECT_EQ(map.field(column, row), 0);
                continue;
            }
            ++outside;
            // The potential may be off by 0.01 kV anywhere, the field by a thousandth of its own
            // value.
            EXPECT_NEAR(map.potential(column, row), volts * radius / rho, 1e-4 * volts);
            EXPECT_NEAR(map.field(column, row) / (volts * radius / (rho * rho)), 1, 1e-3);
        }
    // Guards against a loop that skipped nearly everything: about 1600 of the 1681 points lie
    // outside the sphere.
    EXPECT_GT(outside, 1000);
}

TEST(FieldMap, FloorIsEarthedAndAnIsolatedTorusMirrorsAboutItsCentrePlane)
{
    const FieldSolution above({Electrode::torus(60, 15, 40)}, Surroundings::EarthedFloor);
    // The area starts at z = 0, so row 0 lies on the floor.
    const FieldMap floor = computeFieldMap(above, 100, {0, 80, 0, 80}, 33);
    for (int column = 0; column < floor.n; ++column)
        EXPECT_NEAR(floor.potential(column, 0), 0, 1e-9);

    const FieldSolution isolated({Electrode::torus(60, 15, 40)}, Surroundings::Isolated);
    // The torus's height, 40, is the middle of 0 to 80, so rows k and n - 1 - k lie equally far
    // from its centre plane. Row 16 is its own mirror.
    const FieldMap map = computeFieldMap(isolated, 100, {0, 80, 0, 80}, 33);
    for (int row = 0; row < map.n; ++row)
        for (int column = 0; column < map.n; ++column) {
            EXPECT_NEAR(map.potential(column, row), map.potential(column, map.n - 1 - row), 1e-9);
            EXPECT_NEAR(map.field(column, row), map.field(column, map.n - 1 - row), 1e-9);
        }
}

TEST(FieldMap, ThreadsShareTheRowsWithoutChangingADigit)
{
    const FieldSolution solution({Electrode::sphere(25, 150), Electrode::torus(80, 6, 150)},
                                 Surroundings::EarthedFloor);
    const MapArea area = defaultArea(solution.electrodes(), solution.surroundings());
    // 37 rows do not divide evenly among 3 threads. Exact equality also proves that no point was
    // left unfilled, as NaN does not equal itself.
    const FieldMap one = computeFieldMap(solution, 100, area, 37, nullptr, 1);
    const FieldMap three = computeFieldMap(solution, 100, area, 37, nullptr, 3);
    EXPECT_EQ(one.potentials, three.potentials);
    EXPECT_EQ(one.fields, three.fields);
}

TEST(FieldMap, StopsWhenAsked)
{
    const FieldSolution solution({Electrode::torus(60, 15, 100)}, Surroundings::EarthedFloor);
    const MapArea area = defaultArea(solution.electrodes(), solution.surroundings());
    // With the flag set before the start nothing is computed: points not reached hold NaN, and
    // `complete` tells the caller that the map is not whole.
    const std::atomic<bool> stopped{true};
    const FieldMap none = computeFieldMap(solution, 100, area, 256, &stopped, 2);
    EXPECT_FALSE(none.complete);
    EXPECT_TRUE(std::ranges::all_of(none.potentials, [](double v) { return std::isnan(v); }));

    // Stopped from another thread while it computes: it returns long before a whole largest grid.
    std::atomic<bool> stop{false};
    // Declared after `stop`, so it is joined before the flag it writes to is destroyed. The test
    // relies on one thread needing more than 20 ms for the largest grid.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    const FieldMap part = computeFieldMap(solution, 100, area, largestGrid, &stop, 1);
    EXPECT_FALSE(part.complete);
    // Some, not all: points computed before the stop may hold values.
    EXPECT_TRUE(std::ranges::any_of(part.potentials, [](double v) { return std::isnan(v); }));
}

// A single point has no spacing to a next one, so 1 is refused as well. A bad n raises
// std::invalid_argument, not an Error.
TEST(FieldMap, RefusesAGridOutsideItsRange)
{
    const FieldSolution solution({Electrode::sphere(1, 5)}, Surroundings::Isolated);
    for (int n : {-1, 0, 1, largestGrid + 1})
        EXPECT_THROW(computeFieldMap(solution, 1, {0, 2, 3, 7}, n), std::invalid_argument) << n;
}

TEST(DefaultArea, HoldsEveryElectrodeWithTheFloorAtItsFoot)
{
    struct Case {
        std::vector<Electrode> electrodes;
        Surroundings surroundings;
    };
    // The disk at -40 shows that without a floor an electrode may sit below z = 0, and the area
    // must follow it down.
    const std::vector<Case> cases{
        {{Electrode::torus(60, 15, 100)}, Surroundings::EarthedFloor},
        {{Electrode::torus(60, 15, 100)}, Surroundings::Isolated},
        {{Electrode::sphere(25, 150), Electrode::torus(80, 6, 150), Electrode::capsule(5, 60, 90)},
         Surroundings::EarthedFloor},
        {{Electrode::disk(200, 2, -40)}, Surroundings::Isolated},
    };
    for (const Case& c : cases) {
        const MapArea area = defaultArea(c.electrodes, c.surroundings);
        // As wide as it is high, so that a grid of n by n points has the same step both ways.
        EXPECT_DOUBLE_EQ(area.rMax - area.rMin, area.zMax - area.zMin);
        EXPECT_EQ(area.rMin, 0);
        if (c.surroundings == Surroundings::EarthedFloor) {
            EXPECT_EQ(area.zMin, 0);
        }
        for (const Electrode& e : c.electrodes)
            for (const auto& [r, z] : outlinePoints(e)) {
                // Strict comparisons: no outline may touch the border. The axis side is left out,
                // since an electrode centred on the axis has outline points at r = 0, which is
                // rMin itself.
                EXPECT_LT(r, area.rMax);
                EXPECT_GT(z, area.zMin);
                EXPECT_LT(z, area.zMax);
            }
    }
}

// A map built by hand: the lines fall where the potential, linear along each
// edge, takes the level, and a saddle splits by its middle.
TEST(Equipotential, CrossesEachCellWhereTheEdgesTakeTheLevel)
{
    FieldMap map;
    map.area = {0, 2, 0, 2};
    map.n = 3;
    map.voltage = 1;
    // z = 0: 0 0 0; z = 1: 0 1 0; z = 2: 0 0 0 — a peak in the middle.
    map.potentials = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    map.fields.assign(9, 0);
    // Each of the four cells has one high corner and so gives one segment. Halfway between 1 and 0
    // the potential is 0.5, so the ends are points such as (1.5, 1) and (1, 1.5), whose distances
    // from the centre along r and z add up to 0.5.
    const std::vector<Segment> ring = equipotential(map, 0.5);
    ASSERT_EQ(ring.size(), 4U);
    for (const Segment& s : ring)
        for (const auto& [r, z] : {std::pair{s.r1, s.z1}, std::pair{s.r2, s.z2}})
            EXPECT_DOUBLE_EQ(std::abs(r - 1) + std::abs(z - 1), 0.5);

    // One cell, its high corners diagonal: a middle above the level joins them.
    FieldMap saddle;
    saddle.area = {0, 1, 0, 1};
    saddle.n = 2;
    saddle.voltage = 1;
    saddle.potentials = {1, 0, 0, 1};  // (0,0) and (1,1) high
    saddle.fields.assign(4, 0);
    // The middle of the cell is 0.5, above 0.4. Along the lower edge the potential falls from 1 to
    // 0 and takes 0.4 at r = 0.6; up the right edge it rises from 0 to 1 and takes it at z = 0.4.
    // The line between these two points cuts off (1, 0).
    const std::vector<Segment> cut = equipotential(saddle, 0.4);
    ASSERT_EQ(cut.size(), 2U);
    for (const Segment& s : cut) {
        // Each line cuts off a low corner, (1, 0) or (0, 1).
        const bool lowerRight = s.r1 > 0.5 && s.z1 < 0.5 && s.r2 > 0.5 && s.z2 < 0.5;
        const bool upperLeft = s.r1 < 0.5 && s.z1 > 0.5 && s.r2 < 0.5 && s.z2 > 0.5;
        EXPECT_TRUE(lowerRight || upperLeft);
    }
}

TEST(Equipotential, AroundAnIsolatedSphereIsACircleAtEachTenth)
{
    constexpr double radius = 10;
    const FieldSolution solution({Electrode::sphere(radius, 0)}, Surroundings::Isolated);
    const FieldMap map = computeFieldMap(solution, 100, {0, 60, -60, 60}, 121);
    // 10 is missing because the lowest sample, about 11.8 kV, is above it, and 100 because it
    // equals the highest: a level lies strictly between the two.
    const std::vector<double> levels = equipotentialLevels(map);
    // From 100·10/84.9 kV at the far corner to 100 kV on the sphere.
    EXPECT_EQ(levels, (std::vector<double>{20, 30, 40, 50, 60, 70, 80, 90}));
    for (double level : levels) {
        const std::vector<Segment> line = equipotential(map, level);
        ASSERT_FALSE(line.empty());
        // V·a/ρ = level, solved for ρ: the 20 kV line has a radius of 50, still within the 60 that
        // the map reaches. The 2 % allows for interpolating a curved potential in straight lines
        // between grid points.
        const double expected = 100 * radius / level;
        for (const Segment& s : line)
            EXPECT_NEAR(std::hypot(s.r1, s.z1), expected, 0.02 * expected) << level;
    }
}

TEST(EquipotentialLevels, AreTenthsOfTheVoltageStrictlyInsideTheRangeAndEndFarFromZero)
{
    FieldMap map;
    map.area = {0, 1, 0, 1};
    map.n = 2;
    map.fields.assign(4, 0);
    struct Case {
        const char* name;
        double voltage;
        std::vector<double> potentials;
        std::vector<double> levels;
    };
    // In the first case 0 and 100 are tenths too, but they are the least and the greatest
    // potential and so are left out. A negative voltage still gives ascending levels. No voltage
    // means a step of zero, which must give an empty list and not an endless loop.
    const std::vector<Case> cases{
        {"floor_to_terminal", 100, {0, 100, 50, 100}, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"negative_terminal", -50, {0, -50, -20, -50}, {-45, -40, -35, -30, -25, -20, -15, -10, -5}},
        {"no_voltage", 0, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        map.voltage = c.voltage;
        map.potentials = c.potentials;
        const std::vector<double> levels = equipotentialLevels(map);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.name;
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], c.levels[i], 1e-12) << c.name;
    }
    // Tenths of 1 kV among potentials of 10^17 kV, which a step of one tenth no longer moves.
    map.voltage = 1;
    // Doubles near 10^17 are 16 apart, so adding 0.1 gives the same number back, and a loop that
    // advanced that way would never end. The bound asks for a limited count, not for particular
    // levels.
    map.potentials = {1e17, 1e17 + 64, 1e17 + 32, 1e17};
    EXPECT_LE(equipotentialLevels(map).size(), 102U);
}

TEST(FieldScene, IsTheCalculationsElectrodesAndVoltage)
{
    Inputs texts = toroid.defaults();
    // The voltage alone is changed; the sizes expected below are the calculator's defaults.
    texts.setText("voltage", "250");
    const FieldScene scene = fieldScene(toroid, texts);
    ASSERT_EQ(scene.electrodes.size(), 1U);
    EXPECT_EQ(scene.electrodes[0].kind, Electrode::Kind::Torus);
    EXPECT_EQ(scene.electrodes[0].first, 60);
    EXPECT_EQ(scene.electrodes[0].second, 15);
    EXPECT_EQ(scene.electrodes[0].height, 100);
    EXPECT_EQ(scene.surroundings, Surroundings::EarthedFloor);
    EXPECT_EQ(scene.voltage, 250);

    Inputs assembly = electrodes.defaults();
    assembly.setChoice("surroundings", 1);
    const FieldScene three = fieldScene(electrodes, assembly);
    EXPECT_EQ(three.electrodes.size(), 3U);
    EXPECT_EQ(three.surroundings, Surroundings::Isolated);

    // The field comes solved, as the calculation solved it: the picture does not solve it again.
    for (const FieldScene* solved : {&scene, &three}) {
        ASSERT_TRUE(solved->solution);
        const FieldSolution afresh(solved->electrodes, solved->surroundings);
        EXPECT_EQ(solved->solution->electrodes().size(), solved->electrodes.size());
        EXPECT_EQ(solved->solution->surroundings(), solved->surroundings);
        // Compared exactly, since solving the same electrodes again gives the same digits. A
        // solution kept from another assembly would show here.
        EXPECT_EQ(solved->solution->capacitance(), afresh.capacitance());
    }

    // What stops the calculation stops the picture, with the calculation's message.
    texts.setText("tube_diameter", "40");
    try {
        fieldScene(toroid, texts);
        FAIL() << "a closed hole was drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "The tube diameter must be less than half the outer diameter: the hole would close");
    }
}

}  // namespace
}  // namespace voltaro::field
