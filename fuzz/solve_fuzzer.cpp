// The solver over arbitrary calculators, fields, quantities, ranges and
// targets: every root it reports gives the target back within the field's
// resolution, and where it finds none (and no jump), a dense scan of the same
// range finds no crossing either.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "core/calculator.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/scan_points.h"
#include "core/solve/solve.h"

namespace {

// Dense enough to show what 200 values miss, small enough for a run in well under a second.
constexpr int denseScanPoints = 2000;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

double readDouble(std::string_view& input)
{
    double value = 0;
    char bytes[sizeof value] = {};
    const std::size_t taken = std::min(input.size(), sizeof value);
    std::memcpy(bytes, input.data(), taken);
    input.remove_prefix(taken);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

// The calculator's name and a line feed pick the calculator, so that a seed
// keeps its calculator whatever calculators are added; the next two bytes pick
// the quantity and the varied field (modulo their counts); then three doubles
// as their bytes: the range's ends and the target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto nameEnd = input.find('\n');
    if (nameEnd == std::string_view::npos || input.size() < nameEnd + 3)
        return 0;
    const voltaro::Calculator* found = voltaro::findCalculator(input.substr(0, nameEnd));
    if (!found || found->fields.empty() || found->quantities.empty())
        return 0;
    const voltaro::Calculator& calc = *found;
    const auto& quantity = calc.quantities[static_cast<std::uint8_t>(input[nameEnd + 1]) % calc.quantities.size()];
    const auto& field = calc.fields[static_cast<std::uint8_t>(input[nameEnd + 2]) % calc.fields.size()];
    input.remove_prefix(nameEnd + 3);
    const double from = readDouble(input);
    const double to = readDouble(input);
    const double target = readDouble(input);

    const voltaro::Inputs in = calc.defaults();
    const voltaro::SolveGoal goal{std::string(quantity.name), target, std::string(field.name), from, to};
    voltaro::SolveResult result;
    try {
        result = voltaro::solve(calc, in, goal);
    } catch (const voltaro::Error& error) {
        check(error.kind() == voltaro::ErrorKind::SolveCannotStart, "a goal is refused as a solve's");
        check(!std::isfinite(from) || !std::isfinite(to) || from == to || !std::isfinite(target),
              "only a range or target that is no number is refused");
        return 0;
    }
    for (const voltaro::Solution& solution : result.solutions) {
        check(!solution.row.faulted(), "a root's calculation runs to its end");
        check(std::fabs(solution.reached - goal.target) <= solution.resolution,
              "a root gives the target back within the field's resolution");
    }
    check(result.solutions.empty() == !result.noSolution.empty(), "a reason exactly when there is no root");
    if (!result.solutions.empty() || !result.jumps.empty())
        return 0;

    // No root and no jump: nowhere between two values of a dense scan does the quantity cross the target.
    voltaro::RowRecorder recorder(calc);
    voltaro::Inputs varied = in;
    std::optional<long double> before;  // quantity − target at the value before, if it calculated
    const std::size_t position = static_cast<std::size_t>(&quantity - calc.quantities.data());
    for (const double at : voltaro::scanPoints(std::min(from, to), std::max(from, to), denseScanPoints)) {
        varied.setText(field.name, voltaro::shortestFieldText(at));
        const voltaro::CalculationRow& row = recorder.run(varied);
        std::optional<long double> offset;
        if (!row.faulted() && row.quantities[position])
            offset = *row.quantities[position] - goal.target;
        check(!offset || *offset != 0, "no value of a dense scan gives the target itself");
        check(!(offset && before && ((*offset < 0) != (*before < 0))),
              "no change of sign between two values of a dense scan");
        before = offset;
    }
    return 0;
}
