/*
 * Paints the planned pages of a drawing on a printer or PDF writer, in millimetres scaled to the
 * device's dots. Each page shows the drawing's tiled pieces through a clip of its tile's size,
 * then its furniture, unclipped and in page coordinates.
 */
#include "app/template_print.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/drawing_painter.h"

namespace voltaro {
namespace {

QPageSize pageSizeOf(const Paper& paper)
{
    if (paper.name == "Letter")
        return QPageSize(QPageSize::Letter);
    if (paper.name == "A3")
        return QPageSize(QPageSize::A3);
    return QPageSize(QPageSize::A4);
}

}  // namespace

void printPages(QPagedPaintDevice& device, const Drawing& drawing, const Paper& paper, const PagePlan& plan)
{
    // The page's own margins and footer are in the plan; the device prints from the paper's corner.
    device.setPageLayout(QPageLayout(pageSizeOf(paper), plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal dotsPerMm = device.logicalDpiX() / 25.4;
    bool first = true;
    for (const PrintedPage& page : plan.pages) {
        if (!first)
            device.newPage();
        first = false;
        painter.resetTransform();
        painter.scale(dotsPerMm, dotsPerMm);

        painter.save();
        painter.setClipRect(QRectF(page.tileOnPage.x, page.tileOnPage.y, page.tile.width, page.tile.height));
        // Moves the tile's corner to its place on the page: a tile starting at 200 mm in the
        // drawing and lying 10 mm in from the page's edge shifts by 10 - 200 = -190 mm. The clip
        // is set before this, so it stays in page coordinates.
        painter.translate(page.tileOnPage.x - page.tile.left, page.tileOnPage.y - page.tile.top);
        for (const Piece& piece : drawing.pieces)
            if (tiled(piece))
                paintPiece(painter, piece);
        painter.restore();

        paintPiece(painter, page.furniture);
    }
}

}  // namespace voltaro
