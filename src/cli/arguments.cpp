/*
 * Turns the words after a calculator's name into a Request. The parser reads them once from left
 * to right, stores each in request_ as it is met and refuses at once what a single word shows to
 * be wrong. Rules about combinations wait for check(), which runs when the whole line has been
 * read. In between, fixed_, named_ and the flags remember what was given and how, so that later
 * words and check() can tell a contradiction. Refusals are thrown as UsageError, except that an
 * Error of kind SweepCannotStart from reading a list goes through unchanged.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "cli/closest_name.h"
#include "cli/text_list.h"
#include "core/catalogue.h"
#include "core/errors.h"
#include "core/field/field_map.h"
#include "core/field/field_scene.h"
#include "core/materials/dielectric_materials.h"
#include "core/number/field_value.h"
#include "output/row_writer.h"

namespace voltaro {
namespace {

// Good for one parse: parse() moves request_ out. fixed_ and named_ hold views of the arguments
// and of the calculator's names, so both must outlive the object, as must the calculator and the
// stream it refers to.
class Parser {
public:
    Parser(const Calculator& calc, std::istream& standardInput) : calc_(calc), standardInput_(standardInput)
    {
        // Starting from the defaults leaves a usable text in each box that no argument mentions.
        request_.texts = calc.defaults();
    }

    Request parse(std::span<const std::string_view> args)
    {
        // After a bare "--" every word goes to assign(), even one that starts with two dashes or
        // spells an option.
        bool optionsEnded = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string_view arg = args[i];
            if (optionsEnded) {
                assign(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (arg == "--help" || arg == "-h") {
                // Help ends the parse on the spot: later words stay unread and check() is skipped,
                // so a lone --solve followed by --help still shows the help. A bad word before it
                // has already thrown.
                request_.help = true;
                return std::move(request_);
            }
            // These options take the following word as their value, whatever it is, so "--format
            // --help" complains of an unknown format and shows no help. Only a FILE is tested for
            // leading dashes.
            if (arg == "--format" || arg == "--load" || arg == "--save" || arg == "--template" || arg == "--solve" ||
                arg == "--vary" || arg == "--field-map" || arg == "--grid" || arg == "--project") {
                // Must come before args[++i], which would otherwise read past the last word.
                if (i + 1 == args.size())
                    throw UsageError(std::string(arg) + " needs " + valueName(arg));
                const std::string_view value = args[++i];
                // Most likely a FILE left out before the next option.
                if (valueName(arg) == "a FILE" && value.starts_with("--"))
                    throw UsageError(std::string(arg) + " needs a FILE, not '" + std::string(value) + "': write './" +
                                     std::string(value) + "' for a file of that name");
                option(arg, value);
            } else if (arg.starts_with("--format=") || arg.starts_with("--solve=") || arg.starts_with("--vary=") ||
                       arg.starts_with("--grid=")) {
                // Cut at the first '=', so "--vary=gap=1:5" becomes the option "--vary" with the
                // value "gap=1:5". The options that take a FILE have no such form: "--load=x"
                // falls to the unknown option below.
                option(arg.substr(0, arg.find('=')), arg.substr(arg.find('=') + 1));
            } else if (arg.starts_with("--")) {
                throw UsageError("unknown option '" + std::string(arg) + "'");
            } else {
                // A word with a single dash, such as "-x", also lands here and is refused for want
                // of an '='.
                assign(arg);
            }
        }
        // Left until the last word has been read, because partners such as --solve and --vary may
        // come in either order.
        check();
        // Adds the names given directly to those that material() and listItem() have already put
        // into request_.named. A name can stand there twice; the list is for asking whether a name
        // is in it.
        for (const std::string_view name : named_)
            request_.named.emplace_back(name);
        return std::move(request_);
    }

private:
    // parse() also compares the result with "a FILE" to decide whether a value may start with two
    // dashes. An option without a line of its own here counts as taking a FILE.
    static std::string valueName(std::string_view option)
    {
        if (option == "--format")
            return "a FORMAT";
        if (option == "--solve")
            return "QUANTITY=VALUE";
        if (option == "--vary")
            return "FIELD or FIELD=LO:HI";
        if (option == "--grid")
            return "a number of points N";
        return "a FILE";
    }

    // A template named jar.pdf would hold SVG that no PDF reader opens.
    static bool isSvgName(std::string_view file)
    {
        const std::string extension = std::filesystem::path(file).extension().string();
        // Only the file's side is folded, the other being lower case already: "JAR.SVG" passes,
        // "jar.svg.pdf" has the extension ".pdf" and fails. The cast is needed because tolower is
        // undefined for negative char values.
        return extension.size() == 4 && std::ranges::equal(extension, std::string_view(".svg"), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    }

    // Each option returns from its own branch, and what reaches the end is --load or --save. A
    // repeated --format replaces the earlier one, while the other options refuse a second.
    void option(std::string_view name, std::string_view value)
    {
        if (name == "--solve" || name == "--vary") {
            solveOption(name, value);
            return;
        }
        if (name == "--format") {
            const auto formats = outputFormats();
            const auto known = std::find(formats.begin(), formats.end(), value);
            if (known == formats.end()) {
                std::string names;
                for (const std::string_view format : formats)
                    names += (names.empty() ? "" : ", ") + std::string(format);
                throw UsageError("unknown format '" + std::string(value) + "': give one of " + names);
            }
            request_.format = *known;
            return;
        }
        if (name == "--project") {
            if (request_.projectFile)
                throw UsageError("give one --project");
            request_.projectFile = std::string(value);
            return;
        }
        if (name == "--template") {
            if (!hasCuttingTemplate(calc_))
                throw UsageError("calculator '" + std::string(calc_.name) + "' draws no cutting template");
            if (request_.templateFile)
                throw UsageError("give one --template");
            if (!isSvgName(value))
                throw UsageError("--template writes SVG only: give a FILE ending in .svg, not '" + std::string(value) +
                                 "'");
            request_.templateFile = std::string(value);
            return;
        }
        if (name == "--field-map" || name == "--grid") {
            fieldMapOption(name, value);
            return;
        }
        if (!hasDesignFile(calc_))
            throw UsageError("calculator '" + std::string(calc_.name) + "' has no design file");
        // One member records both options, so this catches --load with --save as well as either
        // one given twice.
        if (request_.design != Request::Design::none)
            throw UsageError("give one --load or --save");
        request_.design = name == "--load" ? Request::Design::load : Request::Design::save;
        request_.designFile = std::string(value);
    }

    void fieldMapOption(std::string_view name, std::string_view value)
    {
        // Tested for --grid as well, so a calculator without a field picture says so before
        // check() could ask for the --field-map that goes with it.
        if (!hasFieldPicture(calc_))
            throw UsageError("calculator '" + std::string(calc_.name) +
                             "' has no field map: give toroid or electrodes");
        if (name == "--field-map") {
            if (request_.fieldMapFile)
                throw UsageError("give one --field-map");
            request_.fieldMapFile = std::string(value);
            return;
        }
        if (request_.grid)
            throw UsageError("give one --grid");
        int points = 0;
        // from_chars accepts neither a leading space nor a plus sign, and it stops at the first
        // character that is no digit. Comparing `end` with the end of the text therefore refuses
        // "50x"; an empty text or a number too large for int comes back as an error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
        if (error != std::errc() || end != value.data() + value.size() || points < field::smallestGrid ||
            points > field::largestGrid)
            throw UsageError("--grid takes a whole number of points a side from " +
                             std::to_string(field::smallestGrid) + " to " + std::to_string(field::largestGrid) +
                             ", not '" + std::string(value) + "'");
        request_.grid = points;
    }

    // NAME=TEXT, NAME=FROM:TO:STEP or NAME=@FILE.
    void assign(std::string_view arg)
    {
        // The first '=' separates the name, so the text may hold more of them.
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos)
            throw UsageError("expected NAME=TEXT, got '" + std::string(arg) + "'");
        const std::string_view given = arg.substr(0, eq);
        const std::string_view text = arg.substr(eq + 1);
        // The word is special only where the calculator has boxes for a material to fill;
        // elsewhere it is looked up like any other name.
        if (given == "material" && !calc_.materialFills.empty()) {
            material(text);
            return;
        }
        // Without the test for an empty item, "=5" would match a calculator that has no list box,
        // since both names would be empty.
        if (!calc_.itemList.item.empty() && given == calc_.itemList.item) {
            listItem(arg, text);
            return;
        }
        const FieldInfo* box = calc_.field(given);
        const ChoiceInfo* group = calc_.choice(given);
        if (!box && !group)
            throw unknownName("has no field", given, fieldNames(true));
        // From here on the stored name is used for the bookkeeping, whichever of its two names the
        // box or group was given by.
        const std::string_view name = box ? box->name : group->name;
        // Catches the box's own text after an item of it; listItem() catches the opposite order.
        if (itemsGiven_ && name == calc_.itemList.field)
            throw UsageError("'" + std::string(arg) + "': give the " + std::string(name) + " as " + std::string(name) +
                             "=TEXT or as " + std::string(calc_.itemList.item) + "=TEXT, not both");
        // A radio group leaves the flag as it was, which is how check() can allow a group beside
        // --load.
        fieldGiven_ = fieldGiven_ || !group;
        named_.emplace_back(name);

        // Looked at before the colon, so that a file name containing one is not read as a range.
        // Boxes and groups can both be swept this way.
        if (text.starts_with('@')) {
            request_.swept.push_back({std::string(given), std::string(arg), textList(arg, text.substr(1))});
            return;
        }
        // A list's items hold colons of their own: its text is never a range.
        if (text.find(':') != std::string_view::npos && name != calc_.itemList.field) {
            // The sweep keeps the name as typed, which is why check() has to pass it through
            // canonicalName() before looking in fixed_.
            request_.swept.push_back({std::string(given), std::string(arg), DecimalRange(text, arg)});
            return;
        }
        // The argument is kept whole, so that check() can quote it as the user wrote it.
        fixed_.emplace(name, arg);
        if (!group) {
            request_.texts.setText(name, std::string(text));
            return;
        }
        // The index is compared as text, so "01" and "+1" are refused. A group of three items
        // takes exactly "0", "1" and "2".
        for (std::size_t i = 0; i < group->items.size(); ++i)
            if (text == std::to_string(i)) {
                request_.texts.setChoice(name, static_cast<int>(i));
                return;
            }
        throw UsageError(std::string(given) + " takes an item index from 0 to " +
                         std::to_string(group->items.size() - 1));
    }

    // material=NAME: its texts go into the boxes it fills, which a later NAME=TEXT
    // may change again; an earlier one would be silently lost, so it is refused.
    void material(std::string_view name)
    {
        const DielectricMaterial* chosen = findDielectricMaterial(name);
        if (!chosen) {
            std::string names;
            for (const DielectricMaterial& m : dielectricMaterials())
                names += (names.empty() ? "" : ", ") + std::string(m.name);
            throw UsageError("unknown material '" + std::string(name) + "': give one of " + names);
        }
        // Looks only in named_, which holds what assign() was given and not what a material
        // filled. A second material= is therefore accepted and writes over the first one's texts.
        for (const MaterialFill& fill : calc_.materialFills) {
            if (std::ranges::find(named_, fill.field) != named_.end())
                throw UsageError("give material= before " + std::string(fill.field) + ", which it fills");
            request_.texts.setText(fill.field, std::string(chosen->text(fill.property)));
            // Recorded as named, so that a --project file does not write its own text over the
            // material's.
            request_.named.emplace_back(fill.field);
        }
    }

    // shape=TEXT, repeated, or shape=@FILE with one a line: the items of the
    // list box in the order given, replacing its default text. NAME=@FILE of
    // the box itself stays a sweep, one whole list a line.
    void listItem(std::string_view arg, std::string_view text)
    {
        const std::string_view field = calc_.itemList.field;
        // named_ holds the box only if assign() was given it by name, so one item after another
        // passes this test.
        if (std::ranges::find(named_, field) != named_.end())
            throw UsageError("'" + std::string(arg) + "': give the " + std::string(field) + " as " +
                             std::string(field) + "=TEXT or as " + std::string(calc_.itemList.item) +
                             "=TEXT, not both");
        // The first item starts from nothing, which drops the default text; later ones continue
        // from what is there. With an item called shape, "shape=a shape=b" leaves "a; b" in the
        // box.
        std::string items = itemsGiven_ ? request_.texts.text(field) : std::string();
        const auto add = [&](std::string_view item) { items += (items.empty() ? "" : "; ") + std::string(item); };
        if (text.starts_with('@')) {
            const ListedTexts lines = textList(arg, text.substr(1));
            for (std::uint64_t i = 0; i < lines.size(); ++i)
                add(lines.text(i));
        } else {
            add(text);
        }
        // From now on assign() refuses a text for the box itself, and the next item is appended
        // instead of starting afresh.
        itemsGiven_ = true;
        // The items are the text of an edit box, so check() must refuse them beside --load like
        // any other box.
        fieldGiven_ = true;
        request_.texts.setText(field, items);
        request_.named.emplace_back(field);
    }

    void solveOption(std::string_view name, std::string_view value)
    {
        // Whichever of --solve and --vary comes first creates the pair, so their order is free. An
        // empty quantity or field marks the half still lacking, and check() refuses a pair left
        // like that.
        if (!request_.solve)
            request_.solve.emplace();
        SolveArguments& solve = *request_.solve;
        const auto eq = value.find('=');
        if (name == "--solve") {
            if (!solve.quantity.empty())
                throw UsageError("give one --solve");
            if (eq == std::string_view::npos)
                throw UsageError("--solve needs QUANTITY=VALUE, got '" + std::string(value) + "'");
            solve.quantity = value.substr(0, eq);
            if (!calc_.quantity(solve.quantity)) {
                std::vector<std::string_view> names;
                for (const QuantityInfo& q : calc_.quantities)
                    names.push_back(q.name);
                throw unknownName("reports no quantity", solve.quantity, names);
            }
            // The target stays a long double, whereas the ends of the --vary range go through
            // Stored and become doubles, as a box's number does.
            solve.target = number(value.substr(eq + 1), "--solve " + std::string(value));
            return;
        }
        if (!solve.field.empty())
            throw UsageError("give one --vary");
        // Without an '=' eq is npos, and substr then yields the whole value as the name.
        const std::string_view given = value.substr(0, eq);
        // Asked before the edit boxes, so that a group gets this explanation and not the message
        // that no such edit box exists.
        if (calc_.choice(given))
            throw UsageError("--vary " + std::string(given) +
                             ": a radio group keeps its item; vary an edit box and give the group as NAME=N");
        const FieldInfo* box = calc_.field(given);
        if (!box)
            throw unknownName("has no edit box", given, fieldNames(false));
        solve.field = box->name;
        // The range stays unset here, which is different from a range of zeros: check() allows a
        // fixed text for the varied box only in this case.
        if (eq == std::string_view::npos)
            return;
        const std::string_view range = value.substr(eq + 1);
        const auto colon = range.find(':');
        const std::string argument = "--vary " + std::string(value);
        if (colon == std::string_view::npos)
            throw UsageError("'" + argument + "': give the range as LO:HI");
        const double low = fieldNumber(range.substr(0, colon), argument);
        const double high = fieldNumber(range.substr(colon + 1), argument);
        // The ends are compared as the doubles they are stored as, so two different texts that
        // come to the same double are refused too. Their order is not tested: "5:1" is passed on
        // as 5 and 1.
        if (!(low != high))
            throw UsageError("'" + argument + "': the range needs two different numbers");
        solve.range = {low, high};
    }

    // Every name an edit box, and with `groups` a radio group, may be given by.
    std::vector<std::string_view> fieldNames(bool groups) const
    {
        // The readable name goes in ahead of the window's name, and closestName() keeps the first
        // of equals, so on a tie the readable one is suggested.
        std::vector<std::string_view> names;
        for (const FieldInfo& f : calc_.fields)
            names.insert(names.end(), {f.readable(), f.name});
        if (groups)
            for (const ChoiceInfo& c : calc_.choices)
                names.insert(names.end(), {c.readable(), c.name});
        return names;
    }

    // "calculator 'gap' has no field 'seperation'; did you mean 'separation'?",
    // pointing at the calculator's own --help.
    UsageError unknownName(std::string_view lacks, std::string_view given,
                           std::span<const std::string_view> names) const
    {
        // The error is returned and not thrown, leaving the throw to the caller.
        std::string message =
            "calculator '" + std::string(calc_.name) + "' " + std::string(lacks) + " '" + std::string(given) + "'";
        if (const auto closest = closestName(given, names))
            message += "; did you mean '" + std::string(*closest) + "'?";
        return UsageError(message, "voltaro-calc " + std::string(calc_.name) + " --help");
    }

    // A number of --solve, read as a field's text is.
    static long double number(std::string_view text, const std::string& argument)
    {
        // A number that cannot be read must become a UsageError here. As a plain Error of another
        // kind than SweepCannotStart it would pass through the command's handlers uncaught.
        try {
            return fieldValue(text).value();
        } catch (const Error& error) {
            throw UsageError("'" + argument + "': " + error.message());
        }
    }

    // A number of --vary, read and stored as a field's text is.
    static double fieldNumber(std::string_view text, const std::string& argument)
    {
        try {
            return Stored(fieldValue(text)).value();
        } catch (const Error& error) {
            throw UsageError("'" + argument + "': " + error.message());
        }
    }

    ListedTexts textList(std::string_view arg, std::string_view file)
    {
        // Appended piece by piece: GCC 12 wrongly warns about `"'" + a + "': "` at -O3.
        std::string quoted = "'";
        quoted += arg;
        quoted += "': ";
        if (file == "-") {
            // The stream can be read through only once, so in "a=@- b=@-" the second is refused;
            // it would find nothing left.
            if (standardInputRead_)
                throw UsageError(quoted + "standard input is already read by another field");
            standardInputRead_ = true;
            return readTextList(standardInput_, std::string(arg));
        }
        std::string cannotRead = quoted;
        cannotRead += "cannot read the file '";
        cannotRead += file;
        cannotRead += '\'';
        // "NAME=@" names no file at all, and is refused before any attempt to open one.
        if (file.empty())
            throw UsageError(cannotRead);
        try {
            return readTextList(std::filesystem::path(file), std::string(arg));
        } catch (const Error& error) {
            // Passed on as it is: the command line reports this kind as a usage error by itself,
            // so it needs no wrapping.
            if (error.kind() == ErrorKind::SweepCannotStart)
                throw;
            // Asked only after the reading failed, to give a clearer reason. The overload with an
            // error code does not throw if the path cannot be examined, and the reader's own
            // message is used then.
            std::error_code ec;
            if (std::filesystem::is_directory(std::filesystem::path(file), ec))
                throw UsageError(cannotRead + ": it is a folder");
            throw UsageError(cannotRead + ": " + error.message());
        }
    }

    // The name a field or group given by either of its names is stored under.
    std::string_view canonicalName(std::string_view given) const
    {
        // Only for names that assign() has let through: those are a box or a group, so when there
        // is no box the choice can be dereferenced without a test.
        const FieldInfo* box = calc_.field(given);
        return box ? box->name : calc_.choice(given)->name;
    }

    // The first broken rule is the one reported. --project is refused only beside --load, so it
    // may accompany a template, a field map, a save or a solve.
    void check() const
    {
        if (request_.solve) {
            const SolveArguments& solve = *request_.solve;
            // Either option alone has created request_.solve and left the other's name empty.
            if (solve.quantity.empty() || solve.field.empty())
                throw UsageError("--solve QUANTITY=VALUE and --vary FIELD go together");
            if (request_.design == Request::Design::save || request_.templateFile)
                throw UsageError("--solve calculates: give no --save or --template");
            // Compares the boxes themselves and not the names, so a sweep given by one name meets
            // a --vary given by the other. A swept radio group finds no edit box and does not
            // match.
            for (const SweptField& swept : request_.swept)
                if (calc_.field(swept.name) == calc_.field(solve.field))
                    throw UsageError("'" + swept.argument + "': " + std::string(calc_.field(solve.field)->readable()) +
                                     " is varied by --vary, so it cannot be swept too");
            // Its text only centres the default range: with a range given it would go unused.
            if (const auto fixed = fixed_.find(solve.field); solve.range && fixed != fixed_.end()) {
                const std::string argument(fixed->second);
                throw UsageError("'" + argument + "': " + std::string(calc_.field(solve.field)->readable()) +
                                 " is varied by --vary over its range, so it takes no text");
            }
        }
        // Named as the fixed text names it, whichever name the sweep used.
        for (const SweptField& field : request_.swept)
            if (const auto fixed = fixed_.find(canonicalName(field.name)); fixed != fixed_.end()) {
                const std::string argument(fixed->second);
                throw UsageError("'" + argument + "': " + argument.substr(0, argument.find('=')) +
                                 " is also swept: give it one text or one sweep");
            }
        if (request_.design == Request::Design::load && request_.projectFile)
            throw UsageError("--load and --project both set the edit boxes: give one of them");
        // Sweeping an edit box sets the flag as well, so "gap=1:5:1" is refused here like "gap=1",
        // while a swept group passes.
        if (request_.design == Request::Design::load && fieldGiven_)
            throw UsageError("--load takes the edit boxes from FILE; only a radio group may be given besides");
        if (request_.design == Request::Design::save && !request_.swept.empty())
            throw UsageError("--save writes one design: give each edit box one text");
        // The first of the output formats stands for none chosen, so Request's default has to be
        // that first one; otherwise every --save would be refused. Naming that format explicitly
        // is accepted.
        if (request_.design == Request::Design::save && request_.format != outputFormats().front())
            throw UsageError("--save prints where it saved, in no other format");
        if (request_.grid && !request_.fieldMapFile)
            throw UsageError("--grid goes with --field-map FILE.csv");
        if (request_.fieldMapFile &&
            (request_.templateFile || request_.solve || request_.design != Request::Design::none ||
             !request_.swept.empty() || request_.format != outputFormats().front()))
            throw UsageError("--field-map writes the field of one calculation: give each field one text, and no "
                             "--solve, --template, --load, --save or --format");
        // --solve and --field-map are missing from this list because the tests above have already
        // refused them beside --template.
        if (request_.templateFile && (request_.design != Request::Design::none || !request_.swept.empty() ||
                                      request_.format != outputFormats().front()))
            throw UsageError(
                "--template draws one calculation: give each field one text, and no --load, --save or --format");
    }

    const Calculator& calc_;
    std::istream& standardInput_;
    Request request_;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, std::string_view, std::less<>> fixed_;  // field name: its NAME=TEXT
    // Set once an edit box gets a text, a sweep or a list item by its name; check() reads it for
    // --load.
    bool fieldGiven_ = false;
    // Boxes filled by material= or by list items are left out; the order tests in material() and
    // listItem() depend on that.
    std::vector<std::string_view> named_;  // the fields and groups given so far
    bool standardInputRead_ = false;
    bool itemsGiven_ = false;  // ITEM=TEXT of the list box
};

}  // namespace

// When `help` is set in the result, the other members may be half filled and have not been
// checked, so the caller must look at it first.
Request parseArguments(const Calculator& calc, std::span<const std::string_view> args, std::istream& standardInput)
{
    return Parser(calc, standardInput).parse(args);
}

}  // namespace voltaro
