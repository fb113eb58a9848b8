/*
 * Draws calculated curves as line series, keeping every point itself and giving the series only
 * those that the present width and zoom can show. draw() clears the chart, builds the axes, finds
 * each vertical range from the full curves and ends with decimate(), which runs again whenever the
 * range across changes. markDesign() and showTarget() find a curve by its place in the drawing
 * order, so they come after draw(), and the next clear() takes their series away too.
 */
#include "app/plot/plot_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "app/plot/min_max_decimation.h"
#include "app/plot/nice_axis.h"
#include "app/plot/plot_view.h"
#include "app/qt_text.h"
#include "core/spoken_name.h"

namespace voltaro {
namespace {

// The axis over `low`..`high`, widened where every value is the same.
void setRange(QValueAxis& axis, double low, double high)
{
    // A constant 50 gets 45..55, and a constant 0 gets -1..1, as a tenth of it would leave no
    // height.
    if (low == high) {
        const double margin = low == 0 ? 1 : std::abs(low) / 10;
        low -= margin;
        high += margin;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
}

// Added to `chart` on the axes of `curve`, out of the key.
void addBeside(QChart& chart, QXYSeries& series, QXYSeries& curve)
{
    // The series must be on the chart first: only then does the key have a marker to hide, and
    // only then can axes be attached.
    chart.addSeries(&series);
    chart.legend()->markers(&series).constFirst()->setVisible(false);
    for (QAbstractAxis* axis : curve.attachedAxes())
        series.attachAxis(axis);
}

}  // namespace

QString nameWithUnit(const QuantityInfo& quantity)
{
    return QString::fromStdString(spokenNameWithUnit(quantity.name, quantity.unit));
}

void PlotChart::clear()
{
    // The pointers are dropped before removeAllSeries() deletes the series they point to.
    series_.clear();
    pieces_.clear();
    // Set to null before the zoom is reset: a change of range there calls decimate(), which then
    // returns at once.
    across_ = nullptr;
    view_.setCurves({}, {}, {});
    QChart& chart = *view_.chart();
    chart.zoomReset();
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        // removeAxis() hands the axis back to the caller, so it is deleted here. Its connections
        // go with it.
        chart.removeAxis(axis);
        delete axis;
    }
}

void PlotChart::draw(PlotCurves curves, const Calculator& calculator, const std::vector<std::size_t>& quantities,
                     const ChoiceInfo* group, const FieldInfo& field, const QString& across, double from, double to)
{
    clear();
    curves_ = std::move(curves);
    QChart& chart = *view_.chart();
    across_ = niceAxis(chart);
    across_->setTitleText(across);
    chart.addAxis(across_, Qt::AlignBottom);
    setRange(*across_, std::min(from, to), std::max(from, to));

    // One vertical axis per unit, alternating sides. The points go in last, once
    // every axis has its range: the chart lays out a series' points again on each change.
    std::map<std::string_view, std::pair<QValueAxis*, std::pair<double, double>>> upright;
    // The names of the curves on each vertical axis, each in its curve's colour.
    std::map<std::string_view, QStringList> carried;
    // Without a group there is one item, so the divisions below leave the curve's number as the
    // quantity's.
    const std::size_t items = group ? group->items.size() : 1;
    std::vector<ReadableCurve> readable;
    for (std::size_t c = 0; c < quantities.size() * items; ++c) {
        // The curves of one quantity stand together, one for each item. With 3 items, curve 4 is
        // quantity 4 / 3 = 1 and item 4 % 3 = 1, the order in which plotCurvesPerItem() stores
        // them.
        const QuantityInfo& quantity = calculator.quantities[quantities[c / items]];
        const QString item = group ? ", " + qText(group->items[c % items]) : QString();
        auto [entry, added] = upright.try_emplace(quantity.unit);
        auto& [axis, bounds] = entry->second;
        if (added) {
            axis = niceAxis(chart);
            // The size already counts the new unit: the first axis goes left, the second right.
            chart.addAxis(axis, upright.size() % 2 == 1 ? Qt::AlignLeft : Qt::AlignRight);
            // Starts inside out, so that the first point sets both ends. A unit with no points
            // stays this way, which is tested before its range is set.
            bounds = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        }
        // One series for each piece between breaks, in one colour, named once.
        QLineSeries* first = nullptr;
        std::vector<QList<QPointF>> pieces = unbroken(curves_.points[c]);
        // A curve with no points still gets an empty series, so that series_ keeps one entry for
        // each curve and its positions match the curves' numbers.
        if (pieces.empty())
            pieces.emplace_back();
        for (QList<QPointF>& piece : pieces) {
            auto* series = new QLineSeries;
            chart.addSeries(series);
            if (!first) {
                first = series;
                series->setName(nameWithUnit(quantity) + item);
            } else {
                // The chart gives each added series a colour of its own, so later pieces take the
                // first one's.
                series->setColor(first->color());
                chart.legend()->markers(series).constFirst()->setVisible(false);
            }
            for (const QPointF& point : piece) {
                bounds.first = std::min(bounds.first, point.y());
                bounds.second = std::max(bounds.second, point.y());
            }
            // The vertical axis is attached last, and showTarget() relies on this order to find
            // it.
            series->attachAxis(across_);
            series->attachAxis(axis);
            // The points are moved only after the bounds were read from them. The series itself
            // stays empty until decimate() fills it.
            pieces_.emplace_back(series, std::move(piece));
        }
        series_.push_back(first);
        const QString spoken = QString::fromStdString(spokenName(quantity.name));
        // A quantity's curves for the items share one name on the axis, in the first one's colour.
        if (c % items == 0)
            carried[quantity.unit]
                << QStringLiteral("<span style=\"color:%1\">%2</span>").arg(first->color().name(), spoken);
        // The view gets the full curve, breaks included, not the thinned points.
        readable.push_back({spoken + item, qText(quantity.unit), curves_.points[c], first});
    }
    for (auto& [unit, entry] : upright) {
        auto& [axis, bounds] = entry;
        axis->setTitleText(carried[unit].join(QStringLiteral(", ")) +
                           (unit.empty() ? QString() : QStringLiteral(" (%1)").arg(qText(unit))));
        // Fails when no point came in, and also when a value was infinite, as an axis cannot span
        // that.
        if (bounds.first <= bounds.second && std::isfinite(bounds.first) && std::isfinite(bounds.second))
            setRange(*axis, bounds.first, bounds.second);
    }
    view_.setCurves(QString::fromStdString(spokenName(field.readable())), qText(field.unit), std::move(readable));
    // Connected after the ranges are set, so the direct call below is the one that first fills the
    // series.
    QObject::connect(across_, &QValueAxis::rangeChanged, &view_, [this] { decimate(); });
    decimate();
}

void PlotChart::decimate()
{
    if (!across_)
        return;
    // A column of the device's pixels each, so that the line drawn is the full curve's.
    const int columns = static_cast<int>(std::ceil(view_.chart()->plotArea().width() * view_.devicePixelRatioF()));
    // Thinned from the full points each time, not from what the series holds, so zooming in brings
    // back points dropped at a wider range.
    for (auto& [series, points] : pieces_)
        series->replace(minMaxDecimated(points, across_->min(), across_->max(), columns));
}

void PlotChart::markDesign(std::size_t curve, QPointF at)
{
    // A curve that was not drawn gets no mark. After clear() that holds for every number.
    if (curve >= series_.size())
        return;
    auto* mark = new QScatterSeries;
    mark->setName(QStringLiteral("design"));
    mark->setMarkerSize(11);
    mark->setColor(Qt::white);
    mark->setBorderColor(series_[curve]->color());
    mark->append(at);
    // The mark is not in pieces_, so decimate() leaves it as it is.
    addBeside(*view_.chart(), *mark, *series_[curve]);
}

void PlotChart::showTarget(std::size_t curve, double target, double from, double to,
                           const std::vector<QPointF>& solutions)
{
    if (curve >= series_.size())
        return;
    QLineSeries& curveSeries = *series_[curve];
    auto* targetLine = new QLineSeries;
    targetLine->setName(QStringLiteral("target"));
    targetLine->setPen(QPen(curveSeries.color(), 1, Qt::DashLine));
    targetLine->append({QPointF(from, target), QPointF(to, target)});
    auto* crossings = new QScatterSeries;
    crossings->setName(QStringLiteral("solutions"));
    crossings->setMarkerSize(8);
    crossings->append(QList<QPointF>(solutions.begin(), solutions.end()));
    QChart& chart = *view_.chart();
    // These two keep their entries in the key, unlike the design mark.
    for (QXYSeries* series : {static_cast<QXYSeries*>(targetLine), static_cast<QXYSeries*>(crossings)}) {
        chart.addSeries(series);
        series->attachAxis(across_);
        // The last axis attached is the vertical one of the curve's unit, so the target is read on
        // the same scale as the curve.
        series->attachAxis(curveSeries.attachedAxes().constLast());
    }
}

}  // namespace voltaro
