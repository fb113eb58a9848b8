#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/field/field_map.h"
#include "core/field/field_scene.h"
#include "core/field/field_solution.h"

namespace voltaro {

// The cross-section of a field round about the axis: the half-plane (r, z)
// and its mirror image, the field strength in colour with its scale, the
// lines of equal potential, the electrodes solid, the floor and the highest
// surface field marked. Zooms with the wheel, a rubber band and the + and −
// keys; the arrow keys or the pointer pick the point the read-out tells of.
class FieldView : public QWidget {
    Q_OBJECT

public:
    explicit FieldView(QWidget* parent = nullptr);

    void setScene(const field::FieldScene& scene);
    void setSolution(std::shared_ptr<const field::FieldSolution> solution);
    // The map to colour and draw the lines from: a coarse one, then the whole.
    void setMap(std::shared_ptr<const field::FieldMap> map);
    const field::FieldMap* map() const { return map_.get(); }

    // The part of the half-plane in sight, for the next map; none when only
    // the floor is.
    std::optional<field::MapArea> shownArea() const { return shownArea(size()); }
    // The same over a drawing of `size`.
    std::optional<field::MapArea> shownArea(QSizeF size) const;
    const field::FieldSolution* solution() const { return solution_.get(); }
    std::shared_ptr<const field::FieldMap> sharedMap() const { return map_; }
    void resetZoom();
    // Zooms in (a factor below 1) or out about a point of the cross-section.
    void zoom(double factor, QPointF about);

    // "r = 12.5 cm, z = 80 cm: potential 71.2 kV, field 4.31 kV/cm" at a
    // point of the widget; empty outside the picture and before the field is known.
    QString valuesAt(QPointF position) const;
    // The read-out at the point the arrow keys or the pointer last picked.
    QString readOut() const { return readOut_; }
    // Where a point of the cross-section (x across, negative left of the axis; z up) is shown.
    QPointF positionOf(double x, double z) const;

    // Draws the picture over `size` in `painter`'s units, the read-out's cross
    // left out: what the screen shows, and Save image writes.
    void draw(QPainter& painter, QSizeF size, bool withCursor = false) const;

signals:
    // The part in sight changed: a zoom or its reset.
    void areaChanged();
    void readOutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The cross-section in sight over a drawing of `size`: the part the view
    // holds, widened on one side to fill the plot area at one scale.
    struct Frame {
        QRectF plot;  // in the drawing's units
        double x0, x1, z0, z1;
        double scale;  // units per cm
        QPointF at(double x, double z) const
        {
            return {plot.left() + (x - x0) * scale, plot.bottom() - (z - z0) * scale};
        }
        QPointF point(QPointF position) const
        {
            return {x0 + (position.x() - plot.left()) / scale, z0 + (plot.bottom() - position.y()) / scale};
        }
    };
    Frame frame(QSizeF size) const;
    QImage colours(const Frame& frame, QSize pixels) const;
    QString valuesAtPoint(QPointF point) const;
    void pick(std::optional<QPointF> point);
    double topField() const;

    field::FieldScene scene_;
    std::shared_ptr<const field::FieldSolution> solution_;
    std::shared_ptr<const field::FieldMap> map_;
    std::vector<std::vector<field::Segment>> lines_;
    std::vector<std::vector<QPointF>> outlines_;  // in (r, z), each electrode's
    // The part of the cross-section to show, x from x0 to x1 and z from z0 to z1.
    QRectF wanted_;
    QRectF home_;
    std::optional<QPointF> cursor_;  // in the cross-section
    QString readOut_;
    std::optional<QPoint> bandStart_;
    QRect band_;
    // The colours as last drawn on the screen, for the size and map they were drawn for.
    mutable QImage shownColours_;
    mutable QRectF shownColoursFrame_;
    mutable const field::FieldMap* shownColoursMap_ = nullptr;
};

}  // namespace voltaro
