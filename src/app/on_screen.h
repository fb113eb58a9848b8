#pragma once

#include <QPoint>
#include <QRect>

namespace voltaro {

// Where a window whose outer frame was designed as `designed` opens within
// `available`, a screen's area less its panels: at its designed position when
// it fits there whole, otherwise moved the least distance that brings it in,
// and to the area's left or top edge along a side that is longer than the area.
QPoint onScreenPosition(const QRect& designed, const QRect& available);

}  // namespace voltaro
