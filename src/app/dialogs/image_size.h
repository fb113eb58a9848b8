#pragma once

#include <QSize>
#include <optional>

class QWidget;

namespace voltaro {

// Asks for the size of an image to save: `proposed` first, A4 at 300 dpi, or
// `shown`, or one typed as "W × H". None when cancelled or refused (said in a
// message box).
std::optional<QSize> askImageSize(QWidget& parent, QSize proposed, QSize shown);

}  // namespace voltaro
