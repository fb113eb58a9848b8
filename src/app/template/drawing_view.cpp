#include "app/template/drawing_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/template/drawing_painter.h"

namespace voltaro {
namespace {

constexpr int border = 8;  // pixels around the desk at a given scale
// The desk between two sheets, and below a row for its numbers, as parts of
// the sheet's smaller side: the numbers then read wherever the sheets can be told apart.
constexpr qreal columnGap = 0.05;
constexpr qreal rowGap = 0.17;
constexpr qreal shadowOffset = 1.5;  // mm
const QColor deskColour(128, 128, 128);
const QColor shadowColour(0, 0, 0, 70);
const QColor marginColour(150, 175, 215);
const QColor numberColour(245, 245, 245);
// The smallest number that is worth writing, pixels high.
constexpr int smallestNumber = 8;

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

QRectF DrawingView::sheetOf(const PrintedPage& page) const
{
    return {(page.column - 1) * (plan_->pageWidth + gaps().width()),
            (page.row - 1) * (plan_->pageHeight + gaps().height()), plan_->pageWidth, plan_->pageHeight};
}

QSizeF DrawingView::gaps() const
{
    const qreal side = std::min(plan_->pageWidth, plan_->pageHeight);
    return {side * columnGap, side * rowGap};
}

QRectF DrawingView::shownArea() const
{
    if (!plan_ || plan_->pages.empty())
        return {0, 0, drawing_.width, drawing_.height};
    QRectF area;
    for (const PrintedPage& page : plan_->pages)
        area |= sheetOf(page).adjusted(0, 0, 0, gaps().height());
    return area;
}

qreal DrawingView::shownScale() const
{
    const QRectF area = shownArea();
    if (scale_ > 0 || area.isEmpty())
        return scale_;
    return std::max(0.0, std::min((width() - 2 * border) / area.width(), (height() - 2 * border) / area.height()));
}

QSize DrawingView::sizeAt(qreal pixelsPerMm) const
{
    const QRectF area = shownArea();
    return QSize(qCeil(area.width() * pixelsPerMm), qCeil(area.height() * pixelsPerMm)) + QSize(2 * border, 2 * border);
}

QPointF DrawingView::toMillimetres(QPointF pixel) const
{
    const qreal scale = shownScale();
    const QRectF area = shownArea();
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

void DrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), deskColour);
    const qreal scale = shownScale();
    if (shownArea().isEmpty() || scale <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toWidget =
        QTransform::fromTranslate(toPixels({0, 0}).x(), toPixels({0, 0}).y()).scale(scale, scale);
    painter.setTransform(toWidget);
    if (!plan_ || plan_->pages.empty()) {
        painter.fillRect(QRectF(0, 0, drawing_.width, drawing_.height), Qt::white);
        for (const Piece& piece : drawing_.pieces)
            paintPiece(painter, piece, PenWidths::AtLeastOnePixel);
        return;
    }
    paintPages(painter, toWidget.inverted().mapRect(QRectF(event->rect())));
    painter.resetTransform();
    paintPageNumbers(painter);
}

void DrawingView::paintPages(QPainter& painter, const QRectF& exposed) const
{
    // Each page as the printer lays it on its sheet; only those in sight, as a
    // large template at a large zoom has hundreds.
    for (const PrintedPage& page : plan_->pages) {
        const QRectF sheet = sheetOf(page);
        if (!sheet.adjusted(0, 0, shadowOffset, shadowOffset).intersects(exposed))
            continue;
        painter.fillRect(sheet.translated(shadowOffset, shadowOffset), shadowColour);
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(sheet.topLeft());
        const QRectF tile(page.tileOnPage.x, page.tileOnPage.y, page.tile.width, page.tile.height);
        // The margins' edge, faint, where the printer's blank border ends.
        QPen margin(marginColour, 1, Qt::DotLine);
        margin.setCosmetic(true);
        painter.setPen(margin);
        painter.drawRect(tile);
        painter.save();
        painter.setClipRect(tile, Qt::IntersectClip);
        painter.translate(page.tileOnPage.x - page.tile.left, page.tileOnPage.y - page.tile.top);
        for (const Piece& piece : plan_->pieces)
            paintPiece(painter, piece, PenWidths::AtLeastOnePixel);
        painter.restore();
        paintPiece(painter, page.furniture, PenWidths::AtLeastOnePixel);
        painter.restore();
    }
}

void DrawingView::paintPageNumbers(QPainter& painter) const
{
    // On the desk under each sheet, in pixels, so that they read at every zoom
    // that leaves room for them; the sheet's own label is too small to read at most.
    const qreal scale = shownScale();
    const int pixels = std::min(16, static_cast<int>(gaps().height() * scale * 0.6));
    if (pixels < smallestNumber)
        return;
    QFont font = painter.font();
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(numberColour);
    int number = 0;
    for (const PrintedPage& page : plan_->pages) {
        const QRectF sheet = sheetOf(page);
        const QPointF left = toPixels(sheet.bottomLeft());
        const QPointF right = toPixels(sheet.bottomRight() + QPointF(0, gaps().height()));
        painter.drawText(QRectF(left, right), Qt::AlignCenter, tr("page %1").arg(++number));
    }
}

}  // namespace voltaro
