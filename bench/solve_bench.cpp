// One solve of each calculator with the default scan of 200 points, against
// the 200 calculations of that scan by themselves (their texts made before the
// clock starts): what bracketing, refining and choosing the text add.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve.h"

namespace {

using voltaro::Calculator;
using voltaro::Inputs;

struct Prepared {
    const Calculator* calculator;
    Inputs inputs;
    voltaro::SolveGoal goal;
    std::string fieldName;
};

// The quantity that it reports at 1.37 times a field's default, for the first
// number field and the first quantity that moves with it, so that the root
// lies between two points of the scan; none when no field moves any.
std::optional<Prepared> prepare(const Calculator& calc)
{
    const voltaro::CalculationRow defaults = voltaro::RowRecorder(calc).run(calc.defaults());
    for (const voltaro::FieldInfo& field : calc.fields) {
        double value = 0;
        try {
            value = voltaro::Stored(voltaro::fieldValue(field.defaultText)).value();
        } catch (const voltaro::Error&) {
            continue;  // a list or a length with its unit
        }
        Inputs at = calc.defaults();
        at.setText(field.name, voltaro::shortestFieldText(value * 1.37));
        const voltaro::CalculationRow moved = voltaro::RowRecorder(calc).run(at);
        for (std::size_t q = 0; q < calc.quantities.size(); ++q) {
            const auto target = moved.quantities[q];
            if (!target || !std::isfinite(*target) || target == defaults.quantities[q])
                continue;
            const auto [from, to] = voltaro::defaultSolveRange(value);
            return Prepared{&calc,
                            calc.defaults(),
                            {std::string(calc.quantities[q].name), *target, std::string(field.readable()), from, to},
                            std::string(field.name)};
        }
    }
    return std::nullopt;
}

// One case for each calculator of the catalogue that has a quantity to solve for.
const std::vector<Prepared>& cases()
{
    static const std::vector<Prepared> prepared = [] {
        std::vector<Prepared> each;
        for (const Calculator* calc : voltaro::calculators())
            if (auto p = prepare(*calc))
                each.push_back(std::move(*p));
        return each;
    }();
    return prepared;
}

// "vdg (terminal_capacitance by terminal_radius)"
std::string label(const Prepared& p)
{
    return std::string(p.calculator->name) + " (" + p.goal.quantity + " by " + p.goal.field + ")";
}

void solve(benchmark::State& state)
{
    const Prepared& p = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(p));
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
    const Prepared& p = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(p));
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

int main(int argc, char** argv)
{
    const auto last = static_cast<std::int64_t>(cases().size()) - 1;
    benchmark::RegisterBenchmark("solve", solve)->DenseRange(0, last)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("scanCalculations", scanCalculations)
        ->DenseRange(0, last)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
