#include "app/plot/plot_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextDocumentFragment>
#include <algorithm>
#include <sstream>
#include <string_view>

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
    const qreal scale = std::max(1.0, pixels.width() / 1000.0);
    const QSizeF laidOut(pixels.width() / scale, pixels.height() / scale);
    chart.setTitle(title);
    chart.resize(laidOut);
    chart.layout()->activate();
    const QRectF source(chart.scenePos(), laidOut);

    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (QFileInfo(file).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(laidOut.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), laidOut));
        svg.setTitle(QTextDocumentFragment::fromHtml(title).toPlainText());
        QPainter painter(&svg);
        view.scene()->render(&painter, QRectF(QPointF(0, 0), laidOut), source);
    } else {
        QImage image(pixels, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.scene()->render(&painter, QRectF(image.rect()), source);
        painter.end();
        image.save(&bytes, "PNG");
    }
    chart.setTitle(shownTitle);
    view.setCrossHairShown(readOut);
    chart.resize(shown);
    chart.layout()->activate();
    saveAtomically(systemPath(file),
                   std::string_view(bytes.data().constData(), static_cast<std::size_t>(bytes.data().size())));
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
    saveAtomically(systemPath(file), csv.str());
}

}  // namespace voltaro
