#pragma once

#include <QSize>
#include <QString>

#include "core/sweep/plot_sweep.h"

namespace voltaro {

class PlotView;

// What Save image writes unless the user asks for another size.
inline constexpr QSize defaultImageSize(1600, 1000);

// Writes the chart of `view`, without its read-out, laid out afresh for an image of `pixels`, titled
// `title` (HTML) above it: SVG, in vector, when `file` ends in ".svg", else
// PNG. Its text is as large beside the chart as on a screen 1000 pixels wide,
// or larger. Throws the design file error of a write that fails.
void writeChartImage(PlotView& view, const QString& title, const QString& file, QSize pixels = defaultImageSize);

// Writes every row of `sweep` as voltaro-calc's CSV does. Throws as writeChartImage.
void writeSweepCsv(const PlotSweep& sweep, const QString& file);

}  // namespace voltaro
