#include "app/template/template_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/template/drawing_painter.h"

namespace voltaro {

QPageSize pageSizeOf(const Paper& paper, const PagePlan& plan)
{
    // A roll's page is as long as the plan made it; a sheet keeps the name the printer knows it by.
    const QSizeF upright =
        plan.landscape ? QSizeF(plan.pageHeight, plan.pageWidth) : QSizeF(plan.pageWidth, plan.pageHeight);
    return QPageSize(upright, QPageSize::Millimeter, paper.roll() ? QString::fromStdString(paper.name) : QString(),
                     paper.roll() ? QPageSize::ExactMatch : QPageSize::FuzzyMatch);
}

void printPages(QPagedPaintDevice& device, const Paper& paper, const PagePlan& plan)
{
    // The page's own margins and footer are in the plan; the device prints from the paper's corner.
    device.setPageLayout(QPageLayout(pageSizeOf(paper, plan),
                                     plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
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
        painter.translate(page.tileOnPage.x - page.tile.left, page.tileOnPage.y - page.tile.top);
        for (const Piece& piece : plan.pieces)
            paintPiece(painter, piece);
        painter.restore();

        paintPiece(painter, page.furniture);
    }
}

}  // namespace voltaro
