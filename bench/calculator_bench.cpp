// One press of each calculator's button with its window's default texts, the
// lines going nowhere: the cost of reading, computing and writing the text.
//
// Then the slowest calculation of each calculator over extreme and random
// texts (tiny and huge sizes, spheres near contact, a sphere just clearing its
// floor, relative air densities from 0.01 to 10): every calculation must end
// in milliseconds whatever its input. Its time is that one calculation's
// processor time, its label the texts that took it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "core/errors.h"

namespace {

using voltaro::Calculator;

class NullSink : public voltaro::LineSink {
public:
    void addLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void press(benchmark::State& state, const Calculator* calculator)
{
    const voltaro::Inputs inputs = calculator->defaults();
    NullSink sink;
    for (auto _ : state)
        calculator->run(inputs, sink);
}

// Texts changed from a calculator's defaults: box or group name, text or item.
using Texts = std::vector<std::pair<std::string, std::string>>;

std::string text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

const double extremes[] = {-1, 0, 1e-300, 1e-12, 1e-9, 1e-6, 1e-3, 0.01, 0.1, 1, 10, 100, 1e3, 1e6, 1e12, 1e300};

bool has(const Calculator& calculator, std::string_view field)
{
    return calculator.field(field) != nullptr;
}

// The texts that push `calculator` where its numerics work hardest.
std::vector<Texts> extremeCases(const Calculator& calculator)
{
    std::vector<Texts> cases{{}};
    for (const voltaro::FieldInfo& field : calculator.fields)
        for (const double value : extremes)
            cases.push_back({{std::string(field.name), text(value)}});
    for (const voltaro::ChoiceInfo& choice : calculator.choices)
        for (std::size_t item = 0; item < choice.items.size(); ++item)
            cases.push_back({{std::string(choice.name), std::to_string(item)}});

    const double densities[] = {0.01, 0.1, 0.5, 0.8, 1, 1.1, 2, 5, 10};
    const double sizes[] = {1e-6, 1e-4, 1e-2, 1, 100, 1e4, 1e300};
    if (has(calculator, "spacing")) {
        const double gapsOverDiameter[] = {1e-9, 5e-5, 5.0005e-5, 1e-4, 5e-4, 4.99e-3, 5.01e-3, 0.1, 1, 10, 1e3};
        for (const double diameter : sizes)
            for (const double gap : gapsOverDiameter)
                for (const double density : densities)
                    for (const char* arrangement : {"0", "1"})
                        cases.push_back({{"diameter", text(diameter)},
                                         {"spacing", text(diameter * gap)},
                                         {"pressure", text(101.325 * density)},
                                         {"arrangement", arrangement}});
    }
    if (has(calculator, "voltage") && has(calculator, "diameter")) {
        const double voltages[] = {1e-6, 1e-3, 1, 30, 300, 1e3, 1e6, 1e300};
        for (const double diameter : sizes)
            for (const double voltage : voltages)
                for (const double density : densities)
                    cases.push_back({{"diameter", text(diameter)},
                                     {"voltage", text(voltage)},
                                     {"pressure", text(101.325 * density)}});
    }
    if (has(calculator, "height") && has(calculator, "radius")) {
        const double clearances[] = {1.000001e-9, 1e-8, 1e-6, 1e-4, 1e-2, 1, 100, 1e6};
        for (const double radius : sizes)
            for (const double clearance : clearances)
                for (const double density : densities)
                    cases.push_back({{"radius", text(radius)},
                                     {"height", text(radius * (1 + clearance))},
                                     {"pressure", text(101.325 * density)}});
    }
    return cases;
}

// Every box a random text of a random size, or its default.
std::vector<Texts> randomCases(const Calculator& calculator, int count)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Texts> cases;
    for (int i = 0; i < count; ++i) {
        Texts texts;
        for (const voltaro::FieldInfo& field : calculator.fields) {
            const double draw = unit(random);
            if (draw < 0.3)
                continue;
            const double value = std::pow(10.0, exponent(random));
            texts.emplace_back(std::string(field.name), text(draw < 0.35 ? -value : value));
        }
        for (const voltaro::ChoiceInfo& choice : calculator.choices)
            texts.emplace_back(std::string(choice.name), std::to_string(random() % choice.items.size()));
        cases.push_back(std::move(texts));
    }
    return cases;
}

// This thread's processor time: on a shared machine the wall clock of one
// calculation would measure the other programs too.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string labelOf(const Texts& texts)
{
    std::string label;
    for (const auto& [name, value] : texts)
        label += (label.empty() ? "" : " ") + name + "=" + value;
    return label.empty() ? "(defaults)" : label;
}

void slowest(benchmark::State& state, const Calculator* calculator)
{
    std::vector<Texts> cases = extremeCases(*calculator);
    const std::vector<Texts> random = randomCases(*calculator, 300);
    cases.insert(cases.end(), random.begin(), random.end());

    for (auto _ : state) {
        double longest = 0;
        const Texts* longestCase = nullptr;
        for (const Texts& texts : cases) {
            voltaro::Inputs inputs = calculator->defaults();
            for (const auto& [name, value] : texts) {
                if (calculator->choice(name))
                    inputs.setChoice(name, std::stoi(value));
                else
                    inputs.setText(name, value);
            }
            NullSink sink;
            const double start = threadSeconds();
            try {
                calculator->run(inputs, sink);
            } catch (const voltaro::Error&) {
                // A fault or a refusal ends a calculation too.
            }
            const double seconds = threadSeconds() - start;
            if (seconds > longest) {
                longest = seconds;
                longestCase = &texts;
            }
        }
        state.SetIterationTime(longest);
        state.SetLabel(longestCase ? labelOf(*longestCase) : "");
        state.counters["calculations"] = static_cast<double>(cases.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Calculator* calculator : voltaro::calculators())
        benchmark::RegisterBenchmark(std::string(calculator->name).c_str(), press, calculator);
    for (const Calculator* calculator : voltaro::calculators())
        benchmark::RegisterBenchmark(("slowest/" + std::string(calculator->name)).c_str(), slowest, calculator)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
