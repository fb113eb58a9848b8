// Every calculator over arbitrary field texts and radio choices: it either runs
// to its end or stops with one of the known messages (a floating-point fault,
// or a refused text or input naming one of its own boxes), never with anything else;
// every line is valid UTF-8 and no infinity or NaN ever reaches a line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/errors.h"
#include "core/line_sink.h"
#include "core/number/field_value.h"
#include "utf8.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

bool isFaultMessage(const std::string& message)
{
    return message == "Invalid floating point operation" || message == "Floating point division by zero" ||
           message == "Floating point overflow";
}

// "+Inf", "-Inf" or "Nan" as a number, not as the start of a word.
bool showsNonFinite(std::string_view line)
{
    for (const std::string_view word : {"+Inf", "-Inf", "Nan"}) {
        for (auto at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
            const auto after = at + word.size();
            if (after == line.size() || !(line[after] >= 'a' && line[after] <= 'z'))
                return true;
        }
    }
    return false;
}

}  // namespace

// The calculator's name and a line feed pick the calculator, so that a seed
// keeps its calculator whatever calculators are added; the next byte holds one
// bit per radio group (set: the second item); the rest, split at line feeds,
// replaces the edit boxes' texts in order, the boxes beyond keeping their
// default texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto nameEnd = input.find('\n');
    if (nameEnd == std::string_view::npos || nameEnd + 1 == input.size())
        return 0;
    const voltaro::Calculator* found = voltaro::findCalculator(input.substr(0, nameEnd));
    if (!found)
        return 0;
    const voltaro::Calculator& calc = *found;
    const auto choices = static_cast<std::uint8_t>(input[nameEnd + 1]);

    voltaro::Inputs in = calc.defaults();
    for (std::size_t g = 0; g < calc.choices.size(); ++g)
        in.setChoice(calc.choices[g].name, (choices >> (g % 8)) & 1);
    std::string_view texts = input.substr(nameEnd + 2);
    for (std::size_t f = 0; f < calc.fields.size() && !texts.empty(); ++f) {
        const auto end = texts.find('\n');
        in.setText(calc.fields[f].name, std::string(texts.substr(0, end)));
        texts.remove_prefix(end == std::string_view::npos ? texts.size() : end + 1);
    }

    voltaro::LineList sink;
    try {
        calc.run(in, sink);
    } catch (const voltaro::Error& error) {
        if (error.kind() == voltaro::ErrorKind::MalformedNumber) {
            check(calc.field(error.field()) != nullptr, "a refused text names one of the calculator's boxes");
            check(error.message() == voltaro::malformedNumberMessage(in.text(error.field())),
                  "a refused text quotes that box");
        } else if (error.kind() == voltaro::ErrorKind::Refused) {
            check(calc.field(error.field()) != nullptr, "a refused input names one of the calculator's boxes");
        } else {
            check(error.field().empty() && isFaultMessage(error.message()), "one of the three fault messages");
        }
    }
    for (const std::string& line : sink.lines()) {
        check(voltaro::fuzzing::isValidUtf8(line), "lines are valid UTF-8");
        check(!showsNonFinite(line), "no infinity or NaN in a line");
    }
    return 0;
}
