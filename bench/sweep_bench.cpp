// voltaro-calc's sweep of the spark gap over 1,000,000 separations written as
// CSV into /dev/null, row by row against one bare spark gap calculation whose
// lines go nowhere: what the sweep, the row record and the writer add.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "core/calculator.h"

namespace {

class NullSink : public voltaro::LineSink {
public:
    void addLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void bareGap(benchmark::State& state)
{
    const voltaro::Calculator& gap = *voltaro::findCalculator("gap");
    const voltaro::Inputs inputs = gap.defaults();
    NullSink sink;
    for (auto _ : state)
        gap.run(inputs, sink);
    state.SetItemsProcessed(state.iterations());
}

void csvSweep(benchmark::State& state)
{
    // 0.00001, 0.00002, ... 10: a million separations.
    const std::vector<std::string_view> args{"gap", "Edit2=0.00001:10:0.00001", "--format", "csv"};
    std::ofstream nowhere("/dev/null");
    std::ostringstream err;
    for (auto _ : state)
        benchmark::DoNotOptimize(voltaro::runCommandLine(args, nowhere, err, std::cin));
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}

}  // namespace

BENCHMARK(bareGap);
BENCHMARK(csvSweep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
