/*
 * Settles the pixel size of an image and writes a picture of that size to a file. The size the
 * user accepts goes back to the caller, who passes it to writeImageFile. That function and
 * imageLayoutSize share imageScale, so a picture laid out at the one's size fits the other's
 * painter exactly. The bytes are gathered in memory and handed over in one piece at the end.
 */
#include "app/dialogs/image_size.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgGenerator>
#include <algorithm>
#include <string_view>

#include "app/dialogs/save_dialog.h"
#include "core/design/atomic_save.h"

namespace voltaro {

std::optional<QSize> askImageSize(QWidget& parent, QSize proposed, QSize shown)
{
    const QStringList sizes{QStringLiteral("%1 × %2 px").arg(proposed.width()).arg(proposed.height()),
                            QStringLiteral("A4 at 300 dpi, 3508 × 2480 px"),
                            QStringLiteral("As shown, %1 × %2 px").arg(shown.width()).arg(shown.height())};
    bool chosen = false;
    const QString size =
        QInputDialog::getItem(&parent, QStringLiteral("Save image"), QStringLiteral("Size (width × height in pixels):"),
                              sizes, 0, true, &chosen);
    if (!chosen)
        return std::nullopt;
    // The first number pair joined by × or x counts, wherever it stands: in the A4 entry, 300 is
    // passed over because "dpi" follows it.
    const QRegularExpressionMatch pixels = QRegularExpression(QStringLiteral("(\\d+) *[×x] *(\\d+)")).match(size);
    // Without a pair the size is -1 × -1, and a number too long for an int reads as 0; the limits
    // below refuse both.
    const QSize asked = pixels.hasMatch() ? QSize(pixels.captured(1).toInt(), pixels.captured(2).toInt()) : QSize();
    // Small enough that the painting's memory stays in hand.
    if (asked.width() < 100 || asked.height() < 100 || asked.width() > 20000 || asked.height() > 20000) {
        QMessageBox::warning(
            &parent, QStringLiteral("Save image"),
            QStringLiteral("'%1' is not a size: width × height in pixels, each from 100 to 20000.").arg(size));
        return std::nullopt;
    }
    return asked;
}

namespace {

double imageScale(QSize pixels)
{
    // 3508 pixels across give 3.508, laid out 1000 wide and about 707 high for 2480; 800 across
    // stay at 1.
    return std::max(1.0, pixels.width() / 1000.0);
}

}  // namespace

QSizeF imageLayoutSize(QSize pixels)
{
    const double scale = imageScale(pixels);
    return {pixels.width() / scale, pixels.height() / scale};
}

void writeImageFile(const QString& file, QSize pixels, const QString& title,
                    const std::function<void(QPainter&)>& paint)
{
    const QSizeF laidOut = imageLayoutSize(pixels);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (QFileInfo(file).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(laidOut.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), laidOut));
        svg.setTitle(title);
        // Declared after the generator, so it is destroyed first and the SVG is complete in the
        // buffer before it is saved.
        QPainter painter(&svg);
        paint(painter);
    } else {
        QImage image(pixels, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const double scale = imageScale(pixels);
        painter.scale(scale, scale);
        paint(painter);
        painter.end();
        image.save(&bytes, "PNG");
    }
    saveAtomically(systemPath(file),
                   std::string_view(bytes.data().constData(), static_cast<std::size_t>(bytes.data().size())));
}

}  // namespace voltaro
