// A plot of the spark gap's two voltages against the separation, 200 and
// 10,000 points: the bare calculation of the points through the sweep engine,
// and the plot window's answer to a change of its range (the same sweep,
// calculated on the window's threads, the curves handed to the chart, and the
// chart painted or not), on the offscreen platform. The plot's calculation
// spans threads: its figure is the wall-clock time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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
    plot.waitForCurves();
    QWidget& chart = *plot.findChild<voltaro::PlotView*>(QStringLiteral("Chart"))->viewport();
    // The same range written two ways: each a change, each the same curves.
    auto& to = *plot.findChild<QLineEdit*>(QStringLiteral("Eto"));
    const QString texts[] = {to.text(), to.text() + QStringLiteral(".0")};
    std::size_t changes = 0;
    for (auto _ : state) {
        to.setText(texts[++changes % 2]);
        plot.waitForCurves();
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
