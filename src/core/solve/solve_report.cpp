#include "core/solve/solve_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace voltaro {
namespace {

std::string withUnit(std::string number, std::string_view unit)
{
    return unit.empty() ? number : number + " " + std::string(unit);
}

std::string figures(long double value, int precision)
{
    std::array<char, 64> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value),
                                       std::chars_format::general, precision)
                             .ptr};
}

// "2.9–46.1 kV": both ends with the decimals that give the larger three
// figures, volts of a thousand and more in kilovolts; "from -5 to 3" when an
// end is negative, where a dash would read as a minus.
std::string span(long double low, long double high, std::string_view unit)
{
    long double largest = std::max(std::fabs(low), std::fabs(high));
    if (unit == "V" && largest >= 1000) {
        low /= 1000;
        high /= 1000;
        largest /= 1000;
        unit = "kV";
    }
    std::string lowText;
    std::string highText;
    if (largest >= 1e-3L && largest < 1e15L) {
        const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(largest))), 0, 5);
        std::array<char, 64> text;
        lowText.assign(text.data(), std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(low),
                                                  std::chars_format::fixed, decimals)
                                        .ptr);
        highText.assign(text.data(), std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(high),
                                                   std::chars_format::fixed, decimals)
                                         .ptr);
    } else {
        lowText = figures(low, 3);
        highText = figures(high, 3);
    }
    if (low < 0 || high < 0)
        return withUnit("from " + lowText + " to " + highText, unit);
    return withUnit(lowText + "–" + highText, unit);
}

}  // namespace

SolveReport::SolveReport(const QuantityInfo& quantity, long double target, const FieldInfo& field)
    : quantity_(quantity), target_(target), field_(field)
{
}

std::string SolveReport::fieldValue(double value) const
{
    return withUnit(figures(value, 4), field_.unit);
}

std::string SolveReport::fieldSpan(double from, double to) const
{
    if (from < 0 || to < 0)
        return "from " + figures(from, 4) + " to " + fieldValue(to);
    return withUnit(figures(from, 4) + "–" + figures(to, 4), field_.unit);
}

std::string SolveReport::jumpAtFault(double from, double to, std::string_view fault) const
{
    return std::string(quantity_.name) + " jumps across " + withUnit(figures(target_, 6), quantity_.unit) +
           " where the calculation stops (" + std::string(fault) + "), between " + std::string(field_.readable()) +
           " " + figures(from, 4) + " and " + fieldValue(to);
}

std::string SolveReport::jumpAt(double at) const
{
    return std::string(quantity_.name) + " jumps across " + withUnit(figures(target_, 6), quantity_.unit) +
           " without taking it at " + std::string(field_.readable()) + " " + fieldValue(at);
}

std::string SolveReport::noSolution(double from, double to, const std::optional<Reach>& lowest,
                                    const std::optional<Reach>& highest, std::string_view firstFault,
                                    const std::vector<std::string>& jumps) const
{
    const std::string range = " for " + std::string(field_.readable()) + " " + fieldSpan(from, to);
    if (!lowest || !highest)
        return "every calculation" + range + " stops: " + std::string(firstFault);
    const bool passesTarget = lowest->value <= target_ && target_ <= highest->value;
    std::string text = std::string(quantity_.name) + (passesTarget ? " takes " : " only reaches ") +
                       span(lowest->value, highest->value, quantity_.unit) + range + " (lowest at " +
                       fieldValue(lowest->at) + ", highest at " + fieldValue(highest->at) + ")";
    if (passesTarget && jumps.empty())
        text += ", but crosses " + withUnit(figures(target_, 6), quantity_.unit) +
                " nowhere between two points of the scan";
    for (const std::string& jump : jumps)
        text += "; " + jump;
    return text;
}

}  // namespace voltaro
