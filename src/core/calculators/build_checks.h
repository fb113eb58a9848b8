#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_sink.h"
#include "core/number/extended.h"

namespace voltaro {

// Why a builder cannot make what a calculation gives, worded as the end of a
// sentence: "the terminal radius is -5 cm, and every size must be more than
// 0". A calculation warns of it; a cutting template refuses with it.
using BuildProblem = std::optional<std::string>;
// Every problem found, in the order checked.
using BuildProblems = std::vector<std::string>;

// A size as the cutting templates print it: "68.55 cm".
std::string cmText(Extended cm);
// A rectangle's sizes: "10.00 x 12.50 cm".
std::string sizeText(double width, double length);
// A size as the checks print it, at six significant digits: "68.5454 cm", "1e-9 cm".
std::string readableCm(double cm);
// A rectangle's sizes: "10 x 12.5 cm".
std::string readableSize(double width, double length);

// Unless `cm` is more than 0: the `what` ("plate length") is `cm` long.
BuildProblem notPositive(std::string_view what, double cm);

// Adds `problem` to `problems` when there is one; returns whether there was.
bool note(BuildProblems& problems, const BuildProblem& problem);

// Reports `problem` to `out` as a warning when there is one.
void warnOf(LineSink& out, const BuildProblem& problem);
void warnOf(LineSink& out, const BuildProblems& problems);

}  // namespace voltaro
