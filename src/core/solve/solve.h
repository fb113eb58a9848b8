#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculator.h"

namespace voltaro {

inline constexpr int defaultScanPoints = 200;

// How a solve's sentences name the quantity and the field: as files and the
// command line do ("spark_voltage", "separation"), or as a window does, by
// the box's label ("spark voltage", "separation d").
enum class SolveWording { Names, Labels };

// Which value of one number field makes a quantity of the calculation equal a
// target, the other fields keeping their texts.
struct SolveGoal {
    std::string quantity;  // "spark_voltage"
    long double target;    // in the quantity's unit
    std::string field;     // the edit box to vary, by either of its names
    double from;           // the range to look in, ends included, either order
    double to;
    int points = defaultScanPoints;
    SolveWording wording = SolveWording::Names;
};

// A text of the field for which the calculation reports the target.
struct Solution {
    std::string text;  // the shortest that gives the quantity closest to the target there: "10"
    // The calculation on that text, as its button press gives it.
    CalculationRow row;
    long double reached;  // the quantity in that calculation
    // How far the quantity moves between the neighbouring values the field can
    // hold there: `reached` is never further than this from the target.
    long double resolution;
};

// The quantity's lowest or highest value, as calculated, over the values of
// the field the solve calculated.
struct Reach {
    long double value;
    double at;  // the field's value there
};

// The values of the scan whose calculation stopped.
struct ScanFaults {
    int count = 0;
    int scanned = 0;  // of this many values scanned
    // Each run of neighbouring values of the scan that stopped, its first and
    // last value.
    std::vector<std::pair<double, double>> runs;
    std::string first;  // the message of the first
};

struct SolveResult {
    std::vector<Solution> solutions;  // ascending in the field's value
    // Where the quantity passes the target without taking it, at a fault or a
    // jump: one sentence each.
    std::vector<std::string> jumps;
    std::optional<Reach> lowest;  // empty when every point faulted
    std::optional<Reach> highest;
    ScanFaults faults;
    // Why there is no solution, with what the quantity reached in the range and
    // where; empty when there are solutions.
    std::string noSolution;
};

// Scans the range at `goal.points` values (see scanPoints); beside a value
// whose calculation faults or is refused, halves the way towards it down to
// the last value that calculates; where the quantity turns towards the target
// between values of the scan, finds the turn with Brent's minimiser. Refines
// every change of sign of quantity − target so found to the field's full
// resolution.
// Throws Error(SolveCannotStart) when the calculator has no such quantity or edit box, the
// field is a radio group, or the range is not two different finite numbers.
SolveResult solve(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal);

// The shortest text near the `index`-th solution of `result` (nearer it than
// any other solution) whose quantity lies within 1e-6 of the goal's target
// (relative), what a builder types ("0.833333"); the solution's own text where
// no shorter one does.
std::string textToType(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal,
                       const SolveResult& result, std::size_t index);

// The range a field is solved over unless one is given: 1/100 to 100 times its
// value (100 to 1/100 times for a negative value), 0 to 100 for 0.
std::pair<double, double> defaultSolveRange(double value);

}  // namespace voltaro
