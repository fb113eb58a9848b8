#pragma once

#include <QSize>
#include <QSizeF>
#include <functional>
#include <optional>

class QPainter;
class QString;
class QWidget;

namespace voltaro {

// Asks for the size of an image to save: `proposed` first, A4 at 300 dpi, or
// `shown`, or one typed as "W × H". None when cancelled or refused (said in a
// message box).
std::optional<QSize> askImageSize(QWidget& parent, QSize proposed, QSize shown);

// The size an image of `pixels` is laid out at: its text as large beside the
// picture as on a screen 1000 pixels wide.
QSizeF imageLayoutSize(QSize pixels);

// Writes `file` atomically, as SVG when its name ends in .svg, else as a PNG of
// `pixels` on white; `paint` draws the picture laid out at imageLayoutSize().
void writeImageFile(const QString& file, QSize pixels, const QString& title,
                    const std::function<void(QPainter&)>& paint);

}  // namespace voltaro
