/*
 * Adds wheel zoom and a cross-hair with axis values to a chart view. Each mouse move asks
 * valuesAt() for the text; an empty answer hides the cross-hair, else its two lines and the text
 * are placed around the pointer. The three items are children of the chart, so they are placed in
 * its coordinates, and pointer positions are first mapped from view to scene to chart.
 */
#include "app/plot_view.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>
#include <cmath>

namespace voltaro {

PlotView::PlotView(QWidget* parent)
    : QChartView(new QChart, parent),
      vertical_(new QGraphicsLineItem(chart())),
      horizontal_(new QGraphicsLineItem(chart())),
      values_(new QGraphicsSimpleTextItem(chart()))
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    const QPen pen(QColor(0, 0, 0, 96), 0, Qt::DashLine);
    vertical_->setPen(pen);
    horizontal_->setPen(pen);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(vertical_), static_cast<QGraphicsItem*>(horizontal_),
                                static_cast<QGraphicsItem*>(values_)})
        item->setZValue(100);
    hideCrossHair();
}

QString PlotView::valuesAt(QPointF position) const
{
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(position.toPoint()));
    if (!crossHairShown_ || !area.contains(at))
        return {};
    QStringList parts;
    for (QAbstractAxis* axis : chart()->axes()) {
        const auto* values = qobject_cast<const QValueAxis*>(axis);
        if (!values)
            continue;
        const bool across = values->orientation() == Qt::Horizontal;
        // The share of the axis's length, counted from the bottom for a vertical axis because y
        // grows downwards. On an axis of 10..30, a pointer a quarter of the way along reads 10 +
        // 0.25 * 20 = 15.
        const double share = across ? (at.x() - area.left()) / area.width() : (area.bottom() - at.y()) / area.height();
        const double value = values->min() + share * (values->max() - values->min());
        parts << QStringLiteral("%1 = %2").arg(values->titleText(), QString::number(value, 'g', 6));
    }
    return parts.join(u'\n');
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class comes first, to keep the rubber band following the pointer.
    QChartView::mouseMoveEvent(event);
    const QString text = valuesAt(event->position());
    if (text.isEmpty()) {
        hideCrossHair();
        return;
    }
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    vertical_->setLine(at.x(), area.top(), at.x(), area.bottom());
    horizontal_->setLine(area.left(), at.y(), area.right(), at.y());
    values_->setText(text);
    // The text stays inside the plot area, on the side away from the pointer's corner.
    const QRectF box = values_->boundingRect();
    // With the area's right edge at 500 and a text 100 wide, a pointer at 450 would need 558, so
    // the text goes left, to 342.
    const double x = at.x() + 8 + box.width() < area.right() ? at.x() + 8 : at.x() - 8 - box.width();
    const double y = at.y() - 8 - box.height() > area.top() ? at.y() - 8 - box.height() : at.y() + 8;
    values_->setPos(x, y);
    vertical_->show();
    horizontal_->show();
    values_->show();
}

void PlotView::leaveEvent(QEvent* event)
{
    hideCrossHair();
    QChartView::leaveEvent(event);
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // The point under the pointer stays where it is.
    const double factor = std::pow(1.25, -steps);
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    chart()->zoomIn(QRectF(at.x() - (at.x() - area.left()) * factor, at.y() - (at.y() - area.top()) * factor,
                           area.width() * factor, area.height() * factor));
    event->accept();
}

void PlotView::setCrossHairShown(bool shown)
{
    // Showing again takes effect with the next mouse move.
    crossHairShown_ = shown;
    if (!shown)
        hideCrossHair();
}

void PlotView::hideCrossHair()
{
    vertical_->hide();
    horizontal_->hide();
    values_->hide();
}

}  // namespace voltaro
