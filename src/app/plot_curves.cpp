#include "app/plot_curves.h"

#include <QtConcurrent/QtConcurrentMap>

namespace voltaro {
namespace {

PlotCurves curvesOf(const Sweep& sweep, std::size_t field, const std::vector<std::size_t>& quantities,
                    const std::function<bool()>& wanted)
{
    PlotCurves curves;
    curves.rows = sweep.rows();
    curves.points.resize(quantities.size());
    for (QList<QPointF>& points : curves.points)
        points.reserve(static_cast<qsizetype>(sweep.rows()));
    sweep.run([&](const CalculationRow& row) {
        if (row.faulted()) {
            ++curves.faults;
            const QString message = QString::fromStdString(row.fault);
            if (!curves.faultMessages.contains(message))
                curves.faultMessages << message;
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

PlotCurves plotCurves(const std::vector<Sweep>& parts, std::size_t field, const std::vector<std::size_t>& quantities,
                      const std::function<bool()>& wanted)
{
    if (parts.size() == 1)
        return curvesOf(parts.front(), field, quantities, wanted);
    // The calling thread takes a part too.
    std::vector<PlotCurves> done = QtConcurrent::blockingMapped<std::vector<PlotCurves>>(
        parts, [&](const Sweep& part) { return curvesOf(part, field, quantities, wanted); });
    PlotCurves curves;
    curves.points.resize(quantities.size());
    for (const PlotCurves& part : done) {
        curves.rows += part.rows;
        curves.faults += part.faults;
        for (const QString& message : part.faultMessages)
            if (!curves.faultMessages.contains(message))
                curves.faultMessages << message;
        for (std::size_t c = 0; c < quantities.size(); ++c)
            curves.points[c] += part.points[c];
    }
    return curves;
}

}  // namespace voltaro
