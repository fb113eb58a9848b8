#pragma once

#include <QList>
#include <QPointF>

namespace voltaro {

// The points of `curve` that draw the same line across `columns` pixel columns
// from x = `left` to x = `right`: of each run of consecutive points within one
// column, the first, the lowest, the highest and the last; of a run beyond
// either side, its first and last, so that lines into the columns stay. A curve
// over thousands of points becomes a few points per column. `columns` below 1
// keeps every point.
QList<QPointF> minMaxDecimated(const QList<QPointF>& curve, double left, double right, int columns);

}  // namespace voltaro
