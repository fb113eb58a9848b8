#include "cli/command_line.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/calculator.h"
#include "core/calculators/van_de_graaff.h"
#include "core/design/design_file.h"
#include "core/drawing/cutting_template.h"
#include "core/drawing/svg_writer.h"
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

// Only the Van de Graaff window has a File menu.
bool hasDesignFile(const Calculator& calc)
{
    return &calc == &vanDeGraaff;
}

void listCalculators(std::ostream& out)
{
    out << "usage: voltaro-calc CALC [NAME=TEXT]...\n"
           "       voltaro-calc vdg --load FILE [RGvoltage=N]\n"
           "       voltaro-calc vdg --save FILE [NAME=TEXT]...\n"
           "       voltaro-calc leyden|disks|plate --template FILE.svg [NAME=TEXT]...\n"
           "       voltaro-calc CALC --help\n\n"
           "Runs a calculator with the default texts of its window; NAME=TEXT sets one edit box,\n"
           "or one radio group to its item index. Prints the lines the calculator appends.\n"
           "--load and --save read and write a Van de Graaff design file as File > Load and\n"
           "File > Save do; see 'voltaro-calc vdg --help'. --template writes the cutting\n"
           "template of the calculation as an SVG file in millimetres instead of printing lines.\n\n"
           "calculators:\n";
    for (const Calculator* calc : calculators())
        out << "  " << padded(calc->name, 14) << calc->summary << '\n';
}

void listFields(const Calculator& calc, std::ostream& out)
{
    out << "usage: voltaro-calc " << calc.name << " [NAME=TEXT]...\n";
    if (hasDesignFile(calc)) {
        out << "       voltaro-calc " << calc.name << " --load FILE";
        for (const ChoiceInfo& c : calc.choices)
            out << " [" << c.name << "=N]";
        out << "\n       voltaro-calc " << calc.name << " --save FILE [NAME=TEXT]...\n\n"
            << "  --load FILE  sets the six edit boxes to the lines of a design file, then calculates\n"
            << "  --save FILE  writes the six edit boxes to a design file and prints where, instead of\n"
            << "               calculating\n";
    }
    if (hasCuttingTemplate(calc)) {
        out << "       voltaro-calc " << calc.name << " --template FILE.svg [NAME=TEXT]...\n\n"
            << "  --template FILE.svg  writes the cutting template of the calculation, at true scale\n"
            << "                       in millimetres, instead of printing its lines\n";
    }
    out << "\n" << calc.summary << "\n\nedit boxes:\n";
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

// What the arguments after the calculator's name ask for.
struct Request {
    enum class Design { none, load, save };

    Inputs in;
    Design design = Design::none;
    std::filesystem::path designFile;
    std::optional<std::filesystem::path> templateFile;
    bool help = false;
};

// Fills `request` from the arguments; returns the problem, or an empty text.
std::string parse(const Calculator& calc, std::span<const std::string_view> args, Request& request)
{
    bool fieldGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            request.help = true;
            return {};
        }
        if (arg == "--load" || arg == "--save") {
            if (!hasDesignFile(calc))
                return "calculator '" + std::string(calc.name) + "' has no design file";
            if (request.design != Request::Design::none)
                return "give one --load or --save";
            if (i + 1 == args.size())
                return std::string(arg) + " needs a FILE";
            request.design = arg == "--load" ? Request::Design::load : Request::Design::save;
            request.designFile = std::string(args[++i]);
            continue;
        }
        if (arg == "--template") {
            if (!hasCuttingTemplate(calc))
                return "calculator '" + std::string(calc.name) + "' draws no cutting template";
            if (request.templateFile)
                return "give one --template";
            if (i + 1 == args.size())
                return "--template needs a FILE";
            request.templateFile = std::string(args[++i]);
            continue;
        }
        if (const std::string problem = assign(calc, arg, request.in); !problem.empty())
            return problem;
        if (calc.field(arg.substr(0, arg.find('='))))
            fieldGiven = true;
    }
    if (request.design == Request::Design::load && fieldGiven)
        return "--load takes the edit boxes from FILE; only a radio group may be given besides";
    return {};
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

    Request request;
    request.in = calc->defaults();
    if (const std::string problem = parse(*calc, args.subspan(1), request); !problem.empty())
        return usageError(err, problem);
    if (request.help) {
        listFields(*calc, out);
        return 0;
    }

    StreamSink sink(out);
    try {
        if (request.design == Request::Design::save) {
            writeDesign(request.designFile, designTexts(request.in));
            out << designSavedLine(request.designFile) << '\n';
            return 0;
        }
        if (request.templateFile) {
            saveSvg(*request.templateFile, cuttingTemplate(*calc, request.in));
            return 0;
        }
        if (request.design == Request::Design::load)
            setDesignTexts(request.in, readDesign(request.designFile));
        calc->run(request.in, sink);
    } catch (const Error& error) {
        out.flush();
        err << messageBoxText(error.message()) << '\n';
        return exitFault;
    }
    return 0;
}

}  // namespace voltaro
