// A plot of the spark gap's two voltages against the separation, 200 and
// 10,000 points, on the offscreen platform: the bare calculation of the points
// through the sweep engine; the same sweep calculated as the plot does, in
// parts on the processors; the plot window's answer to a change of its range,
// from the change to the curves handed to the chart, and painted or not; at
// 10,000 points, from the change to the preview painted; and the share of that
// which holds up the window. The plot's calculation spans
// threads: its figure is the wall-clock time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "app/plot/plot_curves.h"
#include "app/plot/plot_view.h"
#include "app/plot/plot_window.h"
#include "core/calculators/spark_gap.h"
#include "core/sweep/even_texts.h"
#include "core/sweep/sweep.h"

namespace {

void bareCalculation(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const voltaro::Sweep sweep(voltaro::sparkGap, voltaro::sparkGap.defaults(),
                               {voltaro::SweptField{"Edit2", "Edit2", voltaro::evenTexts(5, 20, points)}});
    for (auto _ : state)
        sweep.run([](const voltaro::CalculationRow& row) {
            benchmark::DoNotOptimize(row.quantities.data());
            return true;
        });
}

void plotCurves(benchmark::State& state)
{
    // Both voltages against the separation, the second field, as the plot window shows them.
    const voltaro::PlotSweep sweep{
        &voltaro::sparkGap, voltaro::sparkGap.defaults(), 1, "Edit2=5:20", 5, 20, static_cast<int>(state.range(0))};
    for (auto _ : state)
        benchmark::DoNotOptimize(voltaro::plotCurves(sweep, {0, 1}, [] { return true; }));
}

// A plot window of both voltages over `points`, shown and drawn.
class SparkGapPlot {
public:
    explicit SparkGapPlot(int points) : plot_(voltaro::sparkGap, voltaro::sparkGap.defaults(), {}, nullptr)
    {
        auto& field = *plot_.findChild<QComboBox*>(QStringLiteral("CBfield"));
        field.setCurrentIndex(field.findData(QStringLiteral("Edit2")));
        plot_.findChild<QCheckBox*>(QStringLiteral("spark_voltage_approximation"))->setChecked(true);
        plot_.findChild<QSpinBox*>(QStringLiteral("SEpoints"))->setValue(points);
        plot_.resize(860, 540);
        plot_.show();
        QApplication::processEvents();
        plot_.waitForCurves();
        texts_[0] = to_.text();
        texts_[1] = to_.text() + QStringLiteral(".0");
    }

    // Writes the range's end the other way: a change, and the same curves.
    void change() { to_.setText(texts_[++changes_ % 2]); }
    void waitForCurves() { plot_.waitForCurves(); }
    // Lets the window take its events until it has drawn curves: the preview, of a long sweep.
    void waitForDrawing()
    {
        bool drawn = false;
        const QObject watching;
        QObject::connect(&plot_, &voltaro::PlotWindow::curvesDrawn, &watching, [&] { drawn = true; });
        while (!drawn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Lets go of the calculations drawn, as the window's event loop would, untimed.
    void settle(benchmark::State& state)
    {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    void paint() { view_.viewport()->repaint(); }

private:
    voltaro::PlotWindow plot_;
    QLineEdit& to_ = *plot_.findChild<QLineEdit*>(QStringLiteral("Eto"));
    voltaro::PlotView& view_ = *plot_.findChild<voltaro::PlotView*>(QStringLiteral("Chart"));
    QString texts_[2];
    std::size_t changes_ = 0;
};

void plotRedraw(benchmark::State& state)
{
    SparkGapPlot plot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plot.change();
        plot.waitForCurves();
        if (state.range(1))
            plot.paint();
        plot.settle(state);
    }
}

// The whole sweep's calculation goes on untimed after the preview is painted.
void plotPreview(benchmark::State& state)
{
    SparkGapPlot plot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plot.change();
        plot.waitForDrawing();
        plot.paint();
        state.PauseTiming();
        plot.waitForCurves();
        state.ResumeTiming();
        plot.settle(state);
    }
}

// How long a change keeps the window from its events: the calculation goes on without it.
void plotChange(benchmark::State& state)
{
    SparkGapPlot plot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plot.change();
        state.PauseTiming();
        plot.waitForCurves();
        state.ResumeTiming();
        plot.settle(state);
    }
}

}  // namespace

BENCHMARK(bareCalculation)->Arg(200)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(plotCurves)->Arg(200)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(plotRedraw)->ArgsProduct({{200, 10'000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(plotPreview)->Arg(10'000)->Unit(benchmark::kMillisecond);
// As many changes as there is time for in the calculations.
BENCHMARK(plotChange)->Arg(200)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
