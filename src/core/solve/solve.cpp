#include "core/solve/solve.h"

#include <array>
#include <boost/math/tools/toms748_solve.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve_error.h"
#include "core/solve/solve_report.h"

namespace voltaro {
namespace {

// The root finder's bracket shrinks to two neighbouring doubles, whatever the
// scan's spacing; this many steps are far more than it ever takes.
constexpr std::uintmax_t mostRefinementSteps = 200;

// A change of sign whose quantity still moves by more than this share of its
// move over the scan's step, between two neighbouring doubles, is a jump: a
// crossing moves by about 1e-13 of it there.
constexpr long double jumpShare = 1e-6L;

// The calculation on one field value after another, with the other fields'
// texts, remembering each value's quantity − target.
class Probe {
public:
    Probe(const Calculator& calculator, const Inputs& inputs, std::string_view field, std::size_t quantity,
          long double target)
        : in_(inputs), field_(field), quantity_(quantity), target_(target), recorder_(calculator)
    {
    }

    // Empty where the calculation stops or does not reach the quantity.
    std::optional<long double> offset(double value)
    {
        const auto known = offsets_.find(value);
        if (known != offsets_.end())
            return known->second;
        const CalculationRow& row = run(shortestFieldText(value));
        std::optional<long double> offset;
        if (!row.faulted() && row.quantities[quantity_])
            offset = *row.quantities[quantity_] - target_;
        else if (firstFault_.empty())
            firstFault_ = row.faulted() ? row.fault : "no " + std::string(row.calculator->quantities[quantity_].name);
        lastFault_ = row.fault;
        offsets_.emplace(value, offset);
        return offset;
    }

    const CalculationRow& run(const std::string& text)
    {
        in_.setText(field_, text);
        return recorder_.run(in_);
    }

    const std::string& firstFault() const { return firstFault_; }
    const std::string& lastFault() const { return lastFault_; }

private:
    Inputs in_;
    std::string field_;
    std::size_t quantity_;
    long double target_;
    RowRecorder recorder_;
    std::map<double, std::optional<long double>> offsets_;
    std::string firstFault_;
    std::string lastFault_;
};

// Leaves the root finder at a value whose calculation stops.
struct StopInside {};

struct Point {
    double at;
    long double offset;
};

// The value the field rule reads from `value` rounded to `digits` significant
// digits; empty when that leaves the double range.
std::optional<double> rounded(double value, int digits)
{
    std::array<char, 64> text;
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific, digits - 1).ptr;
    try {
        return Stored(fieldValue(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())))).value();
    } catch (const Error&) {
        return std::nullopt;
    }
}

class Solver {
public:
    Solver(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal, const FieldInfo& field,
           std::size_t quantity)
        : goal_(goal),
          quantity_(quantity),
          probe_(calculator, inputs, field.name, quantity, goal.target),
          report_(calculator.quantities[quantity], goal.target, field)
    {
    }

    SolveResult run()
    {
        const double from = std::min(goal_.from, goal_.to);
        const double to = std::max(goal_.from, goal_.to);
        std::optional<Point> before;  // the last point that calculated
        bool stoppedSince = false;    // a point between it and this one stopped
        for (const double at : scanPoints(from, to, goal_.points)) {
            const std::optional<long double> offset = probe_.offset(at);
            if (!offset) {
                if (!stoppedSince)
                    stopAfter_ = probe_.lastFault();
                stoppedSince = true;
                continue;
            }
            const Point point{at, *offset};
            note(point);
            if (point.offset == 0 && !(before && before->offset == 0 && !stoppedSince))
                exact(point, before);
            else if (before && (before->offset < 0) != (point.offset < 0) && before->offset != 0 && point.offset != 0)
                crossing(*before, point, stoppedSince);
            before = point;
            stoppedSince = false;
        }
        if (result_.solutions.empty())
            result_.noSolution =
                report_.noSolution(from, to, result_.lowest, result_.highest, probe_.firstFault(), result_.jumps);
        return std::move(result_);
    }

private:
    void note(const Point& point)
    {
        const long double value = point.offset + goal_.target;
        if (!result_.lowest || value < result_.lowest->value)
            result_.lowest = Reach{value, point.at};
        if (!result_.highest || value > result_.highest->value)
            result_.highest = Reach{value, point.at};
    }

    // A point of the scan that gives the target itself.
    void exact(const Point& point, const std::optional<Point>& before)
    {
        const long double slope =
            before ? (point.offset - before->offset) / (point.at - static_cast<long double>(before->at)) : 0;
        solved(point.at, 0, 0, slope);
    }

