/*
 * Turns project entries into JSON text and back. Reading gathers the file under a size limit,
 * parses it, checks the format and version, then hands the calculators to one Reader, which fills
 * an entry for each known calculator and lists what it passes over. The version sets how strict
 * that Reader is: a value of the wrong kind is damage in a file of this version and a listed skip
 * in a newer one. Writing builds the whole text in memory before the save begins, under the same
 * readable names that reading looks up.
 */
#include "core/project/project_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/design/atomic_save.h"
#include "core/design/design_texts.h"
#include "core/design/file_handle.h"
#include "core/quoted_text.h"

namespace voltaro {
namespace {

// Kept in the file's order, so that a project reads as it was written.
using Json = nlohmann::ordered_json;

Error damaged(const std::string& what)
{
    return Error(ErrorKind::Io, "The project file is damaged: " + what);
}

std::size_t charactersIn(std::string_view utf8)
{
    // A UTF-8 continuation byte has the form 10xxxxxx and is left out, so "é", the bytes C3 A9,
    // counts as one character.
    return static_cast<std::size_t>(
        std::ranges::count_if(utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "line 3, column 7": where the parser stopped, `read` bytes in (it counts
// the byte it stopped at). Columns count bytes, as the parser's own do.
std::string placeOf(std::string_view bytes, std::size_t read)
{
    const std::string_view before = bytes.substr(0, read == 0 ? 0 : std::min(read - 1, bytes.size()));
    const std::size_t line = static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Reads what a file of this version may hold; a newer version's file may hold
// more, and values of other kinds, which are passed over and listed.
class Reader {
public:
    explicit Reader(bool newer) : newer_(newer) {}

    void calculators(const Json& all)
    {
        if (!all.is_object()) {
            wrongKind("\"calculators\" is not an object", {}, "the entry 'calculators'");
            return;
        }
        for (const auto& [name, entry] : all.items()) {
            const Calculator* calc = findCalculator(name);
            // An unknown name is skipped in a file of this version too; only a wrong kind of value
            // depends on the version.
            if (!calc) {
                skip(name, {});
                continue;
            }
            if (!entry.is_object()) {
                wrongKind("the entry of " + name + " is not an object", {}, "the calculator '" + name + "'");
                continue;
            }
            // The entry starts from the defaults, so a text or choice the file leaves out keeps
            // its default. Nothing else is added to `entries` while read() runs, which keeps the
            // reference to the new entry's inputs good.
            project_.entries.push_back({calc, calc->defaults()});
            read(*calc, entry, project_.entries.back().inputs);
        }
    }

    void skip(std::string calculator, std::string what)
    {
        // An empty `what` stands for the whole calculator, an empty `calculator` for something
        // that belongs to no known one; ProjectSkip::text() words the two cases differently.
        project_.skipped.push_back({std::move(calculator), std::move(what)});
    }

    // Moves the project out, so it is the last call made on a Reader.
    Project take() { return std::move(project_); }

private:
    // A value of a kind this version does not write: damage in a file of this
    // version, something a newer one changed in a newer one.
    void wrongKind(const std::string& damage, std::string calculator, std::string what)
    {
        // Returns only for a newer file, so each caller must then pass over the value itself, by
        // `return` or `continue`.
        if (!newer_)
            throw damaged(damage);
        skip(std::move(calculator), std::move(what));
    }

    void read(const Calculator& calc, const Json& entry, Inputs& in)
    {
        const std::string name(calc.name);
        for (const auto& [key, value] : entry.items()) {
            if (key == "texts")
                texts(calc, value, in);
            else if (key == "choices")
                choices(calc, value, in);
            else
                skip(name, "the entry " + quotedText(key));
        }
    }

    void texts(const Calculator& calc, const Json& all, Inputs& in)
    {
        const std::string name(calc.name);
        if (!all.is_object()) {
            wrongKind("the texts of " + name + " are not an object", name, "the entry 'texts'");
            return;
        }
        for (const auto& [key, value] : all.items()) {
            const FieldInfo* field = calc.field(key);
            if (!field) {
                skip(name, "the box " + quotedText(key));
                continue;
            }
            const std::string box(field->readable());
            if (!value.is_string()) {
                wrongKind("the text of " + box + " of " + name + " is not a string", name, "the text of " + box);
                continue;
            }
            const auto& text = value.get_ref<const std::string&>();
            // The limit holds for a newer file as well: a text too long is damage, never a skip.
            // It counts characters, not bytes, so accented text is not cut short.
            if (charactersIn(text) > longestDesignLine)
                throw damaged("the text of " + box + " of " + name + " is longer than " +
                              std::to_string(longestDesignLine) + " characters");
            in.setText(field->name, text);
        }
    }

    void choices(const Calculator& calc, const Json& all, Inputs& in)
    {
        const std::string name(calc.name);
        if (!all.is_object()) {
            wrongKind("the choices of " + name + " are not an object", name, "the entry 'choices'");
            return;
        }
        for (const auto& [key, value] : all.items()) {
            const ChoiceInfo* group = calc.choice(key);
            if (!group) {
                skip(name, "the group " + quotedText(key));
                continue;
            }
            const std::string readable(group->readable());
            if (!value.is_number_integer()) {
                wrongKind("the choice of " + readable + " of " + name + " is not a whole number", name,
                          "the choice of " + readable);
                continue;
            }
            // An item a newer version added to the group.
            const auto index = value.get<long long>();
            // An unsigned number is compared as unsigned, because one above the range of long long
            // would turn negative in `index`: 18446744073709551615 would read as −1. In a group of
            // three items 2 is taken, while 3 and −1 are skipped and leave the default choice.
            if (value.is_number_unsigned() ? value.get<unsigned long long>() >= group->items.size()
                                           : index < 0 || index >= static_cast<long long>(group->items.size())) {
                skip(name, "item " + value.dump() + " of " + readable);
                continue;
            }
            in.setChoice(group->name, static_cast<int>(index));
        }
    }

    bool newer_;
    Project project_;
};

int versionOf(const Json& root)
{
    const auto version = root.find("version");
    if (version == root.end())
        throw damaged("it has no \"version\" entry");
    if (!version->is_number_integer() || version->get<long long>() < 1)
        throw damaged("its \"version\" is not a whole number from 1 up");
    // Any later version becomes projectVersion + 1, which is all the caller needs to see that the
    // file is newer, and a number such as 5000000000 never reaches the cast to int.
    return static_cast<int>(std::min<long long>(version->get<long long>(), projectVersion + 1));
}

}  // namespace

std::string ProjectSkip::text() const
{
    if (what.empty())
        return "the calculator " + quotedText(calculator);
    return calculator.empty() ? what : what + " of " + calculator;
}

const ProjectEntry* Project::find(const Calculator& calculator) const
{
    // Compares addresses, so the calculator must be the very object the entry points to, not an
    // equal copy. The result points into `entries` and lasts only until they change; it is null
    // when there is no such entry.
    const auto found = std::ranges::find(entries, &calculator, &ProjectEntry::calculator);
    return found == entries.end() ? nullptr : &*found;
}

Project parseProject(std::string_view bytes)
{
    Json root;
    try {
        root = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        throw Error(ErrorKind::Io, "The project file is not valid JSON: the fault is at " + placeOf(bytes, error.byte));
    } catch (const Json::out_of_range&) {
        // Valid JSON, such as 1e400, that no double holds.
        throw damaged("it holds a number too large to read");
    }
    // A root that is not an object, such as [1], ends up like a missing format. This comes before
    // the version check so that unrelated JSON is called no project rather than a damaged one.
    const auto format = root.is_object() ? root.find("format") : root.end();
    if (format == root.end() || !format->is_string() || format->get_ref<const std::string&>() != projectFormat)
        throw Error(ErrorKind::Io, "The file is not a Voltaro project");
    // The version is read before the loop, so it governs the calculators wherever it stands in the
    // file.
    Reader reader(versionOf(root) > projectVersion);
    bool calculatorsFound = false;
    for (const auto& [key, value] : root.items()) {
        if (key == "calculators") {
            reader.calculators(value);
            calculatorsFound = true;
        } else if (key != "format" && key != "version") {
            reader.skip({}, "the entry " + quotedText(key));
        }
    }
    // An empty "calculators" object is accepted and gives a project without entries; only its
    // absence is damage.
    if (!calculatorsFound)
        throw damaged("it has no \"calculators\" entry");
    return reader.take();
}

Project readProject(const std::filesystem::path& file)
{
    std::string bytes;
    readChunks(file, [&](std::string_view piece) {
        // Checked before the piece is added, so `bytes` never grows past the limit; a file of
        // exactly that size is read.
        if (bytes.size() + piece.size() > largestProjectFile)
            throw Error(ErrorKind::Io, "The file is larger than " + std::to_string(largestProjectFile / (1024 * 1024)) +
                                           " MiB, more than any project holds");
        bytes += piece;
        return true;
    });
    return parseProject(bytes);
}

std::string projectText(std::span<const ProjectEntry> entries)
{
    Json all = Json::object();
    for (const ProjectEntry& entry : entries) {
        const Calculator& calc = *entry.calculator;
        Json texts = Json::object();
        for (const FieldInfo& field : calc.fields) {
            const std::string& text = entry.inputs.text(field.name);
            // dump() throws on text that is not valid UTF-8. Trying each text alone lets the error
            // name its field, which the dump of the whole project could not.
            try {
                (void)Json(text).dump();
            } catch (const Json::type_error&) {
                throw Error(ErrorKind::Io,
                            "The text of " + std::string(field.readable()) + " of " + std::string(calc.name) +
                                " cannot be saved: it is not valid UTF-8",
                            std::string(field.name));
            }
            texts[std::string(field.readable())] = text;
        }
        Json choices = Json::object();
        for (const ChoiceInfo& choice : calc.choices)
            choices[std::string(choice.readable())] = entry.inputs.choice(choice.name);
        // A braced list of pairs that each begin with a string becomes a JSON object, not an
        // array.
        all[std::string(calc.name)] = {{"texts", std::move(texts)}, {"choices", std::move(choices)}};
    }
    Json root = Json::object();
    root["format"] = std::string(projectFormat);
    root["version"] = projectVersion;
    root["calculators"] = std::move(all);
    return root.dump(2) + '\n';
}

std::filesystem::path writeProject(const std::filesystem::path& file, std::span<const ProjectEntry> entries)
{
    // The text is complete before saveAtomically is called, so a field that cannot be saved throws
    // while the file is still untouched.
    return saveAtomically(file, projectText(entries));
}

}  // namespace voltaro
