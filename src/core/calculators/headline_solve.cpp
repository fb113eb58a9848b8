/*
 * Runs a calculator backwards by search, without inverting a formula. solveHeadline scans the
 * forward headline field's range for values that give the target and picks one, and
 * reportHeadlineSolution then passes on the forward results stored in that solution, so nothing is
 * calculated again.
 */
#include "core/calculators/headline_solve.h"

#include "core/calculators/build_checks.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/physics/air.h"
#include "core/solve/widened_solve.h"

namespace voltaro {

Solution solveHeadline(const HeadlineSolve& question, const Inputs& in, long double target, std::string_view none)
{
    const Calculator& forward = question.forward;
    const FieldRange range = forward.searchRange(forward.headline.field, in).value();
    const SolveGoal goal{std::string(forward.headline.quantity),
                         target,
                         std::string(forward.headline.field),
                         range.low,
                         range.high,
                         question.points,
                         SolveWording::Labels};
    SolveResult result = solve(forward, in, goal);
    if (result.solutions.empty()) {
        std::string why = result.noSolution;
        // An empty answer adds nothing, and the refusal then ends with the solver's own reason.
        if (const std::string end = whyOutOfReach(result, target, range); !end.empty())
            why += "; " + end;
        throw Error(ErrorKind::Refused, std::string(none) + ": " + why, std::string(question.targetField));
    }
    // Taking the front as smallest and the back as largest relies on the solutions being in rising
    // order of the field. The list is known not to be empty here.
    return std::move(question.pick == HeadlinePick::Smallest ? result.solutions.front() : result.solutions.back());
}

void reportHeadlineSolution(const HeadlineSolve& question, const Solution& solution, const QuantityInfo& found,
                            LineSink& out)
{
    const Calculator& forward = question.forward;
    for (const std::string& line : solution.row.lines)
        out.addLine(line);
    out.addQuantity(found, Stored(fieldValue(solution.text)).value());
    // The row's values run parallel to forward.quantities by index; an entry without a value is
    // skipped. The cases below pair up the same way, with an empty text for none.
    for (std::size_t i = 0; i < forward.quantities.size(); ++i)
        if (solution.row.quantities[i] && forward.quantities[i].name != relativeAirDensityQuantity.name)
            out.addQuantity(forward.quantities[i], *solution.row.quantities[i]);
    for (std::size_t i = 0; i < forward.cases.size(); ++i)
        if (!solution.row.cases[i].empty())
            out.addCase(forward.cases[i], solution.row.cases[i]);
    warnOf(out, solution.row.warnings);
}

}  // namespace voltaro
