// A plot of the spark gap's two voltages against the separation, 200 and
// 10,000 points: the bare calculation of the points through the sweep engine,
// and the plot window's redraw (the same sweep, the curves handed to the
// chart and the chart painted), on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "app/plot_view.h"
#include "app/plot_window.h"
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

void plotRedraw(benchmark::State& state)
{
    voltaro::PlotWindow plot(voltaro::sparkGap, voltaro::sparkGap.defaults(), nullptr);
    auto& field = *plot.findChild<QComboBox*>(QStringLiteral("CBfield"));
    field.setCurrentIndex(field.findData(QStringLiteral("Edit2")));
    plot.findChild<QCheckBox*>(QStringLiteral("spark_voltage_approximation"))->setChecked(true);
    plot.findChild<QSpinBox*>(QStringLiteral("SEpoints"))->setValue(static_cast<int>(state.range(0)));
    plot.resize(860, 540);
    plot.show();
    QApplication::processEvents();
    QWidget& chart = *plot.findChild<voltaro::PlotView*>(QStringLiteral("Chart"))->viewport();
    for (auto _ : state) {
        plot.redraw();
        if (state.range(1))
            chart.repaint();
    }
}

}  // namespace

BENCHMARK(bareCalculation)->Arg(200)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(plotRedraw)->ArgsProduct({{200, 10'000}, {0, 1}})->Unit(benchmark::kMillisecond);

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
