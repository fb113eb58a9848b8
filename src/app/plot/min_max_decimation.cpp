/*
 * Thins a curve in one pass, gathering consecutive points of one pixel column into a run and
 * keeping at most four of each run.
 */
#include "app/plot/min_max_decimation.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

QList<QPointF> minMaxDecimated(const QList<QPointF>& curve, double left, double right, int columns)
{
    // At four points a column, 100 columns could keep 400, so a curve no longer than that is
    // returned whole.
    if (columns < 1 || !(left < right) || curve.size() <= 4 * static_cast<qsizetype>(columns))
        return curve;
    const double perColumn = columns / (right - left);
    // Beyond the sides every point falls in column -1 or `columns`.
    const auto column = [&](double x) {
        // Clamped before the cast, so a far-off x cannot overflow the int. With 100 columns over
        // 0..10, x = 2.57 falls in column 25.
        return static_cast<int>(std::clamp(std::floor((x - left) * perColumn), -1.0, static_cast<double>(columns)));
    };
    QList<QPointF> kept;
    kept.reserve(std::min(curve.size(), 4 * static_cast<qsizetype>(columns) + 4));
    for (qsizetype first = 0; first < curve.size();) {
        const int at = column(curve[first].x());
        qsizetype last = first, lowest = first, highest = first;
        while (last + 1 < curve.size() && column(curve[last + 1].x()) == at) {
            ++last;
            if (curve[last].y() < curve[lowest].y())
                lowest = last;
            if (curve[last].y() > curve[highest].y())
                highest = last;
        }
        // Makes the list below first, first, first, last, which keeps two points.
        if (at < 0 || at == columns)
            lowest = highest = first;
        // In the curve's order, each once.
        const qsizetype inOrder[] = {first, std::min(lowest, highest), std::max(lowest, highest), last};
        // Equal positions stand side by side in this order, so comparing with the one before is
        // enough.
        for (qsizetype i = 0; i < 4; ++i)
            if (i == 0 || inOrder[i] != inOrder[i - 1])
                kept.append(curve[inOrder[i]]);
        first = last + 1;
    }
    return kept;
}

}  // namespace voltaro
