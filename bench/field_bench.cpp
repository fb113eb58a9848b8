// The field engine: one toroid above the floor and isolated, three shapes at
// once (the column top: a sphere on a capsule with a corona ring), and the time
// of one solve as the number of charges and of shapes grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/field/field_solution.h"

namespace {

using voltaro::field::Electrode;
using voltaro::field::FieldSolution;
using voltaro::field::Surroundings;

void toroid(benchmark::State& state)
{
    const auto surroundings = state.range(0) == 0 ? Surroundings::EarthedFloor : Surroundings::Isolated;
    int charges = 0;
    for (auto _ : state) {
        const FieldSolution solution({Electrode::torus(60, 15, 100)}, surroundings);
        benchmark::DoNotOptimize(solution.capacitance());
        charges = solution.chargeCount();
    }
    state.counters["charges"] = charges;
}
BENCHMARK(toroid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void threeShapes(benchmark::State& state)
{
    const std::vector<Electrode> assembly{Electrode::sphere(15, 160), Electrode::capsule(5, 130, 70),
                                          Electrode::torus(60, 8, 150)};
    int charges = 0;
    for (auto _ : state) {
        const FieldSolution solution(assembly, Surroundings::EarthedFloor);
        benchmark::DoNotOptimize(solution.capacitance());
        charges = solution.chargeCount();
    }
    state.counters["charges"] = charges;
}
BENCHMARK(threeShapes)->Unit(benchmark::kMillisecond);

// A torus ever nearer the floor, so that it takes ever more charges: the
// gap in hundredths of the tube radius.
void nearTheFloor(benchmark::State& state)
{
    const double gap = static_cast<double>(state.range(0)) / 100 * 7.5;
    int charges = 0;
    for (auto _ : state) {
        const FieldSolution solution({Electrode::torus(60, 15, 7.5 + gap)}, Surroundings::EarthedFloor);
        benchmark::DoNotOptimize(solution.capacitance());
        charges = solution.chargeCount();
    }
    state.counters["charges"] = charges;
}
BENCHMARK(nearTheFloor)->Arg(1000)->Arg(100)->Arg(30)->Arg(10)->Unit(benchmark::kMillisecond);

// Ever thinner disks 60 cm across, which take ever more charges: how the time
// grows with them (the thickness in tenths of a cm).
void thinnerDisk(benchmark::State& state)
{
    const double thickness = static_cast<double>(state.range(0)) / 10;
    int charges = 0;
    for (auto _ : state) {
        const FieldSolution solution({Electrode::disk(60, thickness, 50)}, Surroundings::EarthedFloor);
        benchmark::DoNotOptimize(solution.capacitance());
        charges = solution.chargeCount();
    }
    state.counters["charges"] = charges;
}
BENCHMARK(thinnerDisk)->Arg(160)->Arg(80)->Arg(40)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

// A column of ever more spheres of 10 cm radius, 30 cm apart: how the time
// grows with the number of shapes.
void moreShapes(benchmark::State& state)
{
    std::vector<Electrode> column;
    for (int i = 0; i < state.range(0); ++i)
        column.push_back(Electrode::sphere(10, 20 + 30 * i));
    int charges = 0;
    for (auto _ : state) {
        const FieldSolution solution(column, Surroundings::EarthedFloor);
        benchmark::DoNotOptimize(solution.capacitance());
        charges = solution.chargeCount();
    }
    state.counters["charges"] = charges;
}
BENCHMARK(moreShapes)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
