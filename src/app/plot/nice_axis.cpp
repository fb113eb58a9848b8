#include "app/plot/nice_axis.h"

#include <QCategoryAxis>
#include <QChart>
#include <algorithm>

#include "core/plot/axis_ticks.h"

namespace voltaro {
namespace {

// The room a label takes along each kind of axis, in pixels.
constexpr double acrossLabelRoom = 90;
constexpr double uprightLabelRoom = 45;

void label(QCategoryAxis& axis, const QChart& chart)
{
    const bool across = axis.orientation() == Qt::Horizontal;
    const double length = across ? chart.plotArea().width() : chart.plotArea().height();
    const int intervals = std::max(2, static_cast<int>(length / (across ? acrossLabelRoom : uprightLabelRoom)));
    for (const QString& old : axis.categoriesLabels())
        axis.remove(old);
    // Each label at its value: the categories end at the ticks.
    axis.setStartValue(axis.min());
    for (const AxisTick& tick : axisTicks(axis.min(), axis.max(), intervals))
        axis.append(QString::fromStdString(tick.text), tick.value);
}

}  // namespace

QCategoryAxis* niceAxis(QChart& chart)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, [axis, &chart] { label(*axis, chart); });
    QObject::connect(&chart, &QChart::plotAreaChanged, axis, [axis, &chart] { label(*axis, chart); });
    return axis;
}

}  // namespace voltaro
