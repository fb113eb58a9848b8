#include "app/dialogs/image_size.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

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
    const QRegularExpressionMatch pixels = QRegularExpression(QStringLiteral("(\\d+) *[×x] *(\\d+)")).match(size);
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

}  // namespace voltaro
