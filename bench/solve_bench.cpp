// One solve of each calculator with the default scan of 200 points, against
// the 200 calculations of that scan by themselves (their texts made before the
// clock starts): what bracketing, refining and choosing the text add.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculator.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve.h"

namespace {

using voltaro::Calculator;
using voltaro::Inputs;

// A quantity that moves with the field, and the value it takes at 1.37 times
// the field's default, so that the root lies between two points of the scan.
struct Case {
    const char* calculator;
    const char* quantity;
    const char* field;
};

const std::vector<Case> cases{
    {"vdg", "terminal_capacitance", "terminal_radius"}, {"leyden", "capacitance_plates", "plate_length"},
    {"disks", "disk_radius", "plate_smaller_size"},     {"gap", "spark_voltage", "separation"},
    {"plate", "plate_width", "desired_capacitance"},    {"calibration", "dielectric_constant", "capacitance_1"},
};

struct Prepared {
    const Calculator* calculator;
    Inputs inputs;
    voltaro::SolveGoal goal;
    std::string fieldName;
};

Prepared prepare(const Case& c)
{
    const Calculator* calc = voltaro::findCalculator(c.calculator);
    const voltaro::FieldInfo& field = *calc->field(c.field);
    const double value = voltaro::Stored(voltaro::fieldValue(field.defaultText)).value();
    Inputs at = calc->defaults();
    at.setText(field.name, voltaro::shortestFieldText(value * 1.37));
    std::size_t q = 0;
    while (calc->quantities[q].name != c.quantity)
        ++q;
    const long double target = *voltaro::RowRecorder(*calc).run(at).quantities[q];
    const auto [from, to] = voltaro::defaultSolveRange(value);
    return {calc, calc->defaults(), {c.quantity, target, c.field, from, to}, std::string(field.name)};
}

void solve(benchmark::State& state)
{
    const Prepared p = prepare(cases[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel(p.calculator->name.data());
    for (auto _ : state) {
        const voltaro::SolveResult result = voltaro::solve(*p.calculator, p.inputs, p.goal);
        // The calibration's constant falls, then rises again: it takes its target twice in the default range.
        if (result.solutions.empty())
            state.SkipWithError("no solution");
        benchmark::DoNotOptimize(result.solutions.data());
    }
}

void scanCalculations(benchmark::State& state)
{
    const Prepared p = prepare(cases[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel(p.calculator->name.data());
    std::vector<std::string> texts;
    for (const double at : voltaro::scanPoints(p.goal.from, p.goal.to, voltaro::defaultScanPoints))
        texts.push_back(voltaro::shortestFieldText(at));
    Inputs in = p.inputs;
    voltaro::RowRecorder recorder(*p.calculator);
    for (auto _ : state)
        for (const std::string& text : texts) {
            in.setText(p.fieldName, text);
            benchmark::DoNotOptimize(recorder.run(in).quantities.data());
        }
}

}  // namespace

BENCHMARK(solve)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(scanCalculations)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
