#pragma once

#include <QString>

#include "core/sweep/plot_sweep.h"

class QWidget;

namespace voltaro {

// Writes `chart` as it is drawn, titled `title`: SVG when `file` ends in
// ".svg", else PNG. Throws the design file error of a write that fails.
void writeChartImage(QWidget& chart, const QString& title, const QString& file);

// Writes every row of `sweep` as voltaro-calc's CSV does. Throws as writeChartImage.
void writeSweepCsv(const PlotSweep& sweep, const QString& file);

}  // namespace voltaro
