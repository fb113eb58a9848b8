#pragma once

#include <QWidget>
#include <optional>

#include "core/drawing/drawing.h"
#include "core/drawing/page_plan.h"

namespace voltaro {

// Shows a drawing centred in the widget on a grey desk, either fitted to it or
// at a given scale: as it stands on its own white sheet, or, given a plan, as
// its pages will print, each a white sheet of the paper's true size with its
// margins, laid out by row and column with the desk between them, and its
// number on the desk below it.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    explicit DrawingView(QWidget* parent = nullptr);

    void setDrawing(const Drawing& drawing);
    // The drawing as its pages print it; none: as it stands.
    void setPlan(std::optional<PagePlan> plan);
    // Pixels per millimetre; 0 fits the drawing to the widget.
    void setScale(qreal pixelsPerMm);
    // The pixels per millimetre it is shown at.
    qreal shownScale() const;
    // The size the drawing takes at `pixelsPerMm`, with room around it.
    QSize sizeAt(qreal pixelsPerMm) const;

    // Between the widget's pixels and millimetres on the desk: those of the
    // drawing without a plan, with one from the first row and column's sheet.
    QPointF toMillimetres(QPointF pixel) const;
    QPointF toPixels(QPointF millimetres) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The desk that the sheet or the pages lie on, mm.
    QRectF shownArea() const;
    // The desk between two sheets across and down, mm.
    QSizeF gaps() const;
    // Where the sheet of the plan's page `page` lies on the desk, mm.
    QRectF sheetOf(const PrintedPage& page) const;
    void paintPages(QPainter& painter, const QRectF& exposed) const;
    void paintPageNumbers(QPainter& painter) const;

    Drawing drawing_;
    std::optional<PagePlan> plan_;
    qreal scale_ = 0;
};

}  // namespace voltaro
