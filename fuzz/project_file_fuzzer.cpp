// The project file reader over arbitrary bytes: a file is either refused with
// one of the reader's own messages or read into entries that hold only what a
// window can: known calculators, each once, texts of valid UTF-8 no longer
// than an edit box takes, items within their groups; and what it read,
// written and read again, is the same, with nothing passed over.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/design/design_texts.h"
#include "core/errors.h"
#include "core/project/project_file.h"
#include "utf8.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

std::size_t charactersIn(std::string_view utf8)
{
    std::size_t characters = 0;
    for (const char c : utf8)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

bool isReadersOwn(const std::string& message)
{
    return message.starts_with("The project file is not valid JSON: the fault is at line ") ||
           message == "The file is not a Voltaro project" || message.starts_with("The project file is damaged: ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    voltaro::Project project;
    try {
        project = voltaro::parseProject(bytes);
    } catch (const voltaro::Error& error) {
        check(error.kind() == voltaro::ErrorKind::Io && isReadersOwn(error.message()), "refused with its own words");
        return 0;
    }

    std::set<const voltaro::Calculator*> seen;
    for (const voltaro::ProjectEntry& entry : project.entries) {
        const voltaro::Calculator& calc = *entry.calculator;
        check(voltaro::findCalculator(calc.name) == &calc, "a known calculator");
        check(seen.insert(&calc).second, "each calculator once");
        for (const voltaro::FieldInfo& field : calc.fields) {
            const std::string& text = entry.inputs.text(field.name);
            check(voltaro::fuzzing::isValidUtf8(text), "texts are valid UTF-8");
            check(charactersIn(text) <= voltaro::longestDesignLine, "no text longer than a box takes");
        }
        for (const voltaro::ChoiceInfo& choice : calc.choices) {
            const int index = entry.inputs.choice(choice.name);
            check(index >= 0 && static_cast<std::size_t>(index) < choice.items.size(), "items within their group");
        }
    }

    const std::string written = voltaro::projectText(project.entries);
    const voltaro::Project again = voltaro::parseProject(written);
    check(again.skipped.empty(), "nothing of its own passed over");
    check(voltaro::projectText(again.entries) == written, "read, written and read again: the same project");
    return 0;
}
