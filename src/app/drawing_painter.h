#pragma once

#include "core/drawing/drawing.h"

class QPainter;

namespace voltaro {

// Paints a drawing's description with `painter`, whose units are millimetres.
void paintPiece(QPainter& painter, const Piece& piece);
void paintDrawing(QPainter& painter, const Drawing& drawing);

}  // namespace voltaro
