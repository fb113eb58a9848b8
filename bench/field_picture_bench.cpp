// The picture of the field: from a solved field to the picture painted, with
// the coarse map the window draws first and with the whole 256 × 256 map, for
// the toroid calculator's default toroid and the electrode assembly's default
// three shapes; and the solve with the coarse picture, what a press of
// "Field..." waits for before anything is drawn. Wall-clock time, as the whole
// map spans the processors.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <thread>

#include "app/field/field_view.h"
#include "core/calculators/electrodes.h"
#include "core/calculators/toroid.h"
#include "core/field/field_map.h"
#include "core/field/field_scene.h"

namespace {

using namespace voltaro;

field::FieldScene sceneOf(int which)
{
    return which == 0 ? fieldScene(toroid, toroid.defaults()) : fieldScene(electrodes, electrodes.defaults());
}

// Maps the part `view` shows on `grid` points and paints the picture as the window does.
void paint(FieldView& view, const std::shared_ptr<const field::FieldSolution>& solution, double voltage, int grid,
           QImage& canvas)
{
    const unsigned threads = grid == field::coarseGrid ? 1U : std::max(1U, std::thread::hardware_concurrency());
    view.setMap(std::make_shared<const field::FieldMap>(
        field::computeFieldMap(*solution, voltage, *view.shownArea(), grid, nullptr, threads)));
    QPainter painter(&canvas);
    view.draw(painter, canvas.size(), true);
}

void picture(benchmark::State& state)
{
    const field::FieldScene scene = sceneOf(static_cast<int>(state.range(0)));
    const int grid = static_cast<int>(state.range(1));
    auto solution = std::make_shared<const field::FieldSolution>(scene.electrodes, scene.surroundings);
    FieldView view;
    view.resize(800, 480);
    view.setScene(scene);
    view.setSolution(solution);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paint(view, solution, scene.voltage, grid, canvas);
    state.counters["charges"] = solution->chargeCount();
}
BENCHMARK(picture)
    ->ArgsProduct({{0, 1}, {voltaro::field::coarseGrid, voltaro::field::pictureGrid}})
    ->ArgNames({"assembly", "grid"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void solveAndCoarsePicture(benchmark::State& state)
{
    const field::FieldScene scene = sceneOf(static_cast<int>(state.range(0)));
    FieldView view;
    view.resize(800, 480);
    view.setScene(scene);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto solution = std::make_shared<const field::FieldSolution>(scene.electrodes, scene.surroundings);
        view.setSolution(solution);
        paint(view, solution, scene.voltage, field::coarseGrid, canvas);
    }
}
BENCHMARK(solveAndCoarsePicture)->Arg(0)->Arg(1)->ArgName("assembly")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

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
