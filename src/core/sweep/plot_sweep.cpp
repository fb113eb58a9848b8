/*
 * Turns a plot's range into texts and cuts them into sweeps over neighbouring values, which run in
 * order give the rows of the whole.
 */
#include "core/sweep/plot_sweep.h"

#include "core/sweep/even_texts.h"

namespace voltaro {

std::vector<std::string> PlotSweep::values() const
{
    return evenTexts(from, to, points, step);
}

std::vector<Sweep> PlotSweep::parts(std::size_t count) const
{
    const std::vector<std::string> values = this->values();
    const std::string name(calculator->fields[field].name);
    std::vector<Sweep> sweeps;
    for (std::size_t p = 0; p < count; ++p) {
        std::vector<SweptField> swept;
        // Part p ends where part p + 1 begins: 10 values in 3 parts give 0 to 3, 3 to 6 and 6 to
        // 10.
        swept.push_back({name, argument,
                         std::vector(values.begin() + static_cast<std::ptrdiff_t>(values.size() * p / count),
                                     values.begin() + static_cast<std::ptrdiff_t>(values.size() * (p + 1) / count))});
        sweeps.emplace_back(*calculator, texts, std::move(swept));
    }
    return sweeps;
}

}  // namespace voltaro
