#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "app/plot/plot_curves.h"

class QSemaphore;

namespace voltaro {

// The curves of a plot, calculated on another thread so that typing never
// waits for a long sweep. A sweep with a preview hands over the preview's
// curves first and starts its whole once they are painted. Starting another
// calculation drops the one under way: its curves are never handed over.
class PlotCalculation : public QObject {
    Q_OBJECT

public:
    explicit PlotCalculation(QObject* parent);
    ~PlotCalculation() override;

    // Starts calculating the curves of `quantities` (positions in the
    // calculator's list) over `sweep`, and first over `preview`, a sparser
    // sweep of the same points, if there is one; for each item of `group`, if any.
    void start(PlotSweep sweep, std::optional<PlotSweep> preview, std::vector<std::size_t> quantities,
               const ChoiceInfo* group);
    // Drops the calculation under way, if any.
    void stop();
    // Waits for the calculation under way and hands over its whole curves
    // (wholeReady) at once; returns at once when none is under way.
    void finish();
    // Whether a calculation is under way, whose curves are still to be handed over.
    bool running() const { return calculation_ != nullptr; }

signals:
    void previewReady(const PlotCurves& curves);
    void wholeReady(const PlotCurves& curves);

private:
    // Lets the calculation under way go on from its preview to the whole sweep.
    void letWholeStart();

    // The calculation whose curves are handed over next; none when they have
    // been. Its results: the preview's curves if it has one, then the whole's.
    QFutureWatcher<PlotCurves>* calculation_ = nullptr;
    // Released to let that calculation go on from its preview to the whole.
    std::shared_ptr<QSemaphore> wholeMayStart_;
};

}  // namespace voltaro
