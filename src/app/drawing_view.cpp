#include "app/drawing_view.h"

#include <QPainter>
#include <algorithm>

#include "app/drawing_painter.h"

namespace voltaro {
namespace {

constexpr int border = 8;  // pixels around the sheet at a given scale
const QColor pageBreakColour(0, 90, 200);

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {}

void DrawingView::setDrawing(const Drawing& drawing)
{
    drawing_ = drawing;
    plan_.reset();
    update();
}

void DrawingView::setPlan(std::optional<PagePlan> plan)
{
    plan_ = std::move(plan);
    update();
}

void DrawingView::setScale(qreal pixelsPerMm)
{
    scale_ = pixelsPerMm;
    update();
}

qreal DrawingView::shownScale() const
{
    if (scale_ > 0 || drawing_.width <= 0 || drawing_.height <= 0)
        return scale_;
    return std::min(width() / drawing_.width, height() / drawing_.height);
}

QSize DrawingView::sizeAt(qreal pixelsPerMm) const
{
    return QSize(qCeil(drawing_.width * pixelsPerMm), qCeil(drawing_.height * pixelsPerMm)) + QSize(2 * border, 2 * border);
}

QPointF DrawingView::toMillimetres(QPointF pixel) const
{
    const qreal scale = shownScale();
    return {(pixel.x() - (width() - drawing_.width * scale) / 2) / scale,
            (pixel.y() - (height() - drawing_.height * scale) / 2) / scale};
}

QPointF DrawingView::toPixels(QPointF millimetres) const
{
    const qreal scale = shownScale();
    return {millimetres.x() * scale + (width() - drawing_.width * scale) / 2,
            millimetres.y() * scale + (height() - drawing_.height * scale) / 2};
}

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const qreal scale = shownScale();
    if (drawing_.width <= 0 || drawing_.height <= 0 || scale <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(toPixels({0, 0}));
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, drawing_.width, drawing_.height), Qt::white);
    for (const Piece& piece : drawing_.pieces)
        if (!plan_ || !tiled(piece))
            paintPiece(painter, piece, PenWidths::AtLeastOnePixel);
    if (plan_) {
        for (const Piece& piece : plan_->pieces)
            paintPiece(painter, piece, PenWidths::AtLeastOnePixel);
        paintPageBreaks(painter);
    }
}

void DrawingView::paintPageBreaks(QPainter& painter) const
{
    // In pixels, so that outlines and numbers read the same at every zoom.
    const QTransform toWidget = painter.transform();
    painter.resetTransform();
    QPen pen(pageBreakColour, 1);
    pen.setCosmetic(true);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    int number = 0;
    for (const PrintedPage& page : plan_->pages) {
        const QRectF tile = toWidget.mapRect(QRectF(page.tile.left, page.tile.top, page.tile.width, page.tile.height));
        painter.drawRect(tile);
        const QString label = QString::number(++number);
        if (tile.width() > 2 * painter.fontMetrics().horizontalAdvance(label) && tile.height() > 2 * painter.fontMetrics().height())
            painter.drawText(tile.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, label);
    }
}

}  // namespace voltaro
