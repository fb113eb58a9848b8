#pragma once

#include <QChartView>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace voltaro {

// A chart that zooms with the wheel and a rubber band and shows, under the
// pointer, a cross-hair with the values of every axis at that place.
class PlotView : public QChartView {
    Q_OBJECT

public:
    explicit PlotView(QWidget* parent = nullptr);

    // The cross-hair's text at `position` in the view; empty outside the plot
    // area and while the cross-hair is not shown.
    QString valuesAt(QPointF position) const;
    // Shows the cross-hair under the pointer, as at first, or not.
    void setCrossHairShown(bool shown);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void hideCrossHair();

    QGraphicsLineItem* vertical_;
    QGraphicsLineItem* horizontal_;
    QGraphicsSimpleTextItem* values_;
    bool crossHairShown_ = true;
};

}  // namespace voltaro
