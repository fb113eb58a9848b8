/*
 * Adds to a Qt chart a read-out that snaps to computed points, and zoom by wheel or dragged
 * rectangle. Each mouse move has nearestTo place the stored points in the chart by their axes and
 * pick the closest in sight; two dashed lines, a mark and a text are then moved there, or hidden
 * when there is none. The four are children of the chart, so they share its coordinates. While
 * crossHairShown_ is false nearestTo finds nothing, which silences the mouse and valuesAt alike.
 */
#include "app/plot/plot_view.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/number/readable_number.h"

namespace voltaro {
namespace {

constexpr double markRadius = 4;

QString withUnit(const QString& name, double value, const QString& unit)
{
    return QStringLiteral("%1 = %2").arg(name, QString::fromStdString(readableNumber(value))) +
           (unit.isEmpty() ? QString() : " " + unit);
}

// Null when no axis runs that way or the first that does is no value axis; nearestTo passes over
// such a curve.
const QValueAxis* axisOf(QXYSeries& series, Qt::Orientation orientation)
{
    for (QAbstractAxis* axis : series.attachedAxes())
        if (axis->orientation() == orientation)
            return qobject_cast<const QValueAxis*>(axis);
    return nullptr;
}

}  // namespace

PlotView::PlotView(QWidget* parent)
    : QChartView(new QChart, parent),
      vertical_(new QGraphicsLineItem(chart())),
      horizontal_(new QGraphicsLineItem(chart())),
      mark_(new QGraphicsEllipseItem(-markRadius, -markRadius, 2 * markRadius, 2 * markRadius, chart())),
      values_(new QGraphicsSimpleTextItem(chart()))
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    // Without it moves arrive only while a button is held.
    setMouseTracking(true);
    const QPen pen(QColor(0, 0, 0, 96), 0, Qt::DashLine);
    vertical_->setPen(pen);
    horizontal_->setPen(pen);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(vertical_), static_cast<QGraphicsItem*>(horizontal_),
                                static_cast<QGraphicsItem*>(mark_), static_cast<QGraphicsItem*>(values_)})
        item->setZValue(100);
    hideCrossHair();
}

void PlotView::setCurves(const QString& across, const QString& unit, std::vector<ReadableCurve> curves)
{
    across_ = across;
    acrossUnit_ = unit;
    curves_ = std::move(curves);
    hideCrossHair();
}

std::optional<PlotView::Nearest> PlotView::nearestTo(QPointF position) const
{
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(position.toPoint()));
    if (!crossHairShown_ || !area.contains(at))
        return std::nullopt;
    std::optional<Nearest> nearest;
    double shortest = std::numeric_limits<double>::infinity();
    for (const ReadableCurve& curve : curves_) {
        const QValueAxis* across = axisOf(*curve.series, Qt::Horizontal);
        const QValueAxis* upright = axisOf(*curve.series, Qt::Vertical);
        if (!across || !upright || across->max() <= across->min() || upright->max() <= upright->min())
            continue;
        // In pixels a unit: 500 pixels showing 0 to 10 give 50, so a point at 3 lies 150 from the
        // left edge. The chart's y grows downwards, hence the height counted from the bottom
        // below.
        const double xScale = area.width() / (across->max() - across->min());
        const double yScale = area.height() / (upright->max() - upright->min());
        for (const QPointF& point : curve.points) {
            const QPointF place(area.left() + (point.x() - across->min()) * xScale,
                                area.bottom() - (point.y() - upright->min()) * yScale);
            if (!area.contains(place))
                continue;
            const double distance = std::hypot(place.x() - at.x(), place.y() - at.y());
            // A break's NaNs give a NaN distance, which fails this comparison, so a break is never
            // picked. Of equally near points the first stays.
            if (distance < shortest) {
                shortest = distance;
                nearest = Nearest{&curve, point, place};
            }
        }
    }
    return nearest;
}

QString PlotView::valuesAt(QPointF position) const
{
    const std::optional<Nearest> nearest = nearestTo(position);
    if (!nearest)
        return {};
    return withUnit(across_, nearest->point.x(), acrossUnit_) + '\n' +
           withUnit(nearest->curve->name, nearest->point.y(), nearest->curve->unit);
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const std::optional<Nearest> nearest = nearestTo(event->position());
    if (!nearest) {
        hideCrossHair();
        return;
    }
    const QRectF area = chart()->plotArea();
    const QPointF at = nearest->position;
    vertical_->setLine(at.x(), area.top(), at.x(), area.bottom());
    horizontal_->setLine(area.left(), at.y(), area.right(), at.y());
    const QColor colour = nearest->curve->series->color();
    mark_->setPen(QPen(colour, 2));
    mark_->setBrush(Qt::white);
    mark_->setPos(at);
    values_->setText(valuesAt(event->position()));
    // The text stays inside the plot area, on the side away from the point's corner.
    const QRectF box = values_->boundingRect();
    // Eight pixels right of the point, or left where the right edge is too near: in an area from 0
    // to 500, text 120 wide at 400 would end at 528, so it starts at 272. The inner maximum keeps
    // the clamp's bounds in order when the text is wider than the area.
    const double x = std::clamp(at.x() + 8 + box.width() < area.right() ? at.x() + 8 : at.x() - 8 - box.width(),
                                area.left(), std::max(area.left(), area.right() - box.width()));
    const double y = at.y() - 8 - box.height() > area.top() ? at.y() - 8 - box.height() : at.y() + 8;
    values_->setPos(x, y);
    vertical_->show();
    horizontal_->show();
    mark_->show();
    values_->show();
}

void PlotView::leaveEvent(QEvent* event)
{
    hideCrossHair();
    QChartView::leaveEvent(event);
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    // One notch of a common wheel is 120; a smaller turn gives no step.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // The point under the pointer stays where it is.
    const double factor = std::pow(1.25, -steps);
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    // One notch up gives 0.8: of an area 500 wide the rectangle takes 400, and a pointer 100 from
    // the left edge is 80 from the rectangle's, a fifth of the width both times.
    chart()->zoomIn(QRectF(at.x() - (at.x() - area.left()) * factor, at.y() - (at.y() - area.top()) * factor,
                           area.width() * factor, area.height() * factor));
    event->accept();
}

void PlotView::setCrossHairShown(bool shown)
{
    // Turning it on draws nothing until the next mouse move.
    crossHairShown_ = shown;
    if (!shown)
        hideCrossHair();
}

void PlotView::hideCrossHair()
{
    vertical_->hide();
    horizontal_->hide();
    mark_->hide();
    values_->hide();
}

}  // namespace voltaro
