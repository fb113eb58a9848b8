#include "core/solve/solve.h"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve_report.h"

namespace voltaro {
namespace {

// The root finder's bracket shrinks to two neighbouring doubles, whatever the
// scan's spacing; this many steps are far more than it ever takes.
constexpr std::uintmax_t mostRefinementSteps = 200;

// Brent's minimiser pins a turn to about half the digits of a double, the most
// a minimum can be located to; this many steps are far more than it takes.
constexpr std::uintmax_t mostTurnSteps = 100;

// Halving the way towards a value that stops reaches any value at most this
// far; bisecting the doubles between then reaches their neighbour in as many
// again, however many decades lie between (a fault at 0).
constexpr int mostHalvings = 64;

// A change of sign whose quantity still moves by more than this share of its
// move over the scan's step, between two neighbouring doubles, is a jump: a
// crossing moves by about 1e-13 of it there.
constexpr long double jumpShare = 1e-6L;

// A text to type takes the shortest whose quantity lies this close to the target.
constexpr long double typedTolerance = 1e-6L;

struct Sample {
    std::optional<long double> offset;  // quantity − target; empty where the calculation stops
    std::string fault;                  // why it stops
};

// The calculation on one field value after another, with the other fields'
// texts, remembering each value's quantity − target and the quantity's
// lowest and highest value within the range.
class Probe {
public:
    Probe(const Calculator& calculator, const Inputs& inputs, std::string_view field, std::size_t quantity,
          std::string quantityName, long double target, double from, double to)
        : in_(inputs),
          field_(field),
          quantity_(quantity),
          quantityName_(std::move(quantityName)),
          target_(target),
          from_(from),
          to_(to),
          recorder_(calculator)
    {
    }

    // Empty where the calculation stops or does not reach the quantity.
    std::optional<long double> offset(double value) { return sample(value).offset; }

    const Sample& sample(double value)
    {
        const auto known = samples_.find(value);
        if (known != samples_.end())
            return known->second;
        const CalculationRow& row = run(shortestFieldText(value));
        Sample sample;
        if (!row.faulted() && row.quantities[quantity_]) {
            const long double quantity = *row.quantities[quantity_];
            sample.offset = quantity - target_;
            if (from_ <= value && value <= to_) {
                if (!lowest_ || quantity < lowest_->value)
                    lowest_ = Reach{quantity, value};
                if (!highest_ || quantity > highest_->value)
                    highest_ = Reach{quantity, value};
            }
        } else {
            sample.fault = row.faulted() ? row.fault : "no " + quantityName_;
        }
        lastFault_ = sample.fault;
        return samples_.emplace(value, std::move(sample)).first->second;
    }

    const CalculationRow& run(const std::string& text)
    {
        in_.setText(field_, text);
        return recorder_.run(in_);
    }

