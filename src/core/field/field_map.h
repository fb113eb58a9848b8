#pragma once

#include <atomic>
#include <vector>

#include "core/field/electrode.h"
#include "core/field/field_solution.h"

namespace voltaro::field {

// A rectangle of the half-plane r ≥ 0, cm.
struct MapArea {
    double rMin;
    double rMax;
    double zMin;
    double zMax;
};

// What a picture of the field shows first: the electrodes with room around
// them, and the floor at its foot. As tall as it is wide, so that a grid of
// n × n points has square cells.
MapArea defaultArea(const std::vector<Electrode>& electrodes, Surroundings surroundings);

// The potential and field strength on n × n points spanning an area, corners
// included, at a voltage of the terminal. Points inside an electrode hold its
// potential and no field.
struct FieldMap {
    MapArea area{};
    int n = 0;
    double voltage = 0;              // kV
    std::vector<double> potentials;  // kV, row by row from zMin, each from rMin
    std::vector<double> fields;      // kV/cm
    // False when it was stopped before every point was computed.
    bool complete = false;

    double r(int column) const { return area.rMin + (area.rMax - area.rMin) * column / (n - 1); }
    double z(int row) const { return area.zMin + (area.zMax - area.zMin) * row / (n - 1); }
    double potential(int column, int row) const { return potentials[static_cast<std::size_t>(row * n + column)]; }
    double field(int column, int row) const { return fields[static_cast<std::size_t>(row * n + column)]; }
};

// The grids a picture takes: a coarse one first, then the whole.
inline constexpr int smallestGrid = 2;
inline constexpr int largestGrid = 1024;
inline constexpr int coarseGrid = 32;
inline constexpr int pictureGrid = 256;

// Computes the map of `solution` at `voltage` kV, its rows shared among up to
// `threads` threads. Stops soon after `stop` turns true, returning what it
// had (complete false). n from smallestGrid to largestGrid.
FieldMap computeFieldMap(const FieldSolution& solution, double voltage, const MapArea& area, int n,
                         const std::atomic<bool>* stop = nullptr, unsigned threads = 1);

struct Segment {
    double r1, z1, r2, z2;
};

// The lines of equal potential on a map, at `level` kV: straight pieces
// across its cells, found by marching squares (a saddle split by the mean of
// its corners).
std::vector<Segment> equipotential(const FieldMap& map, double level);

// The potentials, kV, at which a picture draws its lines: every tenth of the
// voltage strictly between the lowest and highest potential on the map.
std::vector<double> equipotentialLevels(const FieldMap& map);

// An electrode's outline in the half-plane as points, open outlines from the
// axis to the axis; `points` along it.
std::vector<std::pair<double, double>> outlinePoints(const Electrode& electrode, int points = 180);

}  // namespace voltaro::field
