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

// Byte 0 picks the calculator, byte 1 holds one bit per radio group (set: the
// second item); the rest, split at line feeds, replaces the edit boxes' texts
// in order, the boxes beyond keeping their default texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto all = voltaro::calculators();
    const voltaro::Calculator& calc = *all[data[0] % all.size()];

    voltaro::Inputs in = calc.defaults();
    for (std::size_t g = 0; g < calc.choices.size(); ++g)
        in.setChoice(calc.choices[g].name, (data[1] >> (g % 8)) & 1);
    std::string_view texts(reinterpret_cast<const char*>(data) + 2, size - 2);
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
