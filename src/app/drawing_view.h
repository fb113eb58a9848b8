#pragma once

#include <QWidget>
#include <optional>

#include "core/drawing/drawing.h"
#include "core/drawing/page_plan.h"

namespace voltaro {

// Shows a drawing on a white sheet, centred in the widget, either fitted to
// it or at a given scale, with the page breaks of a plan over it; pages that
// reach past the sheet widen what is shown.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    explicit DrawingView(QWidget* parent = nullptr);

    void setDrawing(const Drawing& drawing);
    // The drawing as its pages show it, their tiles outlined; none: as it stands.
    void setPlan(std::optional<PagePlan> plan);
    // Pixels per millimetre; 0 fits the drawing to the widget.
    void setScale(qreal pixelsPerMm);
    // The pixels per millimetre it is shown at.
    qreal shownScale() const;
    // The size the drawing takes at `pixelsPerMm`, with room around it.
    QSize sizeAt(qreal pixelsPerMm) const;

    QPointF toMillimetres(QPointF pixel) const;
    QPointF toPixels(QPointF millimetres) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The sheet and the pages, drawing mm.
    QRectF shownArea() const;
    void paintPageBreaks(QPainter& painter) const;

    Drawing drawing_;
    std::optional<PagePlan> plan_;
    qreal scale_ = 0;
};

}  // namespace voltaro
