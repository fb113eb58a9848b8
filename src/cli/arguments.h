#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/sweep.h"

namespace voltaro {

// Arguments that ask for nothing voltaro-calc does; the message says which, and
// `help` the command whose --help shows what may be given instead.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, std::string help = "voltaro-calc --help")
        : std::runtime_error(message), help(std::move(help))
    {
    }

    std::string help;
};

// --solve QUANTITY=VALUE --vary FIELD[=LO:HI].
struct SolveArguments {
    std::string quantity;
    long double target = 0;
    std::string field;  // the edit box's name in the window
    std::optional<std::pair<double, double>> range;
};

// What the arguments after a calculator's name ask for.
struct Request {
    enum class Design { none, load, save };

    Inputs texts;                   // the default texts, changed by NAME=TEXT
    std::vector<SweptField> swept;  // NAME=FROM:TO:STEP and NAME=@FILE, in order
    std::string_view format = "lines";
    Design design = Design::none;
    std::filesystem::path designFile;
    std::optional<std::filesystem::path> templateFile;  // --template FILE.svg
    std::optional<std::filesystem::path> fieldMapFile;  // --field-map FILE.csv
    std::optional<int> grid;                            // --grid N
    std::optional<SolveArguments> solve;
    // --project FILE: the project's texts go into every box and group that no
    // argument names.
    std::optional<std::filesystem::path> projectFile;
    std::vector<std::string> named;  // the boxes and groups the arguments name, by their window names
    bool help = false;
};

// Reads the arguments after the calculator's name; NAME=@- reads its texts
// from `standardInput`. Throws UsageError.
Request parseArguments(const Calculator& calc, std::span<const std::string_view> args, std::istream& standardInput);

}  // namespace voltaro
