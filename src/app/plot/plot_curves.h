#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/plot_sweep.h"

namespace voltaro {

// Every point of a plot's curves, with what faulted on the way.
struct PlotCurves {
    // One per quantity asked for, in that order: the swept field's value
    // against the quantity's, faulting rows and unreached quantities left out.
    // Where a curve breaks, at such a row or at a jump, a point of NaNs.
    std::vector<QList<QPointF>> points;
    std::uint64_t rows = 0;
    std::uint64_t faults = 0;
    // Each fault's message once, in the order they first came.
    QStringList faultMessages;
    // Where a curve leaps instead of passing the values between, one sentence each.
    QStringList jumps;
};

// The pieces of `points` between their breaks, none empty.
std::vector<QList<QPointF>> unbroken(const QList<QPointF>& points);

// Calculates `sweep`, in parts on as many processors as there are when it is
// long enough to gain by it, and keeps the points of `quantities` (positions in
// the calculator's list). Stops early, with the points so far, once `wanted`
// returns false. Safe on any thread: the calculators keep no state between
// calculations.
PlotCurves plotCurves(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                      const std::function<bool()>& wanted);

// As plotCurves, once for each item of the radio group `group` (none: once,
// on the sweep's texts), the curves of one quantity together, item after item;
// each curve broken where it jumps.
PlotCurves plotCurvesPerItem(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                             const ChoiceInfo* group, const std::function<bool()>& wanted);

}  // namespace voltaro
