// The number text of one press, against the C library doing the same job:
// the field conversion against strtold on every default text of every window,
// fixedText and formatReal against snprintf on the values, widths and decimals
// that the calculators write with them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/number/field_value.h"
#include "core/number/fixed_text.h"
#include "core/number/real48.h"

namespace {

struct Written {
    long double value;
    int width;
    int decimals;
};

// What the Van de Graaff and spark gap windows write with fixedText for their default texts.
const std::vector<Written> fixedTextMix = {
    {202.5L, 5, 1},        {202.5L, 5, 1},        {96.902652413L, 5, 1}, {3.0871548611L, 6, 2}, {7.5104166667L, 6, 2},
    {1948.8227581L, 6, 2}, {0.4862385321L, 6, 2}, {0.1539234592L, 6, 4}, {1.5201390625L, 6, 4}, {0.6253641987L, 6, 4},
    {65566.934081L, 8, 1}, {53672.461324L, 5, 1}, {55555.555556L, 5, 1},
};

// What the Leyden jar, two disks and plate capacitor windows write with formatReal.
const std::vector<Written> formatRealMix = {
    {7.0712674132L, 7, 2},  {6.5461893721L, 7, 2},  {5.0L, 7, 2},           {68.548387097L, 7, 2},
    {63.548387097L, 7, 2},  {18.561793512L, 7, 2},  {20.502417865L, 7, 2},  {22.113579201L, 7, 2},
    {106.98723154L, 7, 2},  {6.5712674132L, 7, 2},  {6.0461893721L, 7, 2},  {63.703703704L, 7, 2},
    {58.703703704L, 7, 2},  {18.561793512L, 7, 2},  {18.934811427L, 7, 2},  {20.547971337L, 7, 2},
    {99.128734911L, 7, 2},  {82.451834013L, 7, 2},  {82.281102397L, 7, 2},  {50.0L, 7, 2},
    {100.0L, 7, 2},         {25.0L, 7, 2},          {10.0L, 6, 2},          {10.0L, 6, 2},
    {32.602418745L, 10, 2}, {1.7802651832L, 10, 2}, {5.0L, 10, 2},          {5.0L, 10, 2},
    {0.0L, 10, 2},          {32.602418745L, 10, 2}, {2.8562931877L, 10, 2}, {0.359L, 5, 2},
    {0.3590000001L, 10, 3}, {3.2929999998L, 10, 3},
};

std::vector<std::string> defaultTexts()
{
    std::vector<std::string> texts;
    for (const voltaro::Calculator* calculator : voltaro::calculators())
        for (const voltaro::FieldInfo& field : calculator->fields)
            texts.emplace_back(field.defaultText);
    return texts;
}

void fieldValue(benchmark::State& state)
{
    const std::vector<std::string> texts = defaultTexts();
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(voltaro::fieldValue(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void strtold(benchmark::State& state)
{
    const std::vector<std::string> texts = defaultTexts();
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// The C library's fixed notation, aligned in the same width, as a string like fixedText's.
std::string printed(const Written& w)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.*Lf", w.width, w.decimals, w.value);
    return buffer;
}

void fixedText(benchmark::State& state, const std::vector<Written>* mix)
{
    for (auto _ : state)
        for (const Written& w : *mix)
            benchmark::DoNotOptimize(voltaro::fixedText(w.value, w.width, w.decimals));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix->size()));
}

void formatReal(benchmark::State& state, const std::vector<Written>* mix)
{
    for (auto _ : state)
        for (const Written& w : *mix)
            benchmark::DoNotOptimize(voltaro::formatReal(w.value, w.width, w.decimals));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix->size()));
}

void snprintfLf(benchmark::State& state, const std::vector<Written>* mix)
{
    for (auto _ : state)
        for (const Written& w : *mix)
            benchmark::DoNotOptimize(printed(w));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix->size()));
}

}  // namespace

BENCHMARK(fieldValue);
BENCHMARK(strtold);
BENCHMARK_CAPTURE(fixedText, vdg_gap, &fixedTextMix);
BENCHMARK_CAPTURE(snprintfLf, vdg_gap, &fixedTextMix);
BENCHMARK_CAPTURE(formatReal, leyden_disks_plate, &formatRealMix);
BENCHMARK_CAPTURE(snprintfLf, leyden_disks_plate, &formatRealMix);

BENCHMARK_MAIN();
