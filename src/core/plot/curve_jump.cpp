/*
 * Finds a break in a curve by asking the solver for the value halfway between two neighbouring
 * points: a jump with no solution there is a break.
 */
#include "core/plot/curve_jump.h"

#include "core/errors.h"
#include "core/solve/solve.h"

namespace voltaro {

bool jumpsBetween(const Calculator& calculator, const Inputs& inputs, std::string_view field, std::string_view quantity,
                  CurvePoint from, CurvePoint to)
{
    if (from.value == to.value || from.at == to.at)
        return false;
    const SolveGoal halfway{
        std::string(quantity), from.value + (to.value - from.value) / 2, std::string(field), from.at, to.at, 2};
    try {
        const SolveResult result = solve(calculator, inputs, halfway);
        return result.solutions.empty() && !result.jumps.empty();
    } catch (const Error& error) {
        // A solve that cannot start counts as no jump; other errors reach the caller.
        if (error.kind() != ErrorKind::SolveCannotStart)
            throw;
        return false;
    }
}

}  // namespace voltaro
