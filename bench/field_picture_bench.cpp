// The picture of the field after a calculation, as the window draws it: from
// the solved field to the coarse 32 × 32 map painted (`firstPicture`), and on
// to the whole 256 × 256 map painted after it (`wholePicture`), for the toroid
// calculator's default toroid and the electrode assembly's default three
// shapes; the solve with the coarse picture, what a press of "Field..." waits
// for before anything is drawn; and the whole picture of a column of ever
// more spheres, how the time grows with the charges. Wall-clock time, as the
// whole map spans the processors; the CPU time is the whole process's, which
// a machine loaded by other work lengthens far less.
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

// What the window draws, one after the other: the coarse picture, then the whole one.
void drawPictures(FieldView& view, const std::shared_ptr<const field::FieldSolution>& solution, double voltage,
                  bool whole, QImage& canvas)
{
    paint(view, solution, voltage, field::coarseGrid, canvas);
    if (whole)
        paint(view, solution, voltage, field::pictureGrid, canvas);
}

void pictureOf(benchmark::State& state, const field::FieldScene& scene, bool whole)
{
    auto solution = std::make_shared<const field::FieldSolution>(scene.electrodes, scene.surroundings);
    FieldView view;
    view.resize(800, 480);
    view.setScene(scene);
    view.setSolution(solution);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        drawPictures(view, solution, scene.voltage, whole, canvas);
    state.counters["charges"] = solution->chargeCount();
}

void firstPicture(benchmark::State& state)
{
    pictureOf(state, sceneOf(static_cast<int>(state.range(0))), false);
}
BENCHMARK(firstPicture)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("assembly")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void wholePicture(benchmark::State& state)
{
    pictureOf(state, sceneOf(static_cast<int>(state.range(0))), true);
}
BENCHMARK(wholePicture)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("assembly")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A column of spheres of 10 cm radius, 30 cm apart, above the floor.
void wholePictureOfSpheres(benchmark::State& state)
{
    field::FieldScene scene;
    for (int i = 0; i < state.range(0); ++i)
        scene.electrodes.push_back(field::Electrode::sphere(10, 20 + 30 * i));
    scene.voltage = 100;
    pictureOf(state, scene, true);
}
BENCHMARK(wholePictureOfSpheres)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->ArgName("spheres")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
BENCHMARK(solveAndCoarsePicture)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("assembly")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
