/*
 * Saves what a plot shows, as an image or as CSV. The image is made by laying the chart out for
 * the asked size, rendering it and putting it back as it was; the CSV is calculated afresh from
 * the sweep, so it needs no view.
 */
#include "app/plot/plot_files.h"

#include <QGraphicsLayout>
#include <QPainter>
#include <QScopeGuard>
#include <QTextDocumentFragment>
#include <sstream>

#include "app/dialogs/image_size.h"
#include "app/dialogs/save_dialog.h"
#include "app/plot/plot_view.h"
#include "core/design/atomic_save.h"
#include "output/csv_writer.h"

namespace voltaro {

void writeChartImage(PlotView& view, const QString& title, const QString& file, QSize pixels)
{
    QChart& chart = *view.chart();
    const QSizeF shown = chart.size();
    const QString shownTitle = chart.title();
    const bool readOut = view.crossHairShown();
    view.setCrossHairShown(false);
    const QSizeF laidOut = imageLayoutSize(pixels);
    chart.setTitle(title);
    chart.resize(laidOut);
    // The layout would otherwise wait for the event loop, and the render below would show the old
    // one.
    chart.layout()->activate();
    const QRectF source(chart.scenePos(), laidOut);

    // The chart comes back as shown whether the file is written or not.
    const auto restore = qScopeGuard([&] {
        chart.setTitle(shownTitle);
        view.setCrossHairShown(readOut);
        chart.resize(shown);
        chart.layout()->activate();
    });
    writeImageFile(file, pixels, QTextDocumentFragment::fromHtml(title).toPlainText(), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        view.scene()->render(&painter, QRectF(QPointF(0, 0), laidOut), source);
    });
}

void writeSweepCsv(const PlotSweep& sweep, const QString& file)
{
    const Sweep whole = std::move(sweep.parts(1).front());
    std::ostringstream csv;
    CsvWriter writer(csv);
    writer.begin(*sweep.calculator);
    whole.run([&](const CalculationRow& row) {
        writer.write(row);
        return true;
    });
    // Reached only when the whole run is through, so a run that throws leaves the file as it was.
    saveAtomically(systemPath(file), csv.str());
}

}  // namespace voltaro
