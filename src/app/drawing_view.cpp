#include "app/drawing_view.h"

#include <QPainter>
#include <algorithm>

#include "app/drawing_painter.h"

namespace voltaro {

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {}

void DrawingView::setDrawing(const Drawing& drawing)
{
    drawing_ = drawing;
    update();
}

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (drawing_.width <= 0 || drawing_.height <= 0)
        return;
    const qreal scale = std::min(width() / drawing_.width, height() / drawing_.height);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - drawing_.width * scale) / 2, (height() - drawing_.height * scale) / 2);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, drawing_.width, drawing_.height), Qt::white);
    paintDrawing(painter, drawing_);
}

}  // namespace voltaro
