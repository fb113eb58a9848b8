/*
 * Runs one voltaro-calc command from its arguments to its exit status. The first word picks a
 * general option or a calculator, whose remaining words become a Request. That is then served by
 * one of four paths: saving a design, drawing a template, writing a field map, or calculating
 * rows, either swept or solved for. Results go to one stream and messages to the other, with the
 * results flushed first where both appear. runCommandLine() wraps it all and has the last word on
 * the status, since output that failed to arrive turns even a success into a fault.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/arguments.h"
#include "cli/closest_name.h"
#include "cli/fault_text.h"
#include "cli/help.h"
#include "cli/interruption.h"
#include "cli/solving.h"
#include "core/catalogue.h"
#include "core/design/atomic_save.h"
#include "core/design/design_file.h"
#include "core/drawing/svg_writer.h"
#include "core/errors.h"
#include "core/field/field_map.h"
#include "core/field/field_scene.h"
#include "core/project/project_file.h"
#include "output/field_map_csv.h"
#include "output/row_writer.h"
#include "output/terminal_text.h"
#include "version.h"

namespace voltaro {
namespace {

// For a refused calculation, a file that could not be read or written, and output that was lost.
constexpr int exitFault = 1;
constexpr int exitUsage = 2;
constexpr int exitInterrupted = 130;  // as a shell reports a program ended by SIGINT

int usageError(std::ostream& err, const std::string& problem, const std::string& help = "voltaro-calc --help")
{
    err << "voltaro-calc: " << terminalText(problem) << "\nTry '" << help << "'.\n";
    return exitUsage;
}

int fileError(std::ostream& out, std::ostream& err, const std::filesystem::path& file, const Error& error)
{
    // Rows already written come out before the message when both streams end at the same terminal.
    out.flush();
    err << terminalText(fileErrorText(file.string(), error.message())) << '\n';
    return exitFault;
}

// The field of one calculation on a grid, as CSV. Ctrl-C stops the computation at once.
std::string fieldMapText(const Calculator& calc, const Request& request)
{
    // Lasts until this function returns, so the span is over before the caller writes the file.
    const Calculating calculating;
    const field::FieldScene scene = fieldScene(calc, request.texts);
    // A scene that comes with its solution is not solved again; otherwise it is solved here.
    const auto solution = scene.solution
                              ? scene.solution
                              : std::make_shared<const field::FieldSolution>(scene.electrodes, scene.surroundings);
    // hardware_concurrency() may return 0 when the number is unknown; the maximum makes that one
    // thread.
    const field::FieldMap map = field::computeFieldMap(
        *solution, scene.voltage, field::defaultArea(scene.electrodes, scene.surroundings),
        request.grid.value_or(field::pictureGrid), nullptr, std::max(1U, std::thread::hardware_concurrency()));
    return fieldMapCsv(map);
}

// A calculation that stops: its message, naming the field whose text it refused.
int calculationRefused(const Calculator& calc, const Error& error, std::ostream& err)
{
    // Only a malformed number is blamed on a box; for other kinds the field name is left empty.
    const bool refusedText = error.kind() == ErrorKind::MalformedNumber;
    err << terminalText(faultText(calc, error.message(), refusedText ? error.field() : "")) << '\n';
    return exitFault;
}

// "unknown calculator 'sphere_gap'; did you mean 'spheregap'?"
std::string unknownCalculator(std::string_view given)
{
    std::vector<std::string_view> names;
    for (const Calculator* calc : calculators())
        names.push_back(calc->name);
    std::string problem = "unknown calculator '";
    problem += given;
    problem += '\'';
    if (const auto closest = closestName(given, names)) {
        problem += "; did you mean '";
        problem += *closest;
        problem += "'?";
    }
    return problem;
}

// Puts the project's texts into every box and group that no argument names,
// and says on standard error what of the project this run passes over.
void useProject(const Calculator& calc, Request& request, std::ostream& err)
{
    // An Error thrown here leaves the request's texts untouched, and run() catches it.
    const Project project = readProject(*request.projectFile);
    const std::string file = terminalText(request.projectFile->string());
    // A skip that belongs to no calculator is always reported; one that belongs to another
    // calculator is of no concern to this run and stays silent.
    for (const ProjectSkip& skip : project.skipped)
        if (skip.calculator.empty() || skip.calculator == calc.name)
            err << "voltaro-calc: " << file << ": passed over " << terminalText(skip.text())
                << ", which this version does not know\n";
    const ProjectEntry* entry = project.find(calc);
    if (!entry) {
        err << "voltaro-calc: " << file << ": it holds no texts of " << calc.name << ", which keeps its defaults\n";
        return;
    }
    // request.named holds the window names, so an argument given by its readable name protects its
    // box too.
    const auto named = [&](std::string_view name) { return std::ranges::count(request.named, name) > 0; };
    for (const FieldInfo& field : calc.fields)
        if (!named(field.name))
            request.texts.setText(field.name, entry->inputs.text(field.name));
    for (const ChoiceInfo& choice : calc.choices)
        if (!named(choice.name))
            request.texts.setChoice(choice.name, entry->inputs.choice(choice.name));
}

// Writes every calculation the request asks for; returns the exit status.
int calculate(const Calculator& calc, Request& request, std::ostream& out, std::ostream& err,
              std::optional<Error> loadError)
{
    // A design or project file error is the run's only row, once the arguments are known good.
    std::filesystem::path failedFile;
    // An error handed in can only be the project's, and parsing has refused --project together
    // with --load.
    if (loadError)
        failedFile = *request.projectFile;
    if (request.design == Request::Design::load && !loadError) {
        try {
            setDesignTexts(request.texts, readDesign(request.designFile));
        } catch (const Error& error) {
            loadError = error;
            failedFile = request.designFile;
        }
    }
    // Made before the writer begins, so an error thrown here leaves no half-started output.
    const Sweep sweep(calc, request.texts, std::move(request.swept));

    const auto writer = makeRowWriter(request.format, out, err);
    writer->begin(calc);
    if (loadError) {
        // The failure is also written as a row, so whoever reads only the output learns the
        // reason.
        writer->write(RowRecorder(calc).failed(loadError->message()));
        return fileError(out, err, failedFile, *loadError);
    }

    if (request.solve) {
        const bool solved = solveEach(calc, *request.solve, sweep, *writer, out, err);
        // Asked before the result is used, so an interrupted run does not pass for a solved or
        // failed one.
        if (interrupted())
            return exitInterrupted;
        return solved ? 0 : exitFault;
    }

    bool faulted = false;
    const Calculating calculating;
    sweep.run([&](const CalculationRow& row) {
        // Spans the writing of one row and its message, not the calculation of the next.
        const OutputWrite writing;
        writer->write(row);
        if (row.faulted()) {
            // A faulted row does not end the sweep; it only makes the final status a fault.
            faulted = true;
            out.flush();
            err << terminalText(faultText(calc, row.fault, row.refusedField)) << '\n';
        }
        // Tells the sweep whether to go on: not once the output has failed or Ctrl-C was pressed.
        return out.good() && !interrupted();
    });
    if (interrupted())
        return exitInterrupted;
    return faulted ? exitFault : 0;
}

// Runs the command; returns the exit status, whether or not its output reached its reader.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, std::istream& in)
{
    if (args.empty())
        return usageError(err, "no calculator named");
    // General help only as the first word; after a calculator's name it lists that calculator's
    // fields.
    if (args[0] == "--help" || args[0] == "-h") {
        listCalculators(out);
        return 0;
    }
    if (args[0] == "--version") {
        out << "voltaro-calc " << version << '\n';
        return 0;
    }
    const Calculator* calc = findCalculator(args[0]);
    if (!calc)
        return usageError(err, unknownCalculator(args[0]));

    try {
        Request request = parseArguments(*calc, args.subspan(1), in);
        if (request.help) {
            listFields(*calc, out);
            return 0;
        }
        // Held back and not reported at once, because calculate() turns it into the run's row.
        std::optional<Error> projectError;
        if (request.projectFile) {
            try {
                useProject(*calc, request, err);
            } catch (const Error& error) {
                projectError = error;
            }
        }
        // Neither of these writes rows, so the error is reported directly and no file is made from
        // texts the project never filled.
        if (projectError && (request.design == Request::Design::save || request.templateFile))
            return fileError(out, err, *request.projectFile, *projectError);
        if (request.design == Request::Design::save) {
            std::filesystem::path written;
            try {
                written = writeDesign(request.designFile, designTexts(request.texts));
            } catch (const Error& error) {
                return fileError(out, err, request.designFile, error);
            }
            // Names the path writeDesign() returned, not the one that was asked for.
            out << terminalText(designSavedLine(written)) << '\n';
            return 0;
        }
        if (request.templateFile) {
            // Drawing and saving are tried separately: a refused calculation is reported by its
            // box, a failed write by its file. The file is not touched until the drawing is
            // complete.
            Drawing drawing;
            try {
                drawing = cuttingTemplate(*calc, request.texts);
            } catch (const Error& error) {
                return calculationRefused(*calc, error, err);
            }
            try {
                saveSvg(*request.templateFile, drawing);
            } catch (const Error& error) {
                return fileError(out, err, *request.templateFile, error);
            }
            return 0;
        }
        if (request.fieldMapFile) {
            std::string csv;
            try {
                csv = fieldMapText(*calc, request);
            } catch (const Error& error) {
                return calculationRefused(*calc, error, err);
            }
            try {
                // Outside the calculating span Ctrl-C already waits for the write,
                // so the file is whole or untouched (and a second hold would wait forever).
                saveAtomically(*request.fieldMapFile, csv);
            } catch (const Error& error) {
                return fileError(out, err, *request.fieldMapFile, error);
            }
            return 0;
        }
        return calculate(*calc, request, out, err, std::move(projectError));
    } catch (const UsageError& error) {
        return usageError(err, error.what(), error.help);
    } catch (const Error& error) {
        // Other kinds are not the fault of the arguments and leave this function as they came.
        if (error.kind() != ErrorKind::SweepCannotStart)
            throw;
        return usageError(err, error.what());
    }
}

}  // namespace

int runCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, std::istream& in)
{
    // A write that failed leaves its reason in errno: the stream stops writing after it.
    errno = 0;
    const int status = run(args, out, err, in);
    // Buffered output may fail only when it is flushed, so the stream is judged after this and not
    // before.
    out.flush();
    if (out)
        return status;
    if (interrupted())
        return exitInterrupted;  // Ctrl-C gave up a write that waited for its reader
    // Copied before anything is written to `err`, which could change errno. Zero means no reason
    // is known, and none is printed.
    const int reason = errno;
    err << "voltaro-calc: cannot write the output";
    if (reason != 0)
        err << ": " << std::strerror(reason);
    err << '\n';
    return exitFault;
}

}  // namespace voltaro
