/*
 * Shows a drawing and, when there is one, its page plan, converting between millimetres and widget
 * pixels. shownArea and shownScale decide what is in sight and how large; painting and both
 * conversions go through them, so a point picked on the screen agrees with what is painted there.
 * Each setter only stores its value and asks for a repaint.
 */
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
    // The old plan's pages belong to the old drawing, so a new plan has to be set after the
    // drawing, not before.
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

QRectF DrawingView::shownArea() const
{
    // The left and top can be negative: a page starting at -10 moves the area's corner there,
    // while the sheet's own corner stays at 0, 0.
    QRectF area(0, 0, drawing_.width, drawing_.height);
    if (plan_)
        for (const PrintedPage& page : plan_->pages)
            area |= QRectF(page.tile.left, page.tile.top, page.tile.width, page.tile.height);
    return area;
}

qreal DrawingView::shownScale() const
{
    const QRectF area = shownArea();
    if (scale_ > 0 || area.isEmpty())
        return scale_;
    // The tighter direction decides: 800 × 600 pixels for 200 × 100 mm give min(4, 6) = 4. An
    // empty area has returned above, so nothing is divided by zero.
    return std::min(width() / area.width(), height() / area.height());
}

QSize DrawingView::sizeAt(qreal pixelsPerMm) const
{
    const QRectF area = shownArea();
    // 100 × 50 mm at 2 pixels per mm take 216 × 116 pixels, 8 of them on each side.
    return QSize(qCeil(area.width() * pixelsPerMm), qCeil(area.height() * pixelsPerMm)) + QSize(2 * border, 2 * border);
}

QPointF DrawingView::toMillimetres(QPointF pixel) const
{
    const qreal scale = shownScale();
    const QRectF area = shownArea();
    // The inverse of toPixels: takes off the margin that centres the area, then scales, then adds
    // the area's corner. A change to one needs the same change in the other.
    return {(pixel.x() - (width() - area.width() * scale) / 2) / scale + area.left(),
            (pixel.y() - (height() - area.height() * scale) / 2) / scale + area.top()};
}

QPointF DrawingView::toPixels(QPointF millimetres) const
{
    const qreal scale = shownScale();
    const QRectF area = shownArea();
    return {(millimetres.x() - area.left()) * scale + (width() - area.width() * scale) / 2,
            (millimetres.y() - area.top()) * scale + (height() - area.height() * scale) / 2};
}

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const qreal scale = shownScale();
    if (shownArea().isEmpty() || scale <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin goes to the sheet's corner, not the area's, because pieces and tiles are measured
    // from the sheet.
    painter.translate(toPixels({0, 0}));
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, drawing_.width, drawing_.height), Qt::white);
    // Under a plan the tiled pieces are left out here, and the plan's own pieces are painted in
    // their stead.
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
    // In pixels, so that outlines read the same at every zoom; the numbers stand
    // in the middle of their pages, faint enough to read the drawing through.
    const QTransform toWidget = painter.transform();
    // The tiles are mapped by the transform kept above, so from here on the painter works in
    // widget pixels.
    painter.resetTransform();
    QPen pen(pageBreakColour, 1, Qt::DashLine);
    pen.setCosmetic(true);
    QColor numberColour = pageBreakColour;
    numberColour.setAlpha(70);
    QFont font = painter.font();
    font.setBold(true);
    int number = 0;
    for (const PrintedPage& page : plan_->pages) {
        const QRectF tile = toWidget.mapRect(QRectF(page.tile.left, page.tile.top, page.tile.width, page.tile.height));
        painter.setPen(pen);
        painter.drawRect(tile);
        // A third of the shorter side: a tile of 300 × 200 pixels gets 66. The lower limit matters
        // because a font's pixel size must be above zero.
        font.setPixelSize(std::clamp(static_cast<int>(std::min(tile.width(), tile.height()) / 3), 1, 160));
        painter.setFont(font);
        painter.setPen(numberColour);
        painter.drawText(tile, Qt::AlignCenter, QString::number(++number));
    }
}

}  // namespace voltaro
