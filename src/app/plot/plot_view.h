#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QXYSeries;

namespace voltaro {

// A curve that the read-out reads: every point computed, whatever its series
// holds at the current zoom.
struct ReadableCurve {
    QString name;  // "Spark voltage"
    QString unit;  // "V"; empty when none
    QList<QPointF> points;
    QXYSeries* series;  // the line drawn, for its axes and colour
};

// A chart that zooms with the wheel and a rubber band and shows, near the
// pointer, the computed point of a curve nearest to it, marked, with its
// field value and quantity value.
class PlotView : public QChartView {
    Q_OBJECT

public:
    explicit PlotView(QWidget* parent = nullptr);

    // The curves the read-out snaps to, over the field `across` (in `unit`).
    void setCurves(const QString& across, const QString& unit, std::vector<ReadableCurve> curves);
    // The read-out at `position` in the view: "Separation = 9.15 cm\nSpark
    // voltage = 27441.2 V", each number as Save data writes it; empty outside
    // the plot area, with no point in sight, and while the read-out is not shown.
    QString valuesAt(QPointF position) const;
    // Shows the read-out under the pointer, as at first, or not.
    void setCrossHairShown(bool shown);
    bool crossHairShown() const { return crossHairShown_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Nearest {
        const ReadableCurve* curve;
        QPointF point;     // in the curve's values
        QPointF position;  // in the chart
    };
    // The computed point in the plot area nearest to `position` in the view.
    std::optional<Nearest> nearestTo(QPointF position) const;
    void hideCrossHair();

    QString across_;
    QString acrossUnit_;
    std::vector<ReadableCurve> curves_;
    QGraphicsLineItem* vertical_;
    QGraphicsLineItem* horizontal_;
    QGraphicsEllipseItem* mark_;
    QGraphicsSimpleTextItem* values_;
    bool crossHairShown_ = true;
};

}  // namespace voltaro
