// Runs voltaro-calc with random argument lists from a fixed seed and checks what
// any caller may rely on: no signal, no hang, status 0, 1 or 2, one line on
// standard error per fault, standard output valid UTF-8 with no Inf or NaN.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/calculator.h"
#include "output/terminal_text.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable.
extern char** environ;

namespace {

using voltaro::Calculator;
namespace fs = std::filesystem;

constexpr int runs = 500;
// A run this long is taken as hung: far beyond the few seconds the slowest
// calculator needs for the most rows a run sweeps, under a sanitizer and a busy machine.
constexpr auto timeLimit = std::chrono::seconds(30);
// The most calculations the sweeps of one run ask for, all together.
constexpr std::size_t mostRowsPerRun = 300;

// NAME=TEXT built in place: GCC 12 wrongly warns about `a + "=" + b` at -O3.
std::string assignment(std::string name, const std::string& text)
{
    name += '=';
    name += text;
    return name;
}

// Draws the argument lists. They all come from one generator with a fixed seed, so adding,
// removing or moving a pick changes every list drawn after it.
class RandomArguments {
public:
    explicit RandomArguments(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> next()
    {
        std::vector<std::string> args;
        // Each run starts with its full share of rows; sweep() multiplies this count as it adds
        // sweeps.
        rowsInRun_ = 1;
        const auto all = voltaro::calculators();
        // One list in ten has no calculator: its first argument is then a random text, and name()
        // falls back to random texts too.
        const Calculator* calc = pick(10) == 0 ? nullptr : all[pick(all.size())];
        args.push_back(calc ? std::string(calc->name) : text());
        // Zero to four arguments follow, and an option with its value counts as one of them.
        const std::size_t count = pick(5);
        for (std::size_t i = 0; i < count; ++i)
            for (std::string& arg : argument(calc))
                args.push_back(std::move(arg));
        return args;
    }

    // The arguments name more than one calculation.
    static bool sweeps(const std::vector<std::string>& args)
    {
        // Judges by the text alone: "Eradius=1:9:2" and "Eradius=@/tmp/list" count, "Eradius=6.75"
        // does not. A range of one value, such as 5:5:1, counts as well.
        for (const std::string& arg : args)
            if (arg.find('=') != std::string::npos &&
                (arg.find(':') != std::string::npos || arg.find("=@") != std::string::npos))
                return true;
        return false;
    }

private:
    // A number from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
    // Used as a condition, pick(6) is false one time in six.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // One argument, or an option with its value.
    std::vector<std::string> argument(const Calculator* calc)
    {
        static const std::vector<std::string> formats{"lines", "csv", "json", "xml", ""};
        // The numbers 8 to 15 reach the default, so half of the draws are a plain NAME=TEXT; 6 and
        // 7 make two in sixteen a sweep.
        switch (pick(16)) {
            case 0:
                return {"--load", pick(6) ? path() : text()};
            case 1:
                return {"--save", pick(6) ? path() : text()};
            case 2:
                return {"--template", pick(6) ? path() : text()};
            case 3:
            case 4:
                return {"--format", formats[pick(formats.size())]};
            case 5:
                return {pick(2) ? "--help" : text()};
            case 6:
            case 7:
                return {assignment(name(calc), sweep())};
            default:
                return {assignment(name(calc), text())};
        }
    }

    std::string name(const Calculator* calc)
    {
        // Without a calculator there is no table to draw from. With one, a random text still takes
        // the place of the name one time in eight.
        if (!calc || pick(8) == 0)
            return text();
        const std::size_t names = calc->fields.size() + calc->choices.size();
        // One index runs over the fields and then the choices: with 3 fields and 2 choices, 4
        // means choices[1].
        const std::size_t i = pick(names);
        return std::string(i < calc->fields.size() ? calc->fields[i].name
                                                   : calc->choices[i - calc->fields.size()].name);
    }

    // A text of any kind, without ':' or a leading '@', so it is never a long sweep.
    std::string text()
    {
        // The NUL piece is built by count, since a string made from the literal "\0" would be
        // empty. Pieces are joined freely, so "\xc3" followed by "\xb5" makes a valid character
        // although neither is one alone.
        static const std::vector<std::string> pieces{"1",
                                                     "0",
                                                     "-3",
                                                     "6.75",
                                                     "1e308",
                                                     "1e-320",
                                                     "=",
                                                     "==",
                                                     " ",
                                                     "\n",
                                                     "\t",
                                                     "\r",
                                                     std::string(1, '\0'),
                                                     "\x1b[2J",
                                                     "\x7f",
                                                     "\xff",
                                                     "\xc3",
                                                     "\xb5",
                                                     "\xc2\xb5",
                                                     "\xc2\xb2",
                                                     "\xed\xa0\x80",
                                                     "e",
                                                     ".",
                                                     ",",
                                                     "x",
                                                     "RGvoltage",
                                                     "Eradius",
                                                     "--",
                                                     "nan",
                                                     "inf"};
        std::string to;
        if (pick(40) == 0) {
            const std::size_t length = pick(130'000);
            while (to.size() < length)
                to += pieces[pick(pieces.size())];
            // The last piece may overshoot the length, so the text is cut back, perhaps in the
            // middle of a piece.
            to.resize(length);
        } else {
            for (std::size_t n = pick(6); n > 0; --n)
                to += pieces[pick(pieces.size())];
        }
        if (to.find('\0') != std::string::npos)
            to.erase(to.find('\0'));  // an argument ends at its NUL
        return to;
    }

    // FROM:TO:STEP over a few hundred values at most, or a short list from a file.
    std::string sweep()
    {
        // Several sweeps give every combination: each takes what the others leave of the run's rows.
        const std::size_t most = mostRowsPerRun / rowsInRun_;
        // rowsInRun_ stays between 1 and 300, so most is at least 1 and pick gets no zero. After a
        // range of 100 values the next sweep has most = 3 and a range there takes at most 3
        // values, 300 combinations in all.
        if (pick(3) == 0) {
            const fs::path list = folder_ / ("list" + std::to_string(pick(1000)));
            std::ofstream file(list, std::ios::binary);
            const std::size_t lines = pick(std::min<std::size_t>(20, most));
            // An empty list counts as 1: a product of 0 would make the next sweep of this run
            // divide by zero.
            rowsInRun_ *= std::max<std::size_t>(lines, 1);
            for (std::size_t n = lines; n > 0; --n)
                file << text() << (pick(4) ? "\n" : "\r\n");
            // The file closes when this block returns, so the list is complete before the program
            // that reads it starts.
            std::string argument = "@";
            argument += list.string();
            return argument;
        }
        const int from = static_cast<int>(pick(200)) - 100;
        const int rows = static_cast<int>(pick(most));
        rowsInRun_ *= static_cast<std::size_t>(rows) + 1;
        const int step = static_cast<int>(pick(5)) + 1;
        // The end is a whole number of steps from the start, so the range has rows + 1 values:
        // from -100 with rows 4 and step 3 it is "-100:-88:3", which is -100, -97, -94, -91 and
        // -88.
        std::string range =
            std::to_string(from) + ":" + std::to_string(from + rows * step) + ":" + std::to_string(step);
        // One range in ten gets a fourth part, which the form FROM:TO:STEP does not have.
        if (pick(10) == 0) {
            range += ':';
            range += text();
        }
        return range;
    }

    // A path inside the folder: odd names, missing folders, the folder itself.
    std::string path()
    {
        static const std::vector<std::string> names{"a.vdg",
                                                    "a b.vdg",
                                                    "x\ny.vdg",
                                                    "\xff.vdg",
                                                    "t.svg",
                                                    "-",
                                                    "--load",
                                                    "missing/a.vdg",
                                                    ".",
                                                    "a.vdg/",
                                                    std::string(300, 'n') + ".vdg",
                                                    "design",
                                                    "\t"};
        // The name is joined to the folder, so "-" and "--load" arrive as the end of a full path
        // and not as arguments of their own.
        return (folder_ / names[pick(names.size())]).string();
    }

    fs::path folder_;
    std::mt19937 random_{20261216};
    // The product of the row counts drawn for the sweeps of the current list.
    std::size_t rowsInRun_ = 1;
};

struct Run {
    bool hung = false;
    // The raw status from waitpid, not the exit code; read it with WIFSIGNALED, WEXITSTATUS and
    // the like.
    int status = 0;
    std::string out;
    std::string err;
};

std::string fileText(const fs::path& file)
{
    // A file that cannot be opened gives an empty text, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Run runCalc(const std::string& calc, const std::vector<std::string>& args, const fs::path& folder)
{
    // The output goes to files and not to pipes: the parent reads nothing until the child has
    // ended, and a child that filled a pipe would block until it was taken as hung.
    const std::string out = (folder / "stdout").string();
    const std::string err = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The same two files serve every run, so O_TRUNC has to clear what the run before left in
    // them.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A random text can be the value of --save, and as a relative path it then lands in the
    // temporary folder instead of where the test was started.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // argv borrows the characters of calc and args, which must outlive the spawn. The casts are
    // there because posix_spawn takes pointers to non-const char.
    std::vector<char*> argv{const_cast<char*>(calc.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, calc.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, so strerror gets that and not errno.
        std::cerr << "cannot start " << calc << ": " << std::strerror(spawned) << '\n';
        std::exit(1);
    }
    Run run;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop can look at the
    // clock between two short sleeps.
    while (waitpid(pid, &run.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits again, now without WNOHANG, to collect the killed child; otherwise it would
            // stay behind as a zombie.
            waitpid(pid, &run.status, 0);
            run.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.out = fileText(out);
    run.err = fileText(err);
    return run;
}

// The calculations of a json run that faulted; each has one line on standard error.
std::size_t faultedRows(const std::string& jsonLines)
{
    std::size_t faulted = 0;
    std::istringstream lines(jsonLines);
    for (std::string line; std::getline(lines, line);)
        if (!nlohmann::json::parse(line).at("fault").is_null())
            ++faulted;
    return faulted;
}

std::string shown(const std::vector<std::string>& args)
{
    std::string text;
    // The quotes make an empty argument visible as '', and one over 80 bytes is cut there and
    // marked with "...".
    for (const std::string& arg : args)
        text += " '" + voltaro::terminalText(arg.size() > 80 ? arg.substr(0, 80) + "..." : arg) + "'";
    return text;
}

// A word "inf" or "nan" in any case, as a number written wrongly would show.
bool hasInfOrNan(const std::string& text)
{
    const auto isWordChar = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    // Written as i + 3 <= size, since size - 3 would wrap round for a text shorter than three
    // characters.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        std::string word = text.substr(i, 3);
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Both neighbours must be something other than a word character: "-inf" and "nan," are
        // found, "info" and "nano" are not.
        if ((word == "inf" || word == "nan") && (i == 0 || !isWordChar(text[i - 1])) &&
            (i + 3 == text.size() || !isWordChar(text[i + 3])))
            return true;
    }
    return false;
}

// The output without the messages that quote a refused text, as typed or as a
// JSON string holds it: a typed "inf" there is the user's text, not a number.
std::string withoutRefusedTexts(std::string out, const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        const auto equals = arg.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string typed = arg.substr(equals + 1);
        // The replace handler matters: by default dump throws on invalid UTF-8, which the typed
        // texts often hold.
        const std::string escaped =
            nlohmann::json(typed).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The substr takes off the quotes that dump puts round the string. The two forms differ
        // where JSON escapes something: a typed line feed becomes a backslash and an n.
        for (const std::string& text : {typed, escaped.substr(1, escaped.size() - 2)}) {
            std::string message(1, '\'');
            message += text;
            message += "' is not a valid number";
            // The search goes on from the place of the erased message, since the rest of the
            // output has moved up to it.
            for (auto at = out.find(message); at != std::string::npos; at = out.find(message, at))
                out.erase(at, message.size());
        }
    }
    return out;
}

// What is wrong with the run; empty when nothing is.
std::string fault(const Run& run, const std::vector<std::string>& args)
{
    // Comes before the signal check, as a hung run was ended with SIGKILL and would be reported as
    // signal 9.
    if (run.hung)
        return "did not end within 30 s";
    if (WIFSIGNALED(run.status))
        return "ended by signal " + std::to_string(WTERMSIG(run.status));
    const int status = WEXITSTATUS(run.status);
    if (status != 0 && status != 1 && status != 2)
        return "ended with status " + std::to_string(status);
    const bool json = std::find(args.begin(), args.end(), "json") != args.end();
    std::string out = run.out;
    if (json)
        std::erase(out, '\x7f');  // legal in a JSON string, which nlohmann writes as it is
    // The output passes if terminalLines would change nothing in it.
    if (voltaro::terminalLines(out) != out)
        return "wrote a control character or invalid UTF-8 on standard output";
    if (voltaro::terminalLines(run.err) != run.err)
        return "wrote a control character or invalid UTF-8 on standard error";
    if (hasInfOrNan(withoutRefusedTexts(run.out, args)))
        return "wrote Inf or NaN";
    // The lines on standard error are counted for status 1 alone; with 0 or 2 their number is not
    // checked.
    if (status == 1) {
        // Warnings come before the message, one line each, in the lines format.
        std::size_t lines = 0;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);)
            lines += line.starts_with("voltaro-calc: warning: ") ? 0 : 1;
        std::size_t expected = 1;
        if (RandomArguments::sweeps(args)) {
            if (!json)
                return {};  // the faulting rows are counted in json runs only
            try {
                // At least one line is due even if no row in the output faulted, since status 1
                // must come with a message.
                expected = std::max<std::size_t>(1, faultedRows(run.out));
            } catch (const nlohmann::json::exception&) {
                return "wrote a json line that does not parse";
            }
        }
        if (lines != expected)
            return "wrote " + std::to_string(lines) + " lines on standard error, not " + std::to_string(expected);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: random_arguments VOLTARO-CALC\n";
        return 2;
    }
    // Made absolute because the child changes to the temporary folder, where a relative path to
    // the program would no longer lead to it.
    const std::string calc = fs::absolute(argv[1]).string();
    // An array and not a pointer to a literal, since mkdtemp writes the final name into it.
    char folderName[] = "/tmp/voltaro-random-XXXXXX";
    if (!mkdtemp(folderName)) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    const fs::path folder = folderName;
    // One of the names path() draws, so that some --load and --save arguments name an existing
    // directory.
    fs::create_directory(folder / "design");
    RandomArguments random(folder);
    int faults = 0;
    std::array<int, 3> statuses{};
    for (int i = 0; i < runs; ++i) {
        // The folder is not emptied between runs. A file that one run saves can be loaded by a
        // later one, so a fault may depend on the runs before it.
        const std::vector<std::string> args = random.next();
        const Run run = runCalc(calc, args, folder);
        // statuses has three places, so hung runs, signals and codes from 3 up are left out;
        // fault() reports those.
        if (!run.hung && WIFEXITED(run.status) && WEXITSTATUS(run.status) < 3)
            ++statuses[WEXITSTATUS(run.status)];
        if (const std::string problem = fault(run, args); !problem.empty()) {
            std::cout << "run " << i << ": voltaro-calc" << shown(args) << ' ' << problem << '\n'
                      << voltaro::terminalLines(run.err.substr(0, 400)) << '\n';
            // A fault does not stop the loop, so one start of the program shows all of them; the
            // exit status then tells whether there were any.
            ++faults;
        }
    }
    fs::remove_all(folder);
    std::cout << runs << " random argument lists (status 0: " << statuses[0] << ", 1: " << statuses[1]
              << ", 2: " << statuses[2] << "), " << faults << " faults\n";
    return faults == 0 ? 0 : 1;
}
