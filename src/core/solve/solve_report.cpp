#include "core/solve/solve_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number/readable_number.h"

namespace voltaro {
namespace {

std::string withUnit(std::string number, std::string_view unit)
{
    return unit.empty() ? number : number + " " + std::string(unit);
}

std::string figures(long double value, int digits = 6)
{
    return readableNumber(static_cast<double>(value), digits);
}

// The value `text` reads as.
long double readBack(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

}  // namespace

SolveReport::SolveReport(const QuantityInfo& quantity, long double target, const FieldInfo& field)
    : quantity_(quantity), target_(target), field_(field)
{
}

std::string SolveReport::fieldValue(double value) const
{
    return withUnit(figures(value), field_.unit);
}

std::string SolveReport::fieldSpan(double from, double to) const
{
    if (from < 0 || to < 0)
        return "from " + figures(from) + " to " + fieldValue(to);
    return withUnit(figures(from) + "–" + figures(to), field_.unit);
}

std::string SolveReport::jumpAtFault(double from, double to, std::string_view fault) const
{
    return std::string(quantity_.name) + " jumps across " + withUnit(figures(target_), quantity_.unit) +
           " where the calculation stops (" + std::string(fault) + "), between " + std::string(field_.readable()) +
           " " + figures(from) + " and " + fieldValue(to);
}

std::string SolveReport::jumpAt(double at) const
{
    return std::string(quantity_.name) + " jumps across " + withUnit(figures(target_), quantity_.unit) +
           " without taking it at " + std::string(field_.readable()) + " " + fieldValue(at);
}

// "2.93347–56.9221 kV": volts of a thousand and more in kilovolts; each end
// with more digits where six would read as the target or beyond it; "from -5
// to 3" when an end is negative, where a dash would read as a minus.
std::string SolveReport::reached(long double low, long double high) const
{
    std::string_view unit = quantity_.unit;
    long double target = target_;
    if (unit == "V" && std::max(std::fabs(low), std::fabs(high)) >= 1000) {
        low /= 1000;
        high /= 1000;
        target /= 1000;
        unit = "kV";
    }
    const auto end = [target](long double value, bool isLow) {
        std::string text = figures(value);
        for (int digits = 7; digits <= 17; ++digits) {
            const long double read = readBack(text);
            const bool outside = isLow ? target < value : target > value;
            if (!outside || (isLow ? target < read : target > read))
                break;
            text = figures(value, digits);
        }
        return text;
    };
    const std::string lowText = end(low, true);
    const std::string highText = end(high, false);
    if (low < 0 || high < 0)
        return withUnit("from " + lowText + " to " + highText, unit);
    return withUnit(lowText + "–" + highText, unit);
}

std::string SolveReport::noSolution(double from, double to, const std::optional<Reach>& lowest,
                                    const std::optional<Reach>& highest, const ScanFaults& faults,
                                    const std::vector<std::string>& jumps) const
{
    const std::string range = " for " + std::string(field_.readable()) + " " + fieldSpan(from, to);
    if (!lowest || !highest)
        return "every calculation" + range + " stops: " + faults.first;
    const bool passesTarget = lowest->value <= target_ && target_ <= highest->value;
    std::string text = std::string(quantity_.name) + (passesTarget ? " takes " : " only reaches ") +
                       reached(lowest->value, highest->value) + range + " (lowest at " + fieldValue(lowest->at) +
                       ", highest at " + fieldValue(highest->at) + ")";
    if (passesTarget && jumps.empty())
        text += ", but crosses " + withUnit(figures(target_), quantity_.unit) +
                " nowhere between two values it was calculated at";
    if (faults.count > 0) {
        text += "; " + std::to_string(faults.count) + " of the " + std::to_string(faults.scanned) +
                " values scanned stop (" + faults.first + "): ";
        constexpr std::size_t mostRunsSaid = 3;
        for (std::size_t i = 0; i < std::min(faults.runs.size(), mostRunsSaid); ++i) {
            const auto [first, last] = faults.runs[i];
            text += i == 0 ? "" : ", ";
            text += first == last ? "at " + fieldValue(first) : fieldSpan(first, last);
        }
        if (faults.runs.size() > mostRunsSaid)
            text += " and " + std::to_string(faults.runs.size() - mostRunsSaid) + " more stretches";
    }
    for (const std::string& jump : jumps)
        text += "; " + jump;
    return text;
}

}  // namespace voltaro
