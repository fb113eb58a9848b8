/*
 * Runs a sweep and collects one list of points per quantity, on one thread or several.
 * plotCurves() cuts the sweep into consecutive parts, has curvesOf() calculate each into a result
 * of its own, and joins the results in order. With several parts, wanted() is called from several
 * threads at once, after each row.
 */
#include "app/plot_curves.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>


namespace voltaro {
namespace {

// Each fault's message once, in the order they first came.
void addMessage(QStringList& messages, const QString& message)
{
    if (!messages.contains(message))
        messages << message;
}

PlotCurves curvesOf(const Sweep& sweep, std::size_t field, const std::vector<std::size_t>& quantities,
                    const std::function<bool()>& wanted)
{
    PlotCurves curves;
    // The rows planned, which stay the count even if wanted() ends the run early.
    curves.rows = sweep.rows();
    curves.points.resize(quantities.size());
    for (QList<QPointF>& points : curves.points)
        points.reserve(static_cast<qsizetype>(sweep.rows()));
    sweep.run([&](const CalculationRow& row) {
        if (row.faulted()) {
            ++curves.faults;
            addMessage(curves.faultMessages, QString::fromStdString(row.fault));
            return wanted();
        }
        for (std::size_t c = 0; c < quantities.size(); ++c)
            if (const auto& value = row.quantities[quantities[c]]; value && row.inputs[field])
                curves.points[c].append({*row.inputs[field], static_cast<double>(*value)});
        return wanted();
    });
    return curves;
}

}  // namespace

PlotCurves plotCurves(const PlotSweep& sweep, const std::vector<std::size_t>& quantities,
                      const std::function<bool()>& wanted)
{
    // Short sweeps stay whole: handing a part to another thread would cost more than it saves.
    const int count = std::clamp((sweep.points / sweep.step) / 2000, 1, QThread::idealThreadCount());
    const std::vector<Sweep> parts = sweep.parts(static_cast<std::size_t>(count));
    if (parts.size() == 1)
        return curvesOf(parts.front(), sweep.field, quantities, wanted);
    // The calling thread takes a part too.
    const std::vector<PlotCurves> done = QtConcurrent::blockingMapped<std::vector<PlotCurves>>(
        parts, [&](const Sweep& part) { return curvesOf(part, sweep.field, quantities, wanted); });
    PlotCurves curves;
    curves.points.resize(quantities.size());
    // blockingMapped() returns the results in the order of the parts, so appending keeps each
    // curve in the order of the sweep. A message met in two parts is still listed once.
    for (const PlotCurves& part : done) {
        curves.rows += part.rows;
        curves.faults += part.faults;
        for (const QString& message : part.faultMessages)
            addMessage(curves.faultMessages, message);
        for (std::size_t c = 0; c < quantities.size(); ++c)
            curves.points[c] += part.points[c];
    }
    return curves;
}

}  // namespace voltaro
