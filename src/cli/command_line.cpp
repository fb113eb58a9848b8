#include "cli/command_line.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "core/calculator.h"
#include "core/errors.h"

namespace voltaro {
namespace {

constexpr int exitFault = 1;
constexpr int exitUsage = 2;

class StreamSink : public LineSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void AddLine(std::string_view text) override
    {
        for (const std::string& line : splitLines(text))
            out_ << line << '\n';
    }

private:
    std::ostream& out_;
};

// `text` and blanks up to `width` characters, for the columns of --help.
std::string padded(std::string_view text, std::size_t width)
{
    std::string column(text);
    column.resize(std::max(width, text.size() + 1), ' ');
    return column;
}

void listCalculators(std::ostream& out)
{
    out << "usage: voltaro-calc CALC [NAME=TEXT]...\n"
           "       voltaro-calc CALC --help\n\n"
           "Runs a calculator with the default texts of its window; NAME=TEXT sets one edit box,\n"
           "or one radio group to its item index. Prints the lines the calculator appends.\n\n"
           "calculators:\n";
    for (const Calculator* calc : calculators())
        out << "  " << padded(calc->name, 14) << calc->summary << '\n';
}

void listFields(const Calculator& calc, std::ostream& out)
{
    out << "usage: voltaro-calc " << calc.name << " [NAME=TEXT]...\n\n" << calc.summary << "\n\nedit boxes:\n";
    for (const FieldInfo& f : calc.fields)
        out << "  " << padded(f.name, 12) << f.label << " (default \"" << f.defaultText
            << "\")\n";
    if (calc.choices.empty())
        return;
    out << "\nradio groups (item index):\n";
    for (const ChoiceInfo& c : calc.choices) {
        out << "  " << padded(c.name, 12) << c.caption << ":";
        for (std::size_t i = 0; i < c.items.size(); ++i)
            out << ' ' << i << " = " << c.items[i] << (i + 1 < c.items.size() ? "," : "");
        out << " (default " << c.defaultIndex << ")\n";
    }
}

int usageError(std::ostream& err, const std::string& problem)
{
    err << "voltaro-calc: " << problem << "\nTry 'voltaro-calc --help'.\n";
    return exitUsage;
}

// Applies one NAME=TEXT argument; returns the problem, or an empty text.
std::string assign(const Calculator& calc, std::string_view arg, Inputs& in)
{
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos)
        return "expected NAME=TEXT, got '" + std::string(arg) + "'";
    const std::string_view name = arg.substr(0, eq);
    const std::string_view text = arg.substr(eq + 1);
    if (calc.field(name)) {
        in.setText(name, std::string(text));
        return {};
    }
    if (const ChoiceInfo* group = calc.choice(name)) {
        for (std::size_t i = 0; i < group->items.size(); ++i)
            if (text == std::to_string(i)) {
                in.setChoice(name, static_cast<int>(i));
                return {};
            }
        return std::string(name) + " takes an item index from 0 to " + std::to_string(group->items.size() - 1);
    }
    return "calculator '" + std::string(calc.name) + "' has no field '" + std::string(name) + "'";
}

}  // namespace

int runCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return usageError(err, "no calculator named");
    if (args[0] == "--help") {
        listCalculators(out);
        return 0;
    }
    const Calculator* calc = findCalculator(args[0]);
    if (!calc)
        return usageError(err, "unknown calculator '" + std::string(args[0]) + "'");

    Inputs in = calc->defaults();
    for (const std::string_view arg : args.subspan(1)) {
        if (arg == "--help") {
            listFields(*calc, out);
            return 0;
        }
        if (const std::string problem = assign(*calc, arg, in); !problem.empty())
            return usageError(err, problem);
    }

    StreamSink sink(out);
    try {
        calc->run(in, sink);
    } catch (const Error& error) {
        out.flush();
        err << messageBoxText(error.message()) << '\n';
        return exitFault;
    }
    return 0;
}

}  // namespace voltaro
