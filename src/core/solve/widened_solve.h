#pragma once

#include <string>

#include "core/calculator.h"
#include "core/solve/solve.h"

namespace voltaro {

// A solve that looks beyond the range asked when the target lies outside it.
struct WidenedSolve {
    // The goal of the solve `result` comes from: the one asked, or the same
    // over the field's whole valid range (Calculator::searchRange) with the
    // range asked inside it.
    SolveGoal goal;
    SolveResult result;
    // When the solutions lie outside the range asked, says so: "not between
    // 0.6 and 2.4 cm; found at 3.1 cm". Empty otherwise.
    std::string widened;
};

// Solves `goal`; finding nothing in its range, solves again over the field's
// whole valid range. When the target is out of reach there too, the result's
// `noSolution` ends with why the range ends where the quantity stops, when
// the range says why. Throws as solve() does.
WidenedSolve solveWidening(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal);

// Why the quantity stops short of `target` over the whole of `range`, which
// `result` was solved over: the reason of the range's end where the quantity
// comes nearest the target, if it comes nearest there and the end gives one.
std::string whyOutOfReach(const SolveResult& result, long double target, const FieldRange& range);

}  // namespace voltaro
