/*
 * Writes the two usage texts: one over the whole catalogue, one for a single calculator. Names,
 * default texts, units and several limits are read from the catalogue and from constants of the
 * solver, sweep and field map, so a field added there shows up here by itself; the prose around
 * them is fixed text and has to be kept in step by hand. Both pages share the helpers for columns,
 * name pairs, formats and design file usage, and ask the same three predicates which optional
 * commands to show.
 */
#include "cli/help.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "core/catalogue.h"
#include "core/field/field_map.h"
#include "core/field/field_scene.h"
#include "core/solve/solve.h"
#include "core/sweep/sweep.h"
#include "output/row_writer.h"

namespace voltaro {
namespace {

// `text` and blanks up to `width` characters, for the columns of --help.
std::string padded(std::string_view text, std::size_t width)
{
    // One blank follows even a text that fills its column, so it never runs into the next: 3
    // characters at width 5 become 5, but 30 at width 30 become 31. Nothing is cut, since the new
    // size always exceeds the old.
    std::string column(text);
    column.resize(std::max(width, text.size() + 1), ' ');
    return column;
}

// "separation, Edit2": the readable name, then the window's where it differs.
template <typename Field>
std::string bothNames(const Field& field)
{
    // Serves edit boxes and radio groups alike, as both have readable() and name.
    if (field.readable() == field.name)
        return std::string(field.name);
    // Appended piece by piece: GCC 12 wrongly warns about `a + ", " + b` at -O3.
    std::string both(field.readable());
    both += ", ";
    both += field.name;
    return both;
}

// Joins the known formats into one option, as "[--format csv|json]" would be for just those two.
std::string formatChoice()
{
    std::string choice = "[--format ";
    for (const std::string_view format : outputFormats()) {
        // Only before the first format does the text end in a blank, the one after "--format", so
        // the first gets no bar and each later one does.
        if (choice.back() != ' ')
            choice += '|';
        choice += format;
    }
    return choice + ']';
}

// Two usage lines that continue a list already begun by "usage:". Beside --load only the radio
// groups are offered, since the file gives the edit boxes; --save takes NAME=TEXT.
void designFileUsage(const Calculator& calc, std::ostream& out)
{
    out << "       voltaro-calc " << calc.name << " --load FILE";
    for (const ChoiceInfo& c : calc.choices)
        out << " [" << c.name << "=N]";
    out << "\n       voltaro-calc " << calc.name << " --save FILE [NAME=TEXT]...\n";
}

}  // namespace

void listCalculators(std::ostream& out)
{
    // The seven blanks that begin the later lines match the width of "usage: ", so the commands
    // stand below each other.
    out << "usage: voltaro-calc CALC " << formatChoice()
        << " [NAME=TEXT]...\n"
           "       voltaro-calc CALC --solve QUANTITY=VALUE --vary FIELD[=LO:HI] "
        << formatChoice() << " [NAME=TEXT]...\n"
        << "       voltaro-calc CALC --project FILE [OPTION]... [NAME=TEXT]...\n";
    // Names are gathered here while the design file lines go out at once, so those lines come
    // before the template and field map lines whatever the order of the catalogue.
    std::string drawn;
    std::string mapped;
    for (const Calculator* calc : calculators()) {
        if (hasFieldPicture(*calc)) {
            // The bar goes before each name but the first: names a and b give "a|b".
            if (!mapped.empty())
                mapped += '|';
            mapped += calc->name;
        }
        if (hasDesignFile(*calc))
            designFileUsage(*calc, out);
        if (hasCuttingTemplate(*calc)) {
            if (!drawn.empty())
                drawn += '|';
            drawn += calc->name;
        }
    }
    // Without this test a catalogue with no such calculator would show a command lacking its name.
    if (!drawn.empty())
        out << "       voltaro-calc " << drawn << " --template FILE.svg [NAME=TEXT]...\n";
    if (!mapped.empty())
        out << "       voltaro-calc " << mapped << " --field-map FILE.csv [--grid N] [NAME=TEXT]...\n";
    // The grid default of 256 is plain text in this block, while listFields prints
    // field::pictureGrid; a change of that constant has to be carried over here.
    out << "       voltaro-calc CALC --help\n"
           "       voltaro-calc --help | -h | --version\n\n"
           "Runs a calculator with the default texts of its window; NAME=TEXT sets one edit box,\n"
           "or one radio group to its item index, NAME being the readable name that 'CALC --help'\n"
           "lists or the window's. Prints the lines the calculator appends.\n"
           "NAME=FROM:TO:STEP or NAME=@FILE (@- for standard input, one text a line) sweeps a field:\n"
           "one calculation for each value, every combination of several; --format csv or json\n"
           "writes the numbers of each calculation, one row or object each.\n"
           "--solve finds every value of the edit box FIELD between LO and HI for which the\n"
           "calculation reports VALUE (in the quantity's unit) for QUANTITY, and calculates with it;\n"
           "the other fields may be swept, one solve a row. Status 1 when a solve finds none.\n"
           "--load and --save read and write a Van de Graaff design file as File > Load and\n"
           "File > Save do; see 'voltaro-calc vdg --help'. --template writes the cutting\n"
           "template of the calculation as an SVG file in millimetres instead of printing lines.\n"
           "--field-map writes the potential and field of the calculation on a grid of N x N points\n"
           "(default 256) as CSV instead of printing lines.\n"
           "--project FILE starts from the texts and radio choices that a project file (\"Save\n"
           "project...\") holds for the calculator's window instead of its defaults; NAME=TEXT\n"
           "changes them, and any of the options above may be given with it but --load.\n\n"
           "calculators:\n";
    // A first pass finds the longest name, so that the summaries line up: with a longest name of 8
    // characters, each starts after 2 + 8 + 2 = 12.
    std::size_t widest = 0;
    for (const Calculator* calc : calculators())
        widest = std::max(widest, calc->name.size());
    for (const Calculator* calc : calculators())
        out << "  " << padded(calc->name, widest + 2) << calc->summary << '\n';
}

void listFields(const Calculator& calc, std::ostream& out)
{
    out << "usage: voltaro-calc " << calc.name << ' ' << formatChoice() << " [NAME=TEXT]...\n"
        << "       voltaro-calc " << calc.name << " --solve QUANTITY=VALUE --vary FIELD[=LO:HI] " << formatChoice()
        << " [NAME=TEXT]...\n"
        << "       voltaro-calc " << calc.name << " --project FILE [OPTION]... [NAME=TEXT]...\n";
    // Each optional block prints its own usage line and then its explanation, so a calculator with
    // several options shows them as pairs, one after the other.
    if (hasDesignFile(calc)) {
        designFileUsage(calc, out);
        out << "\n  --load FILE  sets the six edit boxes to the lines of a design file, then calculates\n"
            << "  --save FILE  writes the six edit boxes to a design file and prints where, instead of\n"
            << "               calculating\n";
    }
    if (hasCuttingTemplate(calc)) {
        out << "       voltaro-calc " << calc.name << " --template FILE.svg [NAME=TEXT]...\n\n"
            << "  --template FILE.svg  writes the cutting template of the calculation, at true scale\n"
            << "                       in millimetres, instead of printing its lines\n";
    }
    if (hasFieldPicture(calc)) {
        out << "       voltaro-calc " << calc.name << " --field-map FILE.csv [--grid N] [NAME=TEXT]...\n\n"
            << "  --field-map FILE.csv  writes the potential and field strength of the calculation on N x N\n"
            << "                        points of the half-plane around the electrodes (r from the axis, z up;\n"
            << "                        columns r [cm], z [cm], potential [kV], field [kV/cm]) instead of\n"
            << "                        printing its lines; inside an electrode its potential and no field\n"
            << "  --grid N              the points a side, " << field::smallestGrid << " to " << field::largestGrid
            << " (default " << field::pictureGrid << ")\n";
    }
    out << "\n"
        << calc.summary << "\n\n"
        << "NAME is a field's readable name, as csv and json write it, or its name in the window.\n\nedit boxes:\n";
    // Name pairs of 30 characters or more push their label to the right instead of being cut.
    for (const FieldInfo& f : calc.fields)
        out << "  " << padded(bothNames(f), 30) << f.label << " (default \"" << f.defaultText << "\")\n";
    if (!calc.choices.empty()) {
        out << "\nradio groups (item index):\n";
        for (const ChoiceInfo& c : calc.choices) {
            out << "  " << padded(bothNames(c), 30) << c.caption << ":";
            // The index shown is the one NAME= takes, counted from 0: items inch and cm print as
            // "0 = inch, 1 = cm".
            for (std::size_t i = 0; i < c.items.size(); ++i)
                out << ' ' << i << " = " << c.items[i] << (i + 1 < c.items.size() ? "," : "");
            out << " (default " << c.defaultIndex << ")\n";
        }
    }
    // The boxes named come from this calculator's own fills, while the materials below come from
    // one list that does not depend on the calculator.
    if (!calc.materialFills.empty()) {
        out << "\nmaterial=NAME, given before the boxes it fills, sets";
        for (const MaterialFill& fill : calc.materialFills)
            out << ' ' << fill.field;
        out << " from the material list\n(short-time values of thin samples; a range gives its lower end):\n";
        for (const DielectricMaterial& m : dielectricMaterials())
            out << "  " << padded(m.name, 20) << m.description() << '\n';
    }
    // An empty field name marks a calculator without a list box, for which this whole section is
    // left out.
    if (!calc.itemList.field.empty()) {
        const std::string item(calc.itemList.item);
        const std::string field(calc.itemList.field);
        // Only the two names vary in this text; the shapes, units and sample are fixed. With item
        // "part" and field "parts" it begins "part=TEXT, repeated, gives the parts one at a time".
        out << "\n"
            << item << "=TEXT, repeated, gives the " << field << " one at a time, and " << item
            << "=@FILE one a line of FILE,\nin place of the default " << field << "; " << field
            << "=TEXT gives them all at once, separated by ';', and\n"
            << field << "=@FILE sweeps whole lists, one a line.\nA " << item
            << " is KIND:SIZE,SIZE,...@HEIGHT or KIND:SIZE,SIZE,...@HEIGHT:POTENTIAL:\n"
               "    sphere:RADIUS, torus:OUTER_DIAMETER,TUBE_DIAMETER, capsule:RADIUS,LENGTH or\n"
               "    disk:DIAMETER,THICKNESS; HEIGHT of its centre above the floor; lengths in cm or with their\n"
               "    unit (12in, 12\", 305mm, 0.3m); POTENTIAL a fraction of the voltage, 1 when left out, 0\n"
               "    for an earthed part. The sphere on a column with a corona ring around it:\n"
               "    "
            << item << "=sphere:25@150 " << item << "=torus:80,6@150 " << item << "=capsule:5,60@90\n";
    }
    // The limit counts combinations, not the values of one field: sweeps of 10 and 20 values make
    // 200 calculations.
    out << "\nNAME=FROM:TO:STEP takes FROM, FROM+STEP, ... up to TO; NAME=@FILE one text per line of FILE\n"
           "(@-: standard input). Several give every combination, the first named varying slowest;\n"
           "at most "
        << mostSweepRows << " calculations.\n";

    // Of the solver's figures only defaultScanPoints is read from its constant; the two decades,
    // the million and the range of 1/100 to 100 are words to change along with the solver.
    out << "\n--solve QUANTITY=VALUE --vary FIELD=LO:HI prints, for each value of FIELD from LO to HI that\n"
           "gives QUANTITY the VALUE, 'FIELD = VALUE gives QUANTITY ...' (6 digits) and the lines of the\n"
           "calculation with that text (csv and json: its row). It scans "
        << defaultScanPoints
        << " values (logarithmic\nwhen LO and HI have one sign and span more than two decades; on each side of 0 when "
           "they\n"
           "reach or span 0 and one is a million or more in size), looks closer beside values that stop\n"
           "and where the quantity turns towards VALUE, then refines each change of sign to the field's\n"
           "full resolution. Without =LO:HI the range is 1/100 to 100 times the field's value (0 to 100\n"
           "for 0).\n";

    // A quantity with an empty unit says so, rather than leaving its column blank.
    out << "\nquantities (csv and json, in the order calculated):\n";
    for (const QuantityInfo& q : calc.quantities)
        out << "  " << padded(q.name, 28) << (q.unit.empty() ? "(no unit)" : q.unit) << '\n';
    // Cases are the last section, so returning here skips nothing else; a section added further
    // down would be lost for calculators without cases.
    if (calc.cases.empty())
        return;
    out << "\ncases:\n";
    for (const CaseInfo& kind : calc.cases) {
        out << "  " << padded(kind.name, 28);
        for (std::size_t i = 0; i < kind.values.size(); ++i)
            out << (i ? ", " : "") << kind.values[i];
        out << '\n';
    }
}

}  // namespace voltaro
