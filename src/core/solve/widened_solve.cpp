/*
 * Runs a solve over the range asked and, if that finds nothing, once more over a range stretched
 * to the field's valid limits. The second result replaces the first whether or not it has
 * solutions. If it has some, a note says where they lie; if not, whyOutOfReach() may add the
 * reason the range ends where it does to the noSolution text.
 */
#include "core/solve/widened_solve.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/solve/solve_report.h"

namespace voltaro {
namespace {

// The field's whole valid range, if it has one wider than `goal`'s range.
std::optional<FieldRange> wholeRange(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal)
{
    std::optional<FieldRange> whole;
    try {
        whole = calculator.searchRange(goal.field, inputs);
    } catch (const Error&) {
        // A text the range reads is refused: the range asked is all there is.
        return std::nullopt;
    }
    // Infinite ends cannot be scanned, and an empty or reversed range has nothing in it. The
    // negated comparison refuses a NaN as well.
    if (!whole || !std::isfinite(whole->low) || !std::isfinite(whole->high) || !(whole->low < whole->high))
        return std::nullopt;
    // A goal may run downwards, so its ends are put in order before they are compared.
    const double from = std::min(goal.from, goal.to);
    const double to = std::max(goal.from, goal.to);
    // The range asked already covers the whole one, so a second solve would look at nothing new.
    if (whole->low >= from && whole->high <= to)
        return std::nullopt;
    return whole;
}

}  // namespace

WidenedSolve solveWidening(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal)
{
    WidenedSolve solved{goal, solve(calculator, inputs, goal), {}};
    if (!solved.result.solutions.empty())
        return solved;
    const std::optional<FieldRange> whole = wholeRange(calculator, inputs, goal);
    if (!whole)
        return solved;

    const double from = std::min(goal.from, goal.to);
    const double to = std::max(goal.from, goal.to);
    SolveGoal wider = goal;
    // The wider range is the union of both: asked 5 to 30 with a whole range of 0.1 to 20, it runs
    // from 0.1 to 30. The range asked thus stays inside it.
    wider.from = std::min(from, whole->low);
    wider.to = std::max(to, whole->high);
    SolveResult result = solve(calculator, inputs, wider);
    const FieldInfo& field = *calculator.field(goal.field);
    const SolveReport report(*calculator.quantity(goal.quantity), goal.target, field, goal.wording);

    if (!result.solutions.empty()) {
        std::string found;
        for (std::size_t i = 0; i < result.solutions.size(); ++i) {
            if (i > 0)
                found += i + 1 == result.solutions.size() ? " and " : ", ";
            // The text is read by the field rule and then formatted, so the note shows the value
            // the field would hold. Separators give "1, 2 and 3".
            found += readableNumber(Stored(fieldValue(result.solutions[i].text)).value());
        }
        solved.widened = "not between " + readableNumber(from) + " and " + report.fieldValue(to) + "; found at " +
                         (field.unit.empty() ? found : found + " " + std::string(field.unit));
    } else {
        // An end of the range asked beyond the whole range has no reason of the whole's.
        FieldRange searched = *whole;
        // In the example of 5 to 30 over 0.1 to 20, the high end searched is 30, so the reason for
        // 20 is dropped while the one for 0.1 stays.
        if (whole->low > from)
            searched.lowWhy.clear();
        if (whole->high < to)
            searched.highWhy.clear();
        // whyOutOfReach() compares positions with these ends exactly, so they must be the ends
        // that were really searched.
        searched.low = wider.from;
        searched.high = wider.to;
        const std::string why = whyOutOfReach(result, goal.target, searched);
        if (!why.empty())
            result.noSolution += "; " + why;
    }
    // Goal and result change together, as the result is only meaningful with the range it was
    // solved over.
    solved.goal = std::move(wider);
    solved.result = std::move(result);
    return solved;
}

std::string whyOutOfReach(const SolveResult& result, long double target, const FieldRange& range)
{
    if (!result.solutions.empty() || !result.lowest || !result.highest)
        return {};
    // An extreme at neither end means the quantity turned back inside the range, which has a
    // reason of its own.
    const auto why = [&range](double at) {
        return at == range.high ? range.highWhy : at == range.low ? range.lowWhy : range.turnWhy;
    };
    if (target > result.highest->value)
        return why(result.highest->at);
    if (target < result.lowest->value)
        return why(result.lowest->at);
    // The target lies between the lowest and highest values, so no end of the range is to blame.
    return {};
}

}  // namespace voltaro
