/*
 * Samples a solved field on a square grid and turns the samples into what a picture draws.
 * defaultArea chooses the rectangle, computeFieldMap fills the grid with several threads,
 * equipotentialLevels picks potentials from the finished samples, and equipotential traces one of
 * them cell by cell. A stopped map is still usable: its missing points hold NaN, which both of the
 * last two skip.
 */
#include "core/field/field_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

namespace voltaro::field {
namespace {

// Marks points that a stopped map never reached; the readers below recognise them with
// std::isfinite.
constexpr double notComputed = std::numeric_limits<double>::quiet_NaN();

// Beyond this many lines a picture is a smear; a wider range of potentials
// than that takes lines at a multiple of the tenth.
constexpr int mostLevels = 100;

double outerRadius(const Electrode& e)
{
    switch (e.kind) {
        case Electrode::Kind::Sphere:
        case Electrode::Kind::Capsule:
            return e.first;
        case Electrode::Kind::Torus:
        case Electrode::Kind::Disk:
            return e.first / 2;
    }
    return e.first;
}

double top(const Electrode& e)
{
    // Each shape is symmetric about its centre height, so the top mirrors the bottom: height 10
    // and bottom 8 give 12.
    return 2 * e.height - bottom(e);
}

// Fills every everyRow-th row from firstRow on. Workers given different first rows below everyRow
// write to separate elements of vectors already at full size, so they need no lock.
void computeRows(const FieldSolution& solution, double voltage, FieldMap& map, const std::atomic<bool>* stop,
                 int firstRow, int everyRow)
{
    for (int row = firstRow; row < map.n; row += everyRow) {
        // Looked at once a row, so a stop takes effect after the row in hand. Relaxed order is
        // enough because no other data is read on the strength of the flag.
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        const double z = map.z(row);
        for (int column = 0; column < map.n; ++column) {
            const PotentialAndField f = solution.mappedPotentialAndField(map.r(column), z);
            const auto at = static_cast<std::size_t>(row * map.n + column);
            map.potentials[at] = f.potential * voltage;
            // The solution is for a terminal at 1, so both results scale with the voltage; the
            // strength takes its absolute value to stay non-negative.
            map.fields[at] = std::hypot(f.fieldR, f.fieldZ) * std::abs(voltage);
        }
    }
}

}  // namespace

MapArea defaultArea(const std::vector<Electrode>& electrodes, Surroundings surroundings)
{
    double widest = 0;
    double highest = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    for (const Electrode& e : electrodes) {
        widest = std::max(widest, outerRadius(e));
        highest = std::max(highest, top(e));
        lowest = std::min(lowest, bottom(e));
    }
    const double span = std::max(widest, highest - lowest);
    if (surroundings == Surroundings::EarthedFloor) {
        // A sphere of radius 10 centred 50 above the floor has its top at 60 and a span of 20, so
        // the side is 60 + 10 = 70.
        const double side = std::max(highest + span / 2, 1.5 * widest);
        return {0, side, 0, side};
    }
    const double middle = (highest + lowest) / 2;
    // The same sphere without a floor gives half = max(15, 10 + 10) = 20, so the area is 40 wide
    // and runs from 30 to 70 in height.
    const double half = std::max(1.5 * widest, (highest - lowest) / 2 + span / 2);
    return {0, 2 * half, middle - half, middle + half};
}

FieldMap computeFieldMap(const FieldSolution& solution, double voltage, const MapArea& area, int n,
                         const std::atomic<bool>* stop, unsigned threads)
{
    // A single point a side would make FieldMap::r and z divide by zero.
    if (n < smallestGrid || n > largestGrid)
        throw std::invalid_argument("a field map takes 2 to 1024 points a side");
    FieldMap map;
    map.area = area;
    map.n = n;
    map.voltage = voltage;
    const auto points = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    map.potentials.assign(points, notComputed);
    map.fields.assign(points, notComputed);
    const int workers = static_cast<int>(std::clamp(threads, 1U, static_cast<unsigned>(n)));
    {
        // The calling thread takes the share of worker 0. Leaving this block joins the helpers, so
        // every row is written before the map is returned.
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w)
            helpers.emplace_back([&, w] { computeRows(solution, voltage, map, stop, w, workers); });
        computeRows(solution, voltage, map, stop, 0, workers);
    }
    map.complete = !(stop && stop->load());
    return map;
}

