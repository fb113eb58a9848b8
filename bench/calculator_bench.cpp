// One press of each calculator's button with its window's default texts, the
// lines going nowhere: the cost of reading, computing and writing the text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/calculator.h"

namespace {

class NullSink : public voltaro::LineSink {
public:
    void AddLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void press(benchmark::State& state, const voltaro::Calculator* calculator)
{
    const voltaro::Inputs inputs = calculator->defaults();
    NullSink sink;
    for (auto _ : state)
        calculator->run(inputs, sink);
}

}  // namespace

int main(int argc, char** argv)
{
    for (const voltaro::Calculator* calculator : voltaro::calculators())
        benchmark::RegisterBenchmark(std::string(calculator->name).c_str(), press, calculator);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
