#pragma once

#include <string_view>

#include "core/calculator.h"
#include "core/solve/solve.h"

namespace voltaro {

// Which of several values that give the target a builder takes.
enum class HeadlinePick { Smallest, Largest };

// A calculator answering another one's headline question the other way round:
// the value of `forward`'s headline field, over its whole valid range, at
// which its headline quantity takes the value of the box `targetField` (in the
// quantity's unit), the other boxes keeping their texts. `none` begins the
// refusal when no value does: "No spacing sparks over at 300 kV".
struct HeadlineSolve {
    const Calculator& forward;
    std::string_view targetField;
    HeadlinePick pick;
    int points = defaultScanPoints;
};

// Solves it for `target`, the value read from the box; throws
// Error(Refused) naming `targetField`, `none` then what the quantity reached
// and why it stops, when no value gives the target.
Solution solveHeadline(const HeadlineSolve& question, const Inputs& in, long double target, std::string_view none);

// Reports the found calculation to `out` as its own: its value of the
// field as `found`, then the forward calculation's lines, quantities (but
// the air's δ, reported already when reading the texts), cases and warnings.
void reportHeadlineSolution(const HeadlineSolve& question, const Solution& solution, const QuantityInfo& found,
                            LineSink& out);

}  // namespace voltaro
