#pragma once

#include "core/drawing/drawing.h"

class QPainter;

namespace voltaro {

// How wide lines come out: as the description has them (paper), or never
// narrower than one device pixel (a preview, where a thin line would vanish).
enum class PenWidths { AsDrawn, AtLeastOnePixel };

// Paints a drawing's description with `painter`, whose units are millimetres.
void paintPiece(QPainter& painter, const Piece& piece, PenWidths widths = PenWidths::AsDrawn);

}  // namespace voltaro
