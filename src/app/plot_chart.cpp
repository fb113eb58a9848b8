/*
 * Turns calculated curves into chart series and keeps every point beside them, while a series gets
 * just the points the screen can tell apart. draw() clears the old chart, builds the axes and
 * empty series, sets the ranges and only then calls decimate(), which runs again on each change of
 * the horizontal range. series_[c] and curves_.points[c] belong together by position. showTarget()
 * adds its marks afterwards, on the axes of a curve already drawn.
 */
#include "app/plot_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "app/min_max_decimation.h"
#include "app/plot_view.h"
#include "app/qt_text.h"

namespace voltaro {
namespace {

// The axis over `low`..`high`, widened where every value is the same.
void setRange(QValueAxis& axis, double low, double high)
{
    // A single value would leave an axis without extent: 0..0 becomes -1..1, and 5..5 becomes
    // 4.5..5.5. The nice numbers may then widen it to round ticks.
    if (low == high) {
        const double margin = low == 0 ? 1 : std::abs(low) / 10;
        low -= margin;
        high += margin;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
    axis.setLabelFormat(QStringLiteral("%g"));
}

}  // namespace

QString nameWithUnit(const QuantityInfo& quantity)
{
    return quantity.unit.empty() ? qText(quantity.name) : qText(quantity.name) + " (" + qText(quantity.unit) + ")";
}

void PlotChart::clear()
{
    // Series and axes are deleted below, so the pointers to them go first; decimate() returns at
    // once while across_ is null.
    series_.clear();
    across_ = nullptr;
    QChart& chart = *view_.chart();
    chart.zoomReset();
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        // removeAxis() hands the axis back to the caller, which then has to delete it.
        chart.removeAxis(axis);
        delete axis;
    }
}

void PlotChart::draw(PlotCurves curves, const Calculator& calculator, const std::vector<std::size_t>& quantities,
                     const QString& across, double from, double to)
{
    clear();
    curves_ = std::move(curves);
    QChart& chart = *view_.chart();
    across_ = new QValueAxis;
    across_->setTitleText(across);
    chart.addAxis(across_, Qt::AlignBottom);
    setRange(*across_, std::min(from, to), std::max(from, to));

    // One vertical axis per unit, alternating sides. The points go in last, once
    // every axis has its range: the chart lays out a series' points again on each change.
    std::map<std::string_view, std::pair<QValueAxis*, std::pair<double, double>>> upright;
    for (std::size_t c = 0; c < quantities.size(); ++c) {
        const QuantityInfo& quantity = calculator.quantities[quantities[c]];
        auto* series = new QLineSeries;
        series->setName(nameWithUnit(quantity));
        chart.addSeries(series);
        // Quantities of the same unit share one entry, so that their axis is ranged over all of
        // their curves.
        auto [entry, added] = upright.try_emplace(quantity.unit);
        auto& [axis, bounds] = entry->second;
        // The map already counts the new unit: the first axis goes left, the second right, the
        // third left again. The bounds start inverted, so an axis whose curves have no points
        // still has first > second below and is not ranged.
        if (added) {
            axis = new QValueAxis;
            axis->setTitleText(quantity.unit.empty() ? QStringLiteral("no unit") : qText(quantity.unit));
            chart.addAxis(axis, upright.size() % 2 == 1 ? Qt::AlignLeft : Qt::AlignRight);
            bounds = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        }
        for (const QPointF& point : curves_.points[c]) {
            bounds.first = std::min(bounds.first, point.y());
            bounds.second = std::max(bounds.second, point.y());
        }
        // showTarget() takes the last axis attached for the vertical one, so this order matters.
        series->attachAxis(across_);
        series->attachAxis(axis);
        series_.push_back(series);
    }
    for (auto& [unit, entry] : upright) {
        auto& [axis, bounds] = entry;
        if (bounds.first <= bounds.second && std::isfinite(bounds.first) && std::isfinite(bounds.second))
            setRange(*axis, bounds.first, bounds.second);
    }
    // Connected after the ranges are set, which would otherwise decimate before all series exist.
    QObject::connect(across_, &QValueAxis::rangeChanged, &view_, [this] { decimate(); });
    decimate();
}

void PlotChart::decimate()
{
    if (!across_)
        return;
    // A column of the device's pixels each, so that the line drawn is the full curve's.
    const int columns = static_cast<int>(std::ceil(view_.chart()->plotArea().width() * view_.devicePixelRatioF()));
    for (std::size_t c = 0; c < series_.size(); ++c)
        series_[c]->replace(minMaxDecimated(curves_.points[c], across_->min(), across_->max(), columns));
}

void PlotChart::showTarget(std::size_t curve, double target, double from, double to,
                           const std::vector<QPointF>& solutions)
{
    // This also covers a cleared chart, which has no series.
    if (curve >= series_.size())
        return;
    QLineSeries& curveSeries = *series_[curve];
    QAbstractAxis* upright = curveSeries.attachedAxes().constLast();
    QChart& chart = *view_.chart();

    auto* targetLine = new QLineSeries;
    targetLine->setName(QStringLiteral("target"));
    targetLine->setPen(QPen(curveSeries.color(), 1, Qt::DashLine));
    targetLine->append({QPointF(from, target), QPointF(to, target)});
    auto* crossings = new QScatterSeries;
    crossings->setName(QStringLiteral("solutions"));
    crossings->setMarkerSize(8);
    crossings->append(QList<QPointF>(solutions.begin(), solutions.end()));
    // These two stay out of series_, so decimate() leaves them alone.
    for (QXYSeries* series : {static_cast<QXYSeries*>(targetLine), static_cast<QXYSeries*>(crossings)}) {
        chart.addSeries(series);
        series->attachAxis(across_);
        series->attachAxis(upright);
    }
}

}  // namespace voltaro
