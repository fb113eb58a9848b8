#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/sweep.h"

namespace voltaro {

// What a plot sweeps: one edit box of a calculator takes `points` values
// evenly from `from` to `to`, the other fields keeping `texts`; of those, every
// `step`-th and the last, so that a sweep with a larger step is a preview whose
// points are all points of the whole.
struct PlotSweep {
    const Calculator* calculator;
    Inputs texts;
    std::size_t field;     // position in the calculator's fields
    std::string argument;  // as the companion would take it, for messages: "Edit2=0.5:20"
    double from;
    double to;
    int points;
    int step = 1;

    // The values taken, as texts.
    std::vector<std::string> values() const;
    // The sweep in `count` consecutive parts of nearly as many rows each.
    std::vector<Sweep> parts(std::size_t count) const;
};

// Every point of a plot's curves, with what faulted on the way.
struct PlotCurves {
    // One per quantity asked for, in that order: the swept field's value
    // against the quantity's, faulting rows and unreached quantities left out.
    std::vector<QList<QPointF>> points;
    std::uint64_t rows = 0;
    std::uint64_t faults = 0;
    // Each fault's message once, in the order they first came.
    QStringList faultMessages;
};

// Calculates `sweep`, in parts on as many processors as there are when it is
// long enough to gain by it, and keeps the points of `quantities` (positions in
// the calculator's list). Stops early, with the points so far, once `wanted`
// returns false. Safe on any thread: the calculators keep no state between
// calculations.
PlotCurves plotCurves(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                      const std::function<bool()>& wanted);

}  // namespace voltaro
