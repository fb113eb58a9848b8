#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <utility>
#include <vector>

#include "app/plot/plot_curves.h"

class QLineSeries;
class QValueAxis;

namespace voltaro {

class PlotView;

// A quantity's name with its unit in brackets, as a reader says it: "Spark voltage (V)".
QString nameWithUnit(const QuantityInfo& quantity);

// The chart of a plot window: the swept field across, one vertical axis per
// unit on alternating sides naming its curves in their colours, and for each
// curve a series per piece between its breaks, holding the points that can be
// seen at the chart's size and zoom.
class PlotChart {
public:
    explicit PlotChart(PlotView& view) : view_(view) {}

    // No curves, no axes.
    void clear();
    // Draws `curves`, the points of `quantities` (positions in `calculator`'s
    // list), for each item of `group` if any, against `field` swept from
    // `from` to `to`, its axis titled `across`.
    void draw(PlotCurves curves, const Calculator& calculator, const std::vector<std::size_t>& quantities,
              const ChoiceInfo* group, const FieldInfo& field, const QString& across, double from, double to);
    // Hands each series the points of its curve that can be seen now.
    void decimate();
    // Marks `at` on the curve drawn `curve`-th: where the design stands.
    void markDesign(std::size_t curve, QPointF at);
    // Over the curve drawn `curve`-th: a dashed line at `target` from `from` to
    // `to` across, and a mark at each of `solutions`.
    void showTarget(std::size_t curve, double target, double from, double to, const std::vector<QPointF>& solutions);

private:
    PlotView& view_;
    // Every point of the curves drawn, which their series hold only as decimated.
    PlotCurves curves_;
    // The first series of each curve, which carries its name.
    std::vector<QLineSeries*> series_;
    // Each piece of a curve between its breaks, and the series it is drawn in.
    std::vector<std::pair<QLineSeries*, QList<QPointF>>> pieces_;
    QValueAxis* across_ = nullptr;
};

}  // namespace voltaro
