#include "app/plot/plot_calculation.h"

#include <QSemaphore>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace voltaro {
namespace {

// The curves of every point of a finished calculation, which come after its preview's.
PlotCurves wholeCurves(const QFutureWatcher<PlotCurves>& calculation)
{
    return calculation.resultAt(calculation.future().resultCount() - 1);
}

}  // namespace

PlotCalculation::PlotCalculation(QObject* parent) : QObject(parent) {}

PlotCalculation::~PlotCalculation()
{
    stop();
}

void PlotCalculation::stop()
{
    if (calculation_)
        std::exchange(calculation_, nullptr)->cancel();
    // A calculation waiting to start its whole sweep goes on, to see that it is cancelled.
    letWholeStart();
}

void PlotCalculation::letWholeStart()
{
    if (wholeMayStart_)
        std::exchange(wholeMayStart_, nullptr)->release();
}

void PlotCalculation::start(PlotSweep sweep, std::optional<PlotSweep> preview, std::vector<std::size_t> quantities,
                            const ChoiceInfo* group)
{
    stop();
    auto* calculation = new QFutureWatcher<PlotCurves>(this);
    calculation_ = calculation;
    // The whole sweep takes every processor: it starts once the preview is painted.
    std::shared_ptr<QSemaphore> wholeMayStart;
    if (preview) {
        wholeMayStart = std::make_shared<QSemaphore>();
        wholeMayStart_ = wholeMayStart;
        connect(calculation, &QFutureWatcherBase::resultReadyAt, this, [this, calculation](int index) {
            if (index != 0 || calculation != calculation_)
                return;
            emit previewReady(calculation->resultAt(0));
            // Queued behind the paint that the drawing asked for.
            QTimer::singleShot(0, this, [this, calculation] {
                if (calculation == calculation_)
                    letWholeStart();
            });
        });
    }
    connect(calculation, &QFutureWatcherBase::finished, this, [this, calculation] {
        calculation->deleteLater();
        if (calculation == calculation_) {
            calculation_ = nullptr;
            emit wholeReady(wholeCurves(*calculation));
        }
    });
    calculation->setFuture(
        QtConcurrent::run([sweep = std::move(sweep), preview = std::move(preview), wholeMayStart,
                           quantities = std::move(quantities), group](QPromise<PlotCurves>& promise) {
            const auto wanted = [&] { return !promise.isCanceled(); };
            if (preview) {
                promise.addResult(plotCurvesPerItem(*preview, quantities, group, wanted));
                wholeMayStart->acquire();
            }
            promise.addResult(plotCurvesPerItem(sweep, quantities, group, wanted));
        }));
}

void PlotCalculation::finish()
{
    if (!calculation_)
        return;
    letWholeStart();
    QFutureWatcher<PlotCurves>* calculation = std::exchange(calculation_, nullptr);
    calculation->waitForFinished();
    emit wholeReady(wholeCurves(*calculation));
}

}  // namespace voltaro