std::vector<Segment> equipotential(const FieldMap& map, double level)
{
    std::vector<Segment> segments;
    const auto crossing = [&](int c1, int r1, int c2, int r2) {
        const double v1 = map.potential(c1, r1);
        const double v2 = map.potential(c2, r2);
        // Linear interpolation along a cell edge: level 5 between 2 and 8 gives t = 0.5. It is
        // called only for edges with one end above the level and the other not, so v1 and v2
        // differ.
        const double t = (level - v1) / (v2 - v1);
        return std::pair{map.r(c1) + t * (map.r(c2) - map.r(c1)), map.z(r1) + t * (map.z(r2) - map.z(r1))};
    };
    for (int row = 0; row + 1 < map.n; ++row) {
        for (int column = 0; column + 1 < map.n; ++column) {
            // Corners anticlockwise from the lower left, and the edges after each.
            const std::array<std::pair<int, int>, 4> corner{
                {{column, row}, {column + 1, row}, {column + 1, row + 1}, {column, row + 1}}};
            std::array<double, 4> v{};
            bool computed = true;
            for (std::size_t k = 0; k < 4; ++k) {
                v[k] = map.potential(corner[k].first, corner[k].second);
                computed = computed && std::isfinite(v[k]);
            }
            if (!computed)
                continue;
            std::array<bool, 4> above{};
            int aboveCount = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                // A corner exactly at the level counts as below, so every corner falls on one side
                // or the other.
                above[k] = v[k] > level;
                aboveCount += above[k] ? 1 : 0;
            }
            if (aboveCount == 0 || aboveCount == 4)
                continue;
            const auto edge = [&](std::size_t k) {
                const auto& [c1, r1] = corner[k];
                const auto& [c2, r2] = corner[(k + 1) % 4];
                return crossing(c1, r1, c2, r2);
            };
            const auto add = [&](std::size_t from, std::size_t to) {
                const auto [ra, za] = edge(from);
                const auto [rb, zb] = edge(to);
                segments.push_back({ra, za, rb, zb});
            };
            // Each corner on its own side of the line, or beside a saddle on the
            // other side from the cell's middle, is cut off by a line across its
            // two edges (the edge before it and the edge after it).
            const bool middleAbove = (v[0] + v[1] + v[2] + v[3]) / 4 > level;
            // Opposite corners agree. Corners 8, 2, 8, 2 at level 4 have the mean 5, so the middle
            // is above and the two low corners are cut off.
            const bool saddle = aboveCount == 2 && above[0] == above[2];
            for (std::size_t k = 0; k < 4; ++k) {
                // Edge k runs from corner k to the next, so the edge arriving at corner k is k -
                // 1, wrapped round.
                const std::size_t before = (k + 3) % 4;
                const bool alone = aboveCount == 1 ? above[k] : aboveCount == 3 ? !above[k] : false;
                if (alone || (saddle && above[k] != middleAbove))
                    add(before, k);
            }
            if (aboveCount == 2 && !saddle) {
                // Two neighbours on one side: one line across the two edges that change.
                std::array<std::size_t, 2> changing{};
                // Exactly two edges change here, so changing cannot overflow.
                std::size_t found = 0;
                for (std::size_t k = 0; k < 4; ++k)
                    if (above[k] != above[(k + 1) % 4])
                        changing[found++] = k;
                add(changing[0], changing[1]);
            }
        }
    }
    return segments;
}

std::vector<double> equipotentialLevels(const FieldMap& map)
{
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (double v : map.potentials)
        if (std::isfinite(v)) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    std::vector<double> levels;
    double step = std::abs(map.voltage) / 10;
    // Written as negations so that a NaN voltage, a flat map and one with no computed point all
    // give no levels.
    if (!(step > 0) || !(highest > lowest) || !std::isfinite(step))
        return levels;
    const double count = (highest - lowest) / step;
    if (count > mostLevels)
        step *= std::ceil(count / mostLevels);
    // Counted, not stepped: far from 0 a step of 1 in k may be lost to rounding.
    const double first = std::floor(lowest / step);
    for (int i = 0; i <= mostLevels + 1; ++i) {
        const double level = (first + i) * step;
        if (level >= highest)
            break;
        if (level > lowest)
            levels.push_back(level);
    }
    return levels;
}

std::vector<std::pair<double, double>> outlinePoints(const Electrode& electrode, int points)
{
    const Outline outline(electrode);
    std::vector<std::pair<double, double>> drawn;
    // On a closed outline the point at full length repeats the first, so it is left out: 180 gives
    // 180 points on a torus and 181 on a sphere.
    const int last = outline.closed() ? points - 1 : points;
    for (int k = 0; k <= last; ++k) {
        const SurfacePoint p = outline.at(outline.length() * k / points);
        drawn.emplace_back(p.r, p.z);
    }
    return drawn;
}

}  // namespace voltaro::field
