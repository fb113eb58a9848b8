#include "cli/solving.h"

#include <ostream>
#include <tuple>

#include "cli/fault_text.h"
#include "cli/interruption.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/readable_number.h"
#include "core/number/shortest_field_text.h"
#include "core/solve/solve.h"
#include "output/csv_writer.h"
#include "output/terminal_text.h"

namespace voltaro {
namespace {

// The calculation with the varied field at `at`, the start of its range: what
// a row reads, and whether another box's text refuses it whatever the field takes.
CalculationRow rangeStart(const Calculator& calc, Inputs in, std::string_view field, double at)
{
    in.setText(field, shortestFieldText(at));
    return RowRecorder(calc).run(in);
}

// The row of a combination without a solution: the other inputs as `read`
// holds them (a list box as its text), and why. Where it stopped before
// reading them all, the rest as their texts give them.
CalculationRow unsolved(const Calculator& calc, const Inputs& in, std::string_view field, const CalculationRow& read,
                        std::string why)
{
    CalculationRow row = RowRecorder(calc).failed(std::move(why));
    for (std::size_t i = 0; i < calc.fields.size(); ++i) {
        if (calc.fields[i].name == field)
            continue;
        row.textInputs[i] = read.textInputs[i];
        row.inputs[i] = read.inputs[i];
        if (row.inputs[i] || !row.textInputs[i].empty() || !read.faulted())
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

// "separation = 6.31881 cm gives spark_voltage 50000 V": the lines below give every digit.
std::string heading(const FieldInfo& field, const QuantityInfo& quantity, const Solution& solution)
{
    const auto withUnit = [](std::string line, std::string_view unit) {
        if (!unit.empty()) {
            line += ' ';
            line += unit;
        }
        return line;
    };
    // Appended piece by piece: GCC 12 wrongly warns about `a + "=" + b` at -O3.
    std::string line(field.readable());
    line += " = ";
    line += withUnit(readableNumber(Stored(fieldValue(solution.text)).value()), field.unit);
    line += " gives ";
    line += quantity.name;
    line += ' ';
    line += withUnit(readableNumber(static_cast<double>(solution.reached)), quantity.unit);
    return line;
}

// The texts of the swept fields in this row, by their readable names, before
// its messages: "ball_radius=2: "; nothing when no field is swept.
std::string rowNamed(const Calculator& calc, const Sweep& sweep, const Inputs& in)
{
    std::string named;
    for (const SweptField& swept : sweep.fields()) {
        if (!named.empty())
            named += ' ';
        if (const FieldInfo* box = calc.field(swept.name)) {
            named += box->readable();
            named += '=';
            named += in.text(box->name);
        } else {
            const ChoiceInfo& group = *calc.choice(swept.name);
            named += group.readable();
            named += '=';
            named += std::to_string(in.choice(group.name));
        }
    }
    return named.empty() ? named : named + ": ";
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

    writer.solving(static_cast<std::size_t>(&field - calc.fields.data()));
    bool unsolvedRow = false;
    const Calculating calculating;
    try {
        sweep.eachInputs([&](const Inputs& in) {
            const std::string named = rowNamed(calc, sweep, in);
            const CalculationRow start = rangeStart(calc, in, field.name, goal.from);
            // A text of another field that is not a number: the row is that refusal.
            if (!start.refusedField.empty() && start.refusedField != field.name) {
                const OutputWrite writing;
                unsolvedRow = true;
                writer.write(unsolved(calc, in, field.name, start, start.fault));
                out.flush();
                err << terminalText(faultText(calc, start.fault, start.refusedField, named)) << '\n';
                return out.good() && !interrupted();
            }
            const SolveResult result = solve(calc, in, goal);
            const OutputWrite writing;
            for (const Solution& solution : result.solutions) {
                writer.heading(heading(field, quantity, solution));
                writer.write(solution.row);
            }
            if (result.solutions.empty()) {
                unsolvedRow = true;
                const std::string why = "No solution: " + result.noSolution;
                writer.write(unsolved(calc, in, field.name, start, why));
                out.flush();
                err << terminalText(named + messageBoxText(why)) << '\n';
            } else {
                out.flush();
                for (const std::string& jump : result.jumps)
                    err << terminalText(named + messageBoxText("Note: " + jump)) << '\n';
            }
            return out.good() && !interrupted();
        });
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::SolveCannotStart)
            throw;
        throw UsageError(error.what());
    }
    return !unsolvedRow;
}

}  // namespace voltaro