    void crossing(const Point& a, const Point& b, bool stoppedBetween)
    {
        if (stoppedBetween) {
            result_.jumps.push_back(report_.jumpAtFault(a.at, b.at, stopAfter_));
            return;
        }
        const auto offset = [this](double at) {
            const std::optional<long double> value = probe_.offset(at);
            if (!value)
                throw StopInside{};
            return static_cast<double>(*value);
        };
        const auto neighbours = [](double low, double high) { return std::nextafter(low, high) >= high; };
        std::uintmax_t steps = mostRefinementSteps;
        std::pair<double, double> bracket;
        try {
            bracket = boost::math::tools::toms748_solve(offset, a.at, b.at, static_cast<double>(a.offset),
                                                        static_cast<double>(b.offset), neighbours, steps);
        } catch (const StopInside&) {
            result_.jumps.push_back(report_.jumpAtFault(a.at, b.at, probe_.lastFault()));
            return;
        }
        const long double low = *probe_.offset(bracket.first);
        const long double high = *probe_.offset(bracket.second);
        const long double step = std::fabs(high - low);
        if (step > jumpShare * std::fabs(b.offset - a.offset)) {
            result_.jumps.push_back(report_.jumpAt(bracket.first));
            return;
        }
        const bool lowCloser = std::fabs(low) <= std::fabs(high);
        const long double slope = (b.offset - a.offset) / (b.at - static_cast<long double>(a.at));
        solved(lowCloser ? bracket.first : bracket.second, lowCloser ? low : high, step, slope);
    }

    // Takes the shortest text of a value near `best` whose quantity is as close
    // to the target as that of `best`, trying only values that the slope of
    // the quantity leaves a chance.
    void solved(double best, long double bestOffset, long double resolution, long double slope)
    {
        const long double quantityUlp = std::fabs(goal_.target) * std::numeric_limits<double>::epsilon();
        const long double reach = slope == 0 ? std::numeric_limits<long double>::infinity()
                                             : 16 * (std::fabs(bestOffset) + quantityUlp) / std::fabs(slope);
        double chosen = best;
        for (int digits = 1; digits < std::numeric_limits<double>::max_digits10; ++digits) {
            const std::optional<double> candidate = rounded(best, digits);
            if (candidate == best)
                break;
            if (!candidate || std::fabs(*candidate - static_cast<long double>(best)) > reach)
                continue;
            const std::optional<long double> offset = probe_.offset(*candidate);
            if (offset && std::fabs(*offset) <= std::fabs(bestOffset)) {
                chosen = *candidate;
                break;
            }
        }
        Solution solution;
        solution.text = shortestFieldText(chosen);
        solution.row = probe_.run(solution.text);
        solution.reached = solution.row.quantities[quantity_].value_or(std::numeric_limits<long double>::quiet_NaN());
        solution.resolution = resolution;
        result_.solutions.push_back(std::move(solution));
    }

    const SolveGoal& goal_;
    std::size_t quantity_;
    Probe probe_;
    SolveReport report_;
    SolveResult result_;
    std::string stopAfter_;  // the message of the first point that stopped after the last that calculated
};

}  // namespace

SolveResult solve(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal)
{
    std::size_t quantity = 0;
    while (quantity < calculator.quantities.size() && calculator.quantities[quantity].name != goal.quantity)
        ++quantity;
    if (quantity == calculator.quantities.size())
        throw SolveError("calculator '" + std::string(calculator.name) + "' reports no quantity '" + goal.quantity +
                         "'");
    if (calculator.choice(goal.field))
        throw SolveError(goal.field + " is a radio group: it keeps its item while a number field is varied");
    const FieldInfo* field = calculator.field(goal.field);
    if (!field)
        throw SolveError("calculator '" + std::string(calculator.name) + "' has no edit box '" + goal.field + "'");
    if (!std::isfinite(goal.from) || !std::isfinite(goal.to) || goal.from == goal.to)
        throw SolveError("the range of " + goal.field + " needs two different numbers");
    if (!std::isfinite(goal.target))
        throw SolveError("the target of " + goal.quantity + " is not a finite number");
    if (goal.points < 2)
        throw SolveError("a scan needs at least 2 points");
    return Solver(calculator, inputs, goal, *field, quantity).run();
}

std::pair<double, double> defaultSolveRange(double value)
{
    if (value == 0)
        return {0, 100};
    const double small = static_cast<double>(value / 100.0L);
    const double large = static_cast<double>(value * 100.0L);
    return value > 0 ? std::pair{small, large} : std::pair{large, small};
}

}  // namespace voltaro
