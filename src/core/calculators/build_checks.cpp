/*
 * Words sizes in centimetres and turns a size that is not positive into a problem text, which
 * callers either collect with note or send to a LineSink as a warning.
 */
#include "core/calculators/build_checks.h"

#include "core/number/fixed_text.h"
#include "core/number/readable_number.h"

namespace voltaro {

std::string cmText(Extended cm)
{
    return fixedText(cm, 0, 2) + " cm";
}

std::string sizeText(double width, double length)
{
    return fixedText(width, 0, 2) + " x " + cmText(length);
}

std::string readableCm(double cm)
{
    return readableNumber(cm) + " cm";
}

std::string readableSize(double width, double length)
{
    return readableNumber(width) + " x " + readableCm(length);
}

BuildProblem notPositive(std::string_view what, double cm)
{
    // Asking for more than 0, and not for 0 or less, makes a NaN fall through to the problem as
    // well, since every comparison with it is false.
    if (cm > 0)
        return std::nullopt;
    return "the " + std::string(what) + " is " + readableCm(cm) + ", and every size must be more than 0";
}

bool note(BuildProblems& problems, const BuildProblem& problem)
{
    if (problem)
        problems.push_back(*problem);
    return problem.has_value();
}

void warnOf(LineSink& out, const BuildProblem& problem)
{
    if (problem)
        out.addWarning(*problem);
}

void warnOf(LineSink& out, const BuildProblems& problems)
{
    for (const std::string& problem : problems)
        out.addWarning(problem);
}

}  // namespace voltaro
