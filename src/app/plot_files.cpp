/*
 * Builds an image or a CSV table in memory and only then hands its bytes to saveAtomically(), so
 * that the target file is not touched while the content is being made.
 */
#include "app/plot_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <sstream>
#include <string_view>

#include "app/save_dialog.h"
#include "core/design/atomic_save.h"
#include "output/csv_writer.h"

namespace voltaro {

void writeChartImage(QWidget& chart, const QString& title, const QString& file)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    // The last suffix decides, in either case: "a.SVG" is SVG, "a.svg.bak" is PNG.
    if (QFileInfo(file).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(chart.size());
        svg.setViewBox(chart.rect());
        svg.setResolution(chart.logicalDpiX());
        svg.setTitle(title);
        // Destroyed at the end of this block, before the generator, so the drawing is complete
        // when the bytes are read.
        QPainter painter(&svg);
        chart.render(&painter);
    } else {
        chart.grab().toImage().save(&bytes, "PNG");
    }
    saveAtomically(systemPath(file), std::string_view(bytes.data().constData(), static_cast<std::size_t>(bytes.data().size())));
}

void writeSweepCsv(const PlotSweep& sweep, const QString& file)
{
    const Sweep whole = std::move(sweep.parts(1).front());
    std::ostringstream csv;
    CsvWriter writer(csv);
    writer.begin(*sweep.calculator);
    // Faulted rows are passed to the writer too.
    whole.run([&](const CalculationRow& row) {
        writer.write(row);
        return true;
    });
    saveAtomically(systemPath(file), csv.str());
}

}  // namespace voltaro
