#pragma once

#include <QString>
#include <vector>

#include "app/plot_curves.h"

class QLineSeries;
class QValueAxis;

namespace voltaro {

class PlotView;

// A quantity's name with its unit in brackets, as the plot names its curve.
QString nameWithUnit(const QuantityInfo& quantity);

// The chart of a plot window: the swept field across, one vertical axis per
// unit on alternating sides, and a series per quantity holding the points of
// its curve that can be seen at the chart's size and zoom.
class PlotChart {
public:
    explicit PlotChart(PlotView& view) : view_(view) {}

    // No curves, no axes.
    void clear();
    // Draws `curves`, the points of `quantities` (positions in `calculator`'s
    // list) against the field `across` swept from `from` to `to`.
    void draw(PlotCurves curves, const Calculator& calculator, const std::vector<std::size_t>& quantities,
              const QString& across, double from, double to);
    // Hands each series the points of its curve that can be seen now.
    void decimate();
    // Over the curve drawn `curve`-th: a dashed line at `target` from `from` to
    // `to` across, and a mark at each of `solutions`.
    void showTarget(std::size_t curve, double target, double from, double to, const std::vector<QPointF>& solutions);

private:
    PlotView& view_;
    // Every point of the curves drawn, which their series hold only as decimated.
    PlotCurves curves_;
    std::vector<QLineSeries*> series_;
    QValueAxis* across_ = nullptr;
};

}  // namespace voltaro
