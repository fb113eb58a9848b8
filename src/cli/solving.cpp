#include "cli/solving.h"

#include <ostream>
#include <tuple>

#include "cli/interruption.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/solve/solve.h"
#include "core/solve/solve_error.h"
#include "output/csv_writer.h"
#include "output/terminal_text.h"

namespace voltaro {
namespace {

// The row of a combination without a solution: the other inputs as read, and why.
CalculationRow unsolved(const Calculator& calc, const Inputs& in, std::string_view field, std::string why)
{
    CalculationRow row = RowRecorder(calc).failed(std::move(why));
    for (std::size_t i = 0; i < calc.fields.size(); ++i) {
        if (calc.fields[i].name == field)
            continue;
        try {
            row.inputs[i] = Stored(fieldValue(in.text(calc.fields[i].name))).value();
        } catch (const Error&) {
            // a refused text leaves its cell empty, as a calculation stopped there would
        }
    }
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        row.inputs[calc.fields.size() + i] = in.choice(calc.choices[i].name);
    return row;
}

std::string heading(const FieldInfo& field, const QuantityInfo& quantity, const Solution& solution)
{
    // Appended piece by piece: GCC 12 wrongly warns about `a + "=" + b` at -O3.
    std::string line(field.readable());
    line += '=';
    line += solution.text;
    line += " gives ";
    line += quantity.name;
    line += ' ';
    appendShortest(line, solution.reached);
    if (!quantity.unit.empty()) {
        line += ' ';
        line += quantity.unit;
    }
    return line;
}

}  // namespace

bool solveEach(const Calculator& calc, const SolveArguments& arguments, const Sweep& sweep, RowWriter& writer,
               std::ostream& out, std::ostream& err)
{
    const FieldInfo& field = *calc.field(arguments.field);
    const QuantityInfo& quantity = *calc.quantity(arguments.quantity);
    SolveGoal goal{arguments.quantity, arguments.target, arguments.field, 0, 0};
    if (arguments.range) {
        std::tie(goal.from, goal.to) = *arguments.range;
    } else {
        std::string text;
        sweep.eachInputs([&](const Inputs& in) {
            text = in.text(field.name);
            return false;
        });
        try {
            std::tie(goal.from, goal.to) = defaultSolveRange(Stored(fieldValue(text)).value());
        } catch (const Error& error) {
            throw UsageError("--vary " + std::string(field.readable()) +
                             ": give a range LO:HI, since its text gives none (" + error.message() + ")");
        }
    }

    bool unsolvedRow = false;
    try {
        sweep.eachInputs([&](const Inputs& in) {
            const SolveResult result = solve(calc, in, goal);
            for (const Solution& solution : result.solutions) {
                writer.heading(heading(field, quantity, solution));
                writer.write(solution.row);
            }
            if (result.solutions.empty()) {
                unsolvedRow = true;
                const std::string why = "No solution: " + result.noSolution;
                writer.write(unsolved(calc, in, field.name, why));
                out.flush();
                err << terminalText(messageBoxText(why)) << '\n';
            } else {
                out.flush();
                for (const std::string& jump : result.jumps)
                    err << terminalText(messageBoxText("Note: " + jump)) << '\n';
            }
            return out.good() && !interrupted();
        });
    } catch (const SolveError& error) {
        throw UsageError(error.what());
    }
    return !unsolvedRow;
}

}  // namespace voltaro
