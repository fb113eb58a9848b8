#pragma once

#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/sweep.h"

namespace voltaro {

// What a plot sweeps: one edit box of a calculator takes `points` values
// evenly from `from` to `to`, the other fields keeping `texts`; of those, every
// `step`-th and the last, so that a sweep with a larger step is a preview whose
// points are all points of the whole.
struct PlotSweep {
    const Calculator* calculator;
    Inputs texts;
    std::size_t field;     // position in the calculator's fields
    std::string argument;  // as the companion would take it, for messages: "Edit2=0.5:20"
    double from;
    double to;
    int points;
    int step = 1;

    // The values taken, as texts.
    std::vector<std::string> values() const;
    // The sweep in `count` consecutive parts of nearly as many rows each.
    std::vector<Sweep> parts(std::size_t count) const;
};

}  // namespace voltaro
