/*
 * Turns the outcome of a solve into sentences. The quantity, target, field and wording are fixed
 * at construction, and the methods put numbers found by the solve into phrases around them.
 * noSolution() makes the longest text: it joins the range asked, the values reached, the stretches
 * that stop and the jump sentences handed to it. Numbers pass through figures() and get their unit
 * from withUnit(), so rounding and spacing stay alike from one sentence to the next.
 */
#include "core/solve/solve_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number/readable_number.h"
#include "core/spoken_name.h"

namespace voltaro {
namespace {

// Without a unit the number stands alone, with no trailing space.
std::string withUnit(std::string number, std::string_view unit)
{
    return unit.empty() ? number : number + " " + std::string(unit);
}

std::string figures(long double value, int digits = 6)
{
    return readableNumber(static_cast<double>(value), digits);
}

// `text` with the zeros readableNumber drops put back up to `digits`
// significant digits, so that its precision shows: "456.258000000".
std::string withZeros(std::string text, int digits)
{
    // With no exponent find() gives npos, and the minimum turns that into the whole length, so the
    // last substr() below yields an empty tail.
    const std::size_t exponent = std::min(text.find('e'), text.size());
    const std::string_view mantissa(text.data(), exponent);
    // A sign, leading zeros and the point are not significant: in "-0.0012" counting starts at the
    // 1. A text of zeros alone has no such digit and is returned unchanged.
    const std::size_t first = mantissa.find_first_not_of("-0.");
    if (first == std::string_view::npos)
        return text;
    const auto shown = static_cast<int>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                                      mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
    if (shown >= digits)
        return text;
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) of a string inserted at its front.
    std::string zeros = mantissa.find('.') == std::string_view::npos ? "." : "";
    // The zeros go between mantissa and exponent, after a point if the mantissa had none: "3e8" at
    // 4 digits becomes "3.000e8".
    zeros.append(static_cast<std::size_t>(digits - shown), '0');
    return text.substr(0, exponent) + zeros + text.substr(exponent);
}

// The value `text` reads as.
long double readBack(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

}  // namespace

// Quantity and field are kept as references, so both must outlive the report.
SolveReport::SolveReport(const QuantityInfo& quantity, long double target, const FieldInfo& field, SolveWording wording)
    : quantity_(quantity), target_(target), field_(field), wording_(wording)
{
}

std::string SolveReport::quantityName() const
{
    return wording_ == SolveWording::Labels ? spokenPhrase(quantity_.name) : std::string(quantity_.name);
}

std::string SolveReport::fieldName() const
{
    return wording_ == SolveWording::Labels ? labelPhrase(field_.label) : std::string(field_.readable());
}

std::string SolveReport::fieldValue(double value) const
{
    return withUnit(figures(value), field_.unit);
}

// The unit is said once, after the second number, in both forms: "0.1–20 cm" or "from -5 to 3 cm".
std::string SolveReport::fieldSpan(double from, double to) const
{
    if (from < 0 || to < 0)
        return "from " + figures(from) + " to " + fieldValue(to);
    return withUnit(figures(from) + "–" + figures(to), field_.unit);
}

std::string SolveReport::jumpAtFault(double from, double to, std::string_view fault) const
{
    return quantityName() + " jumps across " + withUnit(figures(target_), quantity_.unit) +
           " where the calculation stops (" + std::string(fault) + "), between " + fieldName() + " " + figures(from) +
           " and " + fieldValue(to);
}

std::string SolveReport::jumpAt(double at) const
{
    return quantityName() + " jumps across " + withUnit(figures(target_), quantity_.unit) + " without taking it at " +
           fieldName() + " " + fieldValue(at);
}

// "2.93347–56.9221 kV": volts of a thousand and more in kilovolts; each end
// with more digits where six would read as the target or beyond it; "from -5
// to 3" when an end is negative, where a dash would read as a minus.
std::string SolveReport::reached(long double low, long double high) const
{
    std::string_view unit = quantity_.unit;
    long double target = target_;
    // The larger magnitude decides for both ends, so 500 to 2000 V reads "0.5–2 kV". The target is
    // scaled along with them, because the comparisons below need all three on one scale.
    if (unit == "V" && std::max(std::fabs(low), std::fabs(high)) >= 1000) {
        low /= 1000;
        high /= 1000;
        target /= 1000;
        unit = "kV";
    }
    // An end the target lies beyond reads beyond it: the target at as many digits reads differently.
    const auto end = [target](long double value, bool isLow) {
        // Extra digits matter just for an end that the target lies beyond. With a high end of
        // 456.258 and a target of 456.2580001, both read "456.258" until 10 digits tell them
        // apart, and the end is then written "456.2580000". The texts are compared as read back,
        // since rounding may even make them equal. The count stops at 17 digits, enough to tell
        // any two doubles apart.
        const bool outside = isLow ? target < value : target > value;
        int digits = 6;
        while (outside && digits < 17 &&
               (isLow ? readBack(figures(target, digits)) >= readBack(figures(value, digits))
                      : readBack(figures(target, digits)) <= readBack(figures(value, digits))))
            ++digits;
        // Zeros are put back only when digits were added; an ordinary end keeps the short form.
        return digits == 6 ? figures(value) : withZeros(figures(value, digits), digits);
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
    const std::string range = " for " + fieldName() + " " + fieldSpan(from, to);
    // Without a lowest or a highest value nothing was calculated, so the first fault's message is
    // the whole explanation.
    if (!lowest || !highest)
        return "every calculation" + range + " stops: " + faults.first;
    // Both bounds count as passed: a target equal to the lowest or highest value reads "takes",
    // not "only reaches".
    const bool passesTarget = lowest->value <= target_ && target_ <= highest->value;
    std::string text = quantityName() + (passesTarget ? " takes " : " only reaches ") +
                       reached(lowest->value, highest->value) + range + " (lowest at " + fieldValue(lowest->at) +
                       ", highest at " + fieldValue(highest->at) + ")";
    // The target lies within the values taken, yet there is neither a solution nor a jump to point
    // to. Without this clause the sentence would seem to contradict itself.
    if (passesTarget && jumps.empty())
        text += ", but crosses " + withUnit(figures(target_), quantity_.unit) +
                " nowhere between two values it was calculated at";
    if (faults.count > 0) {
        text += "; " + std::to_string(faults.count) + " of the " + std::to_string(faults.scanned) +
                " values scanned stop (" + faults.first + "): ";
        // A long list of stretches is cut: with five runs, three are spelled out and " and 2 more
        // stretches" follows.
        constexpr std::size_t mostRunsSaid = 3;
        for (std::size_t i = 0; i < std::min(faults.runs.size(), mostRunsSaid); ++i) {
            const auto [first, last] = faults.runs[i];
            text += i == 0 ? "" : ", ";
            // A run whose ends are equal is a single scanned value and is said as "at", not as a
            // span.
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