    const std::map<double, Sample>& samples() const { return samples_; }
    const std::string& lastFault() const { return lastFault_; }
    const std::optional<Reach>& lowest() const { return lowest_; }
    const std::optional<Reach>& highest() const { return highest_; }

private:
    Inputs in_;
    std::string field_;
    std::size_t quantity_;
    std::string quantityName_;
    long double target_;
    double from_;
    double to_;
    RowRecorder recorder_;
    std::map<double, Sample> samples_;
    std::string lastFault_;
    std::optional<Reach> lowest_;
    std::optional<Reach> highest_;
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

// The double halfway between two in the order of their bit patterns: halving
// this way crosses any number of decades in 64 steps.
double bitMidpoint(double a, double b)
{
    const auto key = [](double x) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    };
    const std::uint64_t ka = key(a);
    const std::uint64_t kb = key(b);
    const std::uint64_t middle = std::min(ka, kb) + (std::max(ka, kb) - std::min(ka, kb)) / 2;
    return std::bit_cast<double>((middle >> 63) != 0 ? middle & ~(std::uint64_t{1} << 63) : ~middle);
}

bool opposite(long double a, long double b)
{
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

class Solver {
public:
    Solver(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal, const FieldInfo& field,
           std::size_t quantity)
        : goal_(goal),
          from_(std::min(goal.from, goal.to)),
          to_(std::max(goal.from, goal.to)),
          quantity_(quantity),
          report_(calculator.quantities[quantity], goal.target, field, goal.wording),
          probe_(calculator, inputs, field.name, quantity, report_.quantityName(), goal.target, from_, to_)
    {
    }

    SolveResult run()
    {
        const std::vector<double> scan = scanPoints(from_, to_, goal_.points);
        std::vector<bool> calculates(scan.size());
        ScanFaults& faults = result_.faults;
        faults.scanned = static_cast<int>(scan.size());
        for (std::size_t i = 0; i < scan.size(); ++i) {
            const Sample& sample = probe_.sample(scan[i]);
            calculates[i] = sample.offset.has_value();
            if (calculates[i])
                continue;
            if (faults.count++ == 0)
                faults.first = sample.fault;
            if (i > 0 && !calculates[i - 1])
                faults.runs.back().second = scan[i];
            else
                faults.runs.emplace_back(scan[i], scan[i]);
        }
        // Beside each value that stops, the values up to it may still hold a crossing.
        for (std::size_t i = 0; i < scan.size(); ++i) {
            if (calculates[i])
                continue;
            if (i > 0 && calculates[i - 1])
                towardsFault(scan[i - 1], scan[i]);
            if (i + 1 < scan.size() && calculates[i + 1])
                towardsFault(scan[i + 1], scan[i]);
        }

        // The values calculated so far, in order, in runs that no stop interrupts.
        const std::map<double, Sample> samples = probe_.samples();
        std::vector<Point> stretch;
        std::optional<Point> beforeStop;  // the last value that calculated before a stop
        std::string stop;                 // the message of the first value that stopped after it
        for (const auto& [at, sample] : samples) {
            if (at < from_ || at > to_)
                continue;
            if (!sample.offset) {
                if (!stretch.empty()) {
                    examine(stretch);
                    beforeStop = stretch.back();
                    stretch.clear();
                    stop = sample.fault;
                }
                continue;
            }
            const Point point{at, *sample.offset};
            if (stretch.empty() && beforeStop && opposite(beforeStop->offset, point.offset))
                result_.jumps.push_back(report_.jumpAtFault(beforeStop->at, point.at, stop));
            stretch.push_back(point);
        }
        examine(stretch);

        // A turn's search may meet a root that a change of sign between values of the scan gave.
        const auto valueOf = [](const Solution& s) { return Stored(fieldValue(s.text)).value(); };
        std::sort(result_.solutions.begin(), result_.solutions.end(),
                  [&](const Solution& a, const Solution& b) { return valueOf(a) < valueOf(b); });
        result_.solutions.erase(std::unique(result_.solutions.begin(), result_.solutions.end(),
                                            [](const Solution& a, const Solution& b) { return a.text == b.text; }),
                                result_.solutions.end());
        result_.lowest = probe_.lowest();
        result_.highest = probe_.highest();
        if (result_.solutions.empty())
            result_.noSolution =
                report_.noSolution(from_, to_, result_.lowest, result_.highest, result_.faults, result_.jumps);
        return std::move(result_);
    }

private:
    // Halves the way from `calculates` towards `stops` while the value halfway
    // calculates, and bisects where it stops, down to the last value that
    // calculates next to one that does not.
    void towardsFault(double calculates, double stops)
    {
        for (int step = 0; step < 2 * mostHalvings; ++step) {
            const double middle =
                step < mostHalvings ? std::midpoint(calculates, stops) : bitMidpoint(calculates, stops);
            if (middle == calculates || middle == stops)
                return;
            (probe_.offset(middle) ? calculates : stops) = middle;
        }
    }

    // A stretch of values that all calculated, in order: every crossing, every
    // value at the target and every turn towards it.
    void examine(const std::vector<Point>& stretch)
    {
        for (std::size_t j = 0; j < stretch.size(); ++j) {
            const Point& point = stretch[j];
            const Point* before = j > 0 ? &stretch[j - 1] : nullptr;
            if (point.offset == 0 && !(before && before->offset == 0))
                exact(point, before);
            else if (before && opposite(before->offset, point.offset))
                crossing(*before, point);
        }
        for (std::size_t j = 1; j + 1 < stretch.size(); ++j) {
            const Point& a = stretch[j - 1];
            const Point& b = stretch[j];
            const Point& c = stretch[j + 1];
            const long double moves = std::fabs(b.offset - a.offset) + std::fabs(c.offset - b.offset);
            if (!opposite(a.offset, b.offset) && !opposite(b.offset, c.offset) && b.offset != 0 &&
                std::fabs(b.offset) <= std::fabs(a.offset) && std::fabs(b.offset) <= std::fabs(c.offset) &&
                std::fabs(b.offset) < std::max(std::fabs(a.offset), std::fabs(c.offset)) &&
                std::fabs(b.offset) <= moves)
                turn(a, c, b.offset);
        }
        // A turn between an end and its neighbour shows only as the end being nearer.
        if (stretch.size() >= 2) {
            endTurn(stretch[0], stretch[1]);
            endTurn(stretch[stretch.size() - 1], stretch[stretch.size() - 2]);
        }
    }

    void endTurn(const Point& end, const Point& next)
    {
        if (end.offset != 0 && !opposite(end.offset, next.offset) && std::fabs(end.offset) < std::fabs(next.offset) &&
            std::fabs(end.offset) <= std::fabs(next.offset - end.offset))
            turn(end.at < next.at ? end : next, end.at < next.at ? next : end, end.offset);
    }

    // Where the quantity turns towards the target between `a` and `c` (on the
    // side `side` has): if the turn passes the target, one root on each side of it.
    void turn(const Point& a, const Point& c, long double side)
    {
        const long double sign = side < 0 ? -1 : 1;
        const auto towards = [&](double at) {
            const std::optional<long double> offset = probe_.offset(at);
            return offset ? static_cast<double>(sign * *offset) : std::numeric_limits<double>::max();
        };
        std::uintmax_t steps = mostTurnSteps;
        const double at =
            boost::math::tools::brent_find_minima(towards, a.at, c.at, std::numeric_limits<double>::digits, steps)
                .first;
        const std::optional<long double> offset = probe_.offset(at);
        if (!offset || opposite(*offset, -side))
            return;
        const Point middle{at, *offset};
        if (middle.offset == 0) {
            exact(middle, nullptr);
            return;
        }
        crossing(a, middle);
        crossing(middle, c);
    }

    // A value that gives the target itself.
    void exact(const Point& point, const Point* before)
    {
        const long double slope =
            before ? (point.offset - before->offset) / (point.at - static_cast<long double>(before->at)) : 0;
        solved(point.at, 0, 0, slope);
    }

    void crossing(const Point& a, const Point& b)
    {
        // toms748 interpolates with products of the offsets, which overflow for
        // quantities near the largest doubles: it works on offsets scaled to about 1.
        const long double scale = std::max(std::fabs(a.offset), std::fabs(b.offset));
        const auto offset = [this, scale](double at) {
            const std::optional<long double> value = probe_.offset(at);
            if (!value)
                throw StopInside{};
            return static_cast<double>(*value / scale);
        };
        const auto neighbours = [](double low, double high) { return std::nextafter(low, high) >= high; };
        std::uintmax_t steps = mostRefinementSteps;
        std::pair<double, double> bracket;
        try {
            bracket = boost::math::tools::toms748_solve(offset, a.at, b.at, static_cast<double>(a.offset / scale),
                                                        static_cast<double>(b.offset / scale), neighbours, steps);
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
    double from_;
    double to_;
    std::size_t quantity_;
    SolveReport report_;
    Probe probe_;
    SolveResult result_;
};

}  // namespace

SolveResult solve(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal)
{
    std::size_t quantity = 0;
    while (quantity < calculator.quantities.size() && calculator.quantities[quantity].name != goal.quantity)
        ++quantity;
    if (quantity == calculator.quantities.size())
        throw Error(ErrorKind::SolveCannotStart,
                    "calculator '" + std::string(calculator.name) + "' reports no quantity '" + goal.quantity + "'");
    if (const ChoiceInfo* group = calculator.choice(goal.field))
        throw Error(
            ErrorKind::SolveCannotStart,
            std::string(group->readable()) + " is a radio group: it keeps its item while a number field is varied");
    const FieldInfo* field = calculator.field(goal.field);
    if (!field)
        throw Error(ErrorKind::SolveCannotStart,
                    "calculator '" + std::string(calculator.name) + "' has no edit box '" + goal.field + "'");
    if (!std::isfinite(goal.from) || !std::isfinite(goal.to) || goal.from == goal.to)
        throw Error(ErrorKind::SolveCannotStart,
                    "the range of " + std::string(field->readable()) + " needs two different numbers");
    if (!std::isfinite(goal.target))
        throw Error(ErrorKind::SolveCannotStart, "the target of " + goal.quantity + " is not a finite number");
    if (goal.points < 2)
        throw Error(ErrorKind::SolveCannotStart, "a scan needs at least 2 points");
    return Solver(calculator, inputs, goal, *field, quantity).run();
}

std::string textToType(const Calculator& calculator, const Inputs& inputs, const SolveGoal& goal,
                       const SolveResult& result, std::size_t index)
{
    const auto valueOf = [&](std::size_t i) { return Stored(fieldValue(result.solutions.at(i).text)).value(); };
    const double at = valueOf(index);
    long double room = std::numeric_limits<long double>::infinity();
    if (index > 0)
        room = std::min(room, (at - static_cast<long double>(valueOf(index - 1))) / 2);
    if (index + 1 < result.solutions.size())
        room = std::min(room, (valueOf(index + 1) - static_cast<long double>(at)) / 2);
    const QuantityInfo* quantity = calculator.quantity(goal.quantity);
    const auto position = static_cast<std::size_t>(quantity - calculator.quantities.data());
    RowRecorder recorder(calculator);
    Inputs in = inputs;
    for (int digits = 1; digits < std::numeric_limits<double>::max_digits10; ++digits) {
        const std::optional<double> candidate = rounded(at, digits);
        if (candidate == at)
            break;
        if (!candidate || std::fabs(*candidate - static_cast<long double>(at)) >= room)
            continue;
        const std::string text = shortestFieldText(*candidate);
        in.setText(goal.field, text);
        const CalculationRow& row = recorder.run(in);
        if (!row.faulted() && row.quantities[position] &&
            std::fabs(*row.quantities[position] - goal.target) <= typedTolerance * std::fabs(goal.target))
            return text;
    }
    return result.solutions[index].text;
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
