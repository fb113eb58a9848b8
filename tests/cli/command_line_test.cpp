/*
 * Runs the command line with lists of arguments, and in some tests with a text for standard input,
 * and checks the exit status, the standard output and the standard error that come back. Status 0
 * goes with a finished calculation, 1 with a fault or a refused calculation, and 2 with arguments
 * that are refused before any calculation. Expected results come from fixed texts, from a second
 * run that must give the same, or straight from the calculators, the SVG writer and the field
 * solver. Tests that read or write files work in a temporary folder of their own, held by a
 * fixture or a local variable.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/calculators/leyden_jar.h"
#include "core/catalogue.h"
#include "core/drawing/svg_writer.h"
#include "core/field/field_map.h"
#include "core/field/field_solution.h"
#include "core/number/fixed_text.h"
#include "support/case_name.h"
#include "support/command_line_run.h"
#include "support/temp_folder.h"
#include "support/worked_examples.h"

namespace voltaro {
namespace {

using testing_support::calc;
using testing_support::linesOf;
using testing_support::PrintTo;
using testing_support::Result;

// No field is given, so the calculator's own starting texts must give the worked example. The
// whole output is compared, each line with its line break, so an extra blank line or a missing
// last break fails as well.
TEST(CommandLine, PrintsTheLinesOfTheWorkedExample)
{
    const Result r = calc({"vdg"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string expected;
    for (const std::string& line : testing_support::vanDeGraaffWorkedExample)
        expected += line + "\n";
    EXPECT_EQ(r.out, expected);
}

TEST(CommandLine, FieldsAndChoicesByName)
{
    // RGvoltage=1 chooses the voltage as given instead of the maximum; without it the 50 in
    // Evoltage would not become the terminal voltage.
    const Result r = calc({"vdg", "RGvoltage=1", "Evoltage=50"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Terminal voltage:  50.0 kV\n"), std::string::npos);
}

// Two argument lists that must mean the same, one with the windows' names and one with the
// readable names. The name becomes the last part of the test's name, so it may hold only letters
// and digits and must differ from case to case.
struct NamedFieldsCase {
    const char* name;
    std::vector<std::string_view> byWindowNames;
    std::vector<std::string_view> byReadableNames;
};

class ReadableNames : public testing::TestWithParam<NamedFieldsCase> {};

// The two runs are compared with each other and not with a fixed text, so a case may fault as long
// as both faults are alike. The Csv case does so: its sweep 1, 0, -1 passes through a ball radius
// of 0.
TEST_P(ReadableNames, GiveWhatTheWindowsNamesGive)
{
    const Result byWindow = calc(GetParam().byWindowNames);
    const Result byReadable = calc(GetParam().byReadableNames);
    EXPECT_EQ(byReadable.status, byWindow.status);
    EXPECT_EQ(byReadable.out, byWindow.out);
    EXPECT_EQ(byReadable.err, byWindow.err);
}

// Mixed keeps one window name beside a readable one, to show that both kinds can stand in one
// command. SweptAndGiven gives one field a sweep and then a single text, the second time under
// different names, so the two names must be counted as one field there too.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadableNames,
    testing::Values(
        NamedFieldsCase{"Texts",
                        {"vdg", "RGvoltage=1", "Evoltage=50"},
                        {"vdg", "terminal_voltage_choice=1", "given_terminal_voltage=50"}},
        NamedFieldsCase{
            "Sweep", {"gap", "RadioGroup1=0:1:1", "Edit2=1:3:1"}, {"gap", "arrangement=0:1:1", "separation=1:3:1"}},
        NamedFieldsCase{
            "Csv", {"gap", "Edit1=1:-1:-1", "--format=csv"}, {"gap", "ball_radius=1:-1:-1", "--format=csv"}},
        NamedFieldsCase{
            "Json", {"disks", "EA=20", "--format=json"}, {"disks", "plate_smaller_size=20", "--format=json"}},
        NamedFieldsCase{"Mixed", {"plate", "Ew=12", "El=14"}, {"plate", "dielectric_plate_width=12", "El=14"}},
        NamedFieldsCase{"SweptAndGiven", {"gap", "Edit2=1:2:1", "Edit2=3"}, {"gap", "separation=1:2:1", "Edit2=3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The repeat is found by field and not by spelling. The message quotes the second argument as it
// was typed, but calls the field by its readable name.
TEST(CommandLine, OneFieldSweptByBothNamesIsSweptTwice)
{
    const Result r = calc({"gap", "Edit2=1:2:1", "separation=3:4:1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'separation=3:4:1': separation is swept twice"), std::string::npos) << r.err;
}

TEST(CommandLine, FaultKeepsEarlierLinesAndReportsTheMessage)
{
    // A belt width of 0 does no harm until a later step divides by it. The pulley speed is worked
    // out before that step and stays in the output; the charging time comes after it and must be
    // missing. The warning stands before the fault on standard error.
    const Result r = calc({"vdg", "Ewidth=0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "voltaro-calc: warning: the belt width is 0 cm, and every size must be more than 0\n"
                     "Floating point division by zero.\n");
    EXPECT_NE(r.out.find("Pulley rotation speed 1948.82 rpm\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Charging time"), std::string::npos);
}

TEST(CommandLine, RefusedTextIsAFaultNamingItsField)
{
    // Unlike a fault in the middle of a calculation, a text that is no number leaves no lines at
    // all, since the boxes are read first.
    const Result r = calc({"vdg", "Eradius=6.75cm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "voltaro-calc: terminal_radius: '6.75cm' is not a valid number\n");
    // By its readable name whichever name it was given by, in a sweep's row, a
    // solve and a template alike; the CSV keeps the message box's words.
    EXPECT_EQ(calc({"gap", "separation=5cm"}).err, "voltaro-calc: separation: '5cm' is not a valid number\n");
    // The same box under its window name: the message must not change with the name used.
    EXPECT_EQ(calc({"gap", "Edit2=5cm"}).err, "voltaro-calc: separation: '5cm' is not a valid number\n");
    // "@-" takes the swept texts from standard input, one a line: the first row, 1, is good and
    // the second, 5cm, faults.
    const Result swept = calc({"gap", "separation=@-", "--format", "csv"}, "1\n5cm\n");
    EXPECT_EQ(swept.status, 1);
    EXPECT_EQ(swept.err, "voltaro-calc: separation: '5cm' is not a valid number\n");
    // The fault cell holds the words without the field's name, which stands on standard error
    // alone.
    EXPECT_NE(swept.out.find(",'5cm' is not a valid number,"), std::string::npos) << swept.out;
    // The bad text is in a box that is neither solved for nor varied, and it is still named.
    EXPECT_EQ(calc({"gap", "--solve", "spark_voltage=50000", "--vary", "separation=0.1:20", "Edit1=1 cm"}).err,
              "voltaro-calc: ball_radius: '1 cm' is not a valid number\n");
    // The folder is missing too, and that alone would give "Invalid filename." The message about
    // the field shows that the texts are read before the file is opened.
    EXPECT_EQ(calc({"leyden", "--template", "/nonexistent/jar.svg", "Eh=5 cm"}).err,
              "voltaro-calc: plate_length: '5 cm' is not a valid number\n");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/jar.svg"));
    // A length box takes a unit, and is named all the same.
    EXPECT_EQ(calc({"toroid", "outer_diameter=12 ft"}).err,
              "voltaro-calc: outer_diameter: '12 ft' is not a valid number\n");
}

TEST(CommandLine, ALeydenJarOfNoDielectricIsWarnedOfWithItsLinesAsTheyWere)
{
    // The negative constant carries through to a capacitance of -72.82 pF. That is a warning and
    // no fault, so the status stays 0 and the lines are printed in full.
    const Result r = calc({"leyden", "Ee=-2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nCapacitance (2 cylinders) =  -72.82 pF\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "voltaro-calc: warning: the relative dielectric constant is -2, and it must be more than 0\n");
}

TEST(CommandLine, FaultsKeepTheMessageBoxsWords)
{
    // In floating point, a number other than 0 divided by 0 is a division by zero, while 0 divided
    // by 0 is an invalid operation; the added Edmax turns the first fault into the second. 1e309
    // lies above the largest double, about 1.8e308, and so overflows.
    EXPECT_EQ(calc({"leyden", "Es=0"}).err, "Floating point division by zero.\n");
    EXPECT_EQ(calc({"leyden", "Es=0", "Edmax=6.45"}).err, "Invalid floating point operation.\n");
    EXPECT_EQ(calc({"vdg", "Eradius=1e309"}).err, "Floating point overflow.\n");
}

TEST(CommandLine, UsageErrors)
{
    // Each list must be refused from its arguments alone. The design files named here need not
    // exist: a failed load gives status 1, so status 2 shows that the clash was found before a
    // file was opened. Two fields cannot both take "@-", as there is one standard input to read.
    for (const auto& args :
         std::vector<std::vector<std::string_view>>{{},
                                                    {"nosuch"},
                                                    {"vdg", "Enothing=1"},
                                                    {"vdg", "Eradius"},
                                                    {"vdg", "RGvoltage=2"},
                                                    {"vdg", "RGvoltage=x"},
                                                    {"vdg", "--load"},
                                                    {"vdg", "--load", "a.vdg", "Eradius=1"},
                                                    {"vdg", "Evoltage=1", "--load", "a.vdg"},
                                                    {"vdg", "--load", "a.vdg", "--save", "b.vdg"},
                                                    {"vdg", "--load", "a.vdg", "Eradius=1:2:1"},
                                                    {"vdg", "--save", "a.vdg", "Eradius=1:2:1"},
                                                    {"vdg", "--save", "a.vdg", "--format", "csv"},
                                                    {"vdg", "--format"},
                                                    {"vdg", "--format", "xml"},
                                                    {"vdg", "--nosuch"},
                                                    {"gap", "Edit2=@"},
                                                    {"gap", "Edit2=@-", "Edit1=@-"},
                                                    {"dielectric", "material=unobtainium"},
                                                    {"dielectric", "dielectric_strength=30", "material=mica"},
                                                    {"dielectric", "relative_permittivity=1:2:1", "material=mica"},
                                                    {"leyden", "Ee=3", "material=mica"},
                                                    {"gap", "material=mica"}}) {
        const Result r = calc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The words are left open here; the tests for single messages hold them fixed.
        EXPECT_NE(r.err, "");
    }
}

TEST(CommandLine, AMaterialFillsItsBoxesBeforeTheFieldsNamedAfterIt)
{
    // Polyethylene fills two boxes, the permittivity with 2.3 and the strength with 18 kV/mm.
    // Through a wall of 0.25 cm, or 2.5 mm, that gives 18 × 2.5 = 45 kV for the puncture, and the
    // working voltage is a third of it, 15 kV.
    const Result polyethylene = calc({"dielectric", "material=polyethylene"});
    EXPECT_EQ(polyethylene.status, 0);
    EXPECT_NE(polyethylene.out.find("wall 0.25 cm, εr 2.3, 18 kV/mm,"), std::string::npos);
    EXPECT_NE(polyethylene.out.find("\nPuncture voltage:           45 kV\n"), std::string::npos);
    EXPECT_NE(polyethylene.out.find("\nWorking voltage:            15 kV\n"), std::string::npos);

    // A field given after the material replaces what the material filled in: mica leaves its
    // permittivity of 5.4 and the strength becomes 30.
    EXPECT_EQ(calc({"dielectric", "material=mica", "dielectric_strength=30"}).out,
              calc({"dielectric", "relative_permittivity=5.4", "dielectric_strength=30"}).out);
    // The jar takes the permittivity of the same material in its box Ee.
    EXPECT_EQ(calc({"leyden", "material=mica"}).out, calc({"leyden", "Ee=5.4"}).out);

    // In this order the material would overwrite the 30 already given, so the command is refused
    // rather than dropping a text without a word.
    const Result reversed = calc({"dielectric", "dielectric_strength=30", "material=mica"});
    EXPECT_EQ(reversed.err, "voltaro-calc: give material= before dielectric_strength, which it fills\n"
                            "Try 'voltaro-calc --help'.\n");
}

TEST(CommandLine, HelpListsCalculatorsAndFields)
{
    // The general help needs no calculator, and asking for help is a success, with status 0.
    const Result all = calc({"--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("vdg"), std::string::npos);

    const Result vdg = calc({"vdg", "--help"});
    EXPECT_EQ(vdg.status, 0);
    // Both names of a field stand on one line, the readable one first, with the starting text in
    // quotes. A choice lists its numbers and their meanings instead, and its default has no
    // quotes.
    EXPECT_NE(vdg.out.find("\n  terminal_radius, Eradius      Terminal radius (cm) (default \"6.75\")\n"),
              std::string::npos);
    EXPECT_NE(vdg.out.find("\n  terminal_voltage_choice, RGvoltage Terminal voltage: 0 = maximum, 1 = as given "
                           "(default 0)\n"),
              std::string::npos);
    // Load allows the choice beside the file but no edit boxes, while save takes fields of both
    // kinds; the two usage lines tell them apart.
    EXPECT_NE(vdg.out.find("voltaro-calc vdg --load FILE [RGvoltage=N]\n"), std::string::npos);
    EXPECT_NE(vdg.out.find("voltaro-calc vdg --save FILE [NAME=TEXT]...\n"), std::string::npos);
    EXPECT_NE(vdg.out.find("\n  terminal_capacitance        pF\n"), std::string::npos);
}

TEST(CommandLine, HelpListsEveryQuantityWithItsUnitAndEveryCase)
{
    // Runs over the catalogue itself, so a calculator added there is checked here without a change
    // to this test.
    for (const Calculator* c : calculators()) {
        const std::string out = calc({c->name, "--help"}).out;
        for (const QuantityInfo& q : c->quantities) {
            const std::string unit = q.unit.empty() ? "(no unit)" : std::string(q.unit);
            EXPECT_NE(out.find("  " + std::string(q.name) + " "), std::string::npos) << q.name;
            // The search for the unit starts where the quantity's name stands, so the same unit
            // further up in the help does not count. If the name is missing, the search starts
            // past the end and fails as well.
            EXPECT_NE(out.find(" " + unit + "\n", out.find("  " + std::string(q.name) + " ")), std::string::npos)
                << q.name;
        }
        for (const CaseInfo& kind : c->cases)
            EXPECT_NE(out.find("  " + std::string(kind.name) + " "), std::string::npos) << kind.name;
    }
}

// Splits a record at its commas. getline gives no cell after a last comma, so that empty cell is
// added by hand: "a,b," gives three cells, and an empty record gives none. Quotes have no meaning
// here, so a quoted text with a comma becomes several cells; use it for cells that stand before
// such a text.
std::vector<std::string> cellsOf(const std::string& record)
{
    std::vector<std::string> cells;
    std::istringstream in(record);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    if (!record.empty() && record.back() == ',')
        cells.emplace_back();
    return cells;
}

TEST(CommandLine, CsvSweepOfTheGapMatchesTheLogLines)
{
    // From 0.5 to 20 in steps of 0.5 makes 40 rows, and the header makes 41 records. The end value
    // belongs to the sweep.
    const Result r = calc({"gap", "Edit2=0.5:20:0.5", "--format", "csv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 41u);
    const auto header = cellsOf(records[0]);
    // When the name is not found, the result equals the number of columns, which the next check
    // catches before it is used as an index.
    const auto column = std::find(header.begin(), header.end(), "spark_voltage [V]") - header.begin();
    ASSERT_LT(static_cast<std::size_t>(column), header.size());
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto cells = cellsOf(records[i]);
        // The separation goes back into a plain run just as the CSV wrote it, so the cell must be
        // a text that the box takes and that the log repeats letter for letter.
        const std::string separation = cells[1];
        const std::string line = linesOf(calc({"gap", "Edit2=" + separation}).out).at(1);
        // The CSV carries more digits than the log. The number is written again with one decimal,
        // as the log has it, before the two are compared.
        const std::string voltage = fixedText(std::strtod(cells[column].c_str(), nullptr), 5, 1);
        EXPECT_NE(line.find("d: " + separation + " cm, Spark voltage: " + voltage + " V"), std::string::npos) << line;
    }
    EXPECT_EQ(cellsOf(records.back())[1], "20");
}

TEST(CommandLine, CsvOfATerminalFarAboveTheFloorHasPeeksOnsetInStandardAir)
{
    // The height is in centimetres: 1e9 cm is the 10^7 m spoken of below. Neither temperature nor
    // pressure is given, so the starting texts must themselves stand for standard air.
    const Result r = calc({"terminal", "--format", "csv", "radius=10", "height=1e9", "surface_factor=1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 2u);
    const auto header = cellsOf(records[0]);
    const auto cells = cellsOf(records[1]);
    ASSERT_EQ(cells.size(), header.size());
    // Looks a cell up by its header. EXPECT_LT does not stop the test, so a missing name goes on
    // to cells.at, which throws instead of reading past the end.
    const auto value = [&](const std::string& name) {
        const auto column = std::find(header.begin(), header.end(), name) - header.begin();
        EXPECT_LT(static_cast<std::size_t>(column), header.size()) << name;
        return std::strtold(cells.at(static_cast<std::size_t>(column)).c_str(), nullptr);
    };
    // Compared exactly: in standard air the density must be 1 with no rounding left over, because
    // it enters the onset voltage.
    EXPECT_EQ(value("relative_air_density"), 1);
    // The floor 10^7 m below takes R/2h = 5·10^-9 of it.
    const long double peek = 27.2L * (1 + 0.54L / std::sqrt(10.0L)) * 10;
    // For a radius of 10 cm this is 27.2 × (1 + 0.54 / √10) × 10, about 318.4 kV. The tolerance of
    // 1e-8 is twice the 5e-9 that the floor takes away, so it lets the floor through and little
    // else.
    EXPECT_NEAR(value("onset_voltage [kV]"), peek, 1e-8L * peek);
}

// A disk machine, charged ring 9 to 13 cm, 40 turns a second, one face at
// 30 kV/cm in standard air: σ = ε₀·E = 26.56 µC/m², I = π(r₂² − r₁²)·f·σ = 29.37 µA.
TEST(CommandLine, CsvOfADiskMachineHasItsCurrentAndNeverFaultsWhereLeakageHoldsIt)
{
    // The leakage takes the values 1 and 2, so there are two rows under the header, and the loop
    // expects the same current from both, as leakage does not change what the disk delivers.
    const Result r = calc({"machine", "--format", "csv", "kind=1", "inner_radius=9", "outer_radius=13",
                           "revolutions=40", "charged_faces=1", "leakage_resistance=1:2:1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 3u);
    const auto header = cellsOf(records[0]);
    for (std::size_t row = 1; row < records.size(); ++row) {
        const auto cells = cellsOf(records[row]);
        ASSERT_EQ(cells.size(), header.size());
        const auto cell = [&](const std::string& name) {
            const auto column = std::find(header.begin(), header.end(), name) - header.begin();
            EXPECT_LT(static_cast<std::size_t>(column), header.size()) << name;
            return cells.at(static_cast<std::size_t>(column));
        };
        EXPECT_EQ(cell("relative_air_density"), "1");
        EXPECT_NEAR(std::strtold(cell("surface_charge_density [µC/m²]").c_str(), nullptr), 26.56L, 0.005L);
        // π × (0.13² - 0.09²) m² × 40 turns a second × 26.56 µC/m² = 29.37 µA, held to 0.1 %.
        EXPECT_NEAR(std::strtold(cell("current [µA]").c_str(), nullptr), 29.37L, 0.001L * 29.37L);
        // 29.4 µA × 1 or 2 GΩ holds the jars far below 100 kV: no time, no fault.
        EXPECT_EQ(cell("charging_time [s]"), "");
        // The voltage settles at 29.37 kV for 1 GΩ and 58.74 kV for 2 GΩ. The case "never" is what
        // explains the empty time cell; without it, the cell would look like that of a row that
        // faulted.
        EXPECT_EQ(cell("charging"), "never");
        EXPECT_EQ(cell("fault"), "");
    }
}

// The published spark-over voltages of 2 cm spheres in standard air: 4.7 kV at
// 1 mm and 30.8 kV at 10 mm (IEC 60052, as in Kuffel, Zaengl and Kuffel, High
// Voltage Engineering: Fundamentals, table 3.3), within 10 % and 3 %.
TEST(CommandLine, CsvSweepOfTwoCentimetreSpheresMeetsThePublishedTable)
{
    // Spacing is in centimetres, so row 1 is 1 mm and row 10 is 10 mm, the two points of the
    // table. A step of 0.1 has no exact binary form, and the end value of 1 must be reached all
    // the same. The temperature and pressure given are those of standard air, which the loop
    // confirms by a density of exactly 1.
    const Result r =
        calc({"spheregap", "--format", "csv", "diameter=2", "spacing=0.1:1:0.1", "temperature=20", "pressure=101.325"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 11u);
    const auto header = cellsOf(records[0]);
    const auto column = [&](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name) - header.begin();
        EXPECT_LT(static_cast<std::size_t>(at), header.size()) << name;
        return static_cast<std::size_t>(at);
    };
    const auto value = [&](std::size_t row, const std::string& name) {
        return std::strtold(cellsOf(records.at(row)).at(column(name)).c_str(), nullptr);
    };
    for (std::size_t row = 1; row <= 10; ++row) {
        EXPECT_EQ(value(row, "relative_air_density"), 1);
        EXPECT_EQ(cellsOf(records[row]).at(column("validity")), "calibrated");
    }
    // Dividing by the table's value makes the tolerance a share of it: 10 % allows 4.23 to 5.17 kV
    // at 1 mm, and 3 % allows about 29.9 to 31.7 kV at 10 mm.
    EXPECT_NEAR(value(1, "breakdown_voltage [kV]") / 4.7L, 1, 0.10L);
    EXPECT_NEAR(value(10, "breakdown_voltage [kV]") / 30.8L, 1, 0.03L);
}

TEST(CommandLine, JsonOfTheLeydenJarHasTheSectorsOfBothPlates)
{
    // With its starting texts the jar's cup tapers, so both plates unroll into sectors of a ring
    // and not into rectangles.
    const Result r = calc({"leyden", "--format", "json"});
    EXPECT_EQ(r.status, 0);
    const auto object = nlohmann::json::parse(r.out);
    // Each plate has the same set of names with its own prefix, such as external_outer_radius and
    // internal_angle. The check for a number matters because a quantity that was not reached has
    // no value.
    for (const std::string plate : {"external", "internal"}) {
        EXPECT_EQ(object["cases"][plate + "_plate_shape"], "annular_sector");
        for (const std::string q : {"_outer_radius", "_inner_radius", "_angle"})
            EXPECT_TRUE(object["quantities"][plate + q]["value"].is_number()) << plate + q;
    }
    EXPECT_NEAR(object["quantities"]["external_outer_radius"]["value"].get<double>(), 68.55, 0.005);
    EXPECT_EQ(object["quantities"]["internal_angle"]["unit"], "degrees");
    EXPECT_EQ(object["lines"].size(), 21u);
    // A calculation without a fault still has the member, set to null, so a reader can ask for it
    // without testing whether it is there.
    EXPECT_TRUE(object["fault"].is_null());
}

TEST(CommandLine, AFaultingRowIsWrittenAndTheSweepGoesOn)
{
    // The radius runs through 1, 0 and -1. The middle row faults and the last is still calculated,
    // but one fault is enough to make the status of the whole run 1.
    const Result csv = calc({"gap", "Edit1=1:-1:-1", "--format=csv"});
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, "Floating point division by zero.\n");
    const auto records = linesOf(csv.out);
    ASSERT_EQ(records.size(), 4u);
    // The inputs are written although the row faulted, and the quantities it did not reach are
    // empty cells. The warning has a comma of its own and is therefore quoted; the fault has none
    // and is not.
    EXPECT_EQ(records[2], "0,10,30000,0,,,two_balls,Floating point division by zero,"
                          "\"the ball radius is 0 cm, and every size must be more than 0\"");
    EXPECT_EQ(cellsOf(records[3])[0], "-1");

    const Result json = calc({"gap", "Edit1=1:-1:-1", "--format", "json"});
    EXPECT_EQ(json.status, 1);
    // A JSON sweep writes one object a line and no header, so the faulting row is at index 1 here
    // but at index 2 in the CSV.
    EXPECT_EQ(nlohmann::json::parse(linesOf(json.out)[1])["fault"], "Floating point division by zero");

    // In plain lines the faulting calculation leaves nothing on standard output, so the radii 1
    // and -1 account for all four lines.
    const Result lines = calc({"gap", "Edit1=1:-1:-1"});
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(linesOf(lines.out).size(), 4u) << "two calculations of two lines each";
}

// The plate of 1000 pF is larger than its dielectric: the lines stay as the log
// has them, the warnings go where each format keeps them, and it is no failure.
TEST(CommandLine, WarningsOfADesignThatCannotBeBuilt)
{
    const std::string plate = "the capacitor plate, 28.5728 x 28.5728 cm, is larger than its dielectric, 10 x 10 cm";
    const std::string disk = "the disk plate, 32.3309 cm across, is larger than its dielectric, 10 x 10 cm";

    const Result lines = calc({"plate", "Ec=1000"});
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.err, "voltaro-calc: warning: " + plate + "\nvoltaro-calc: warning: " + disk + "\n");
    // The margin is half of what is left over: (10 - 28.5728) / 2 = -9.29 cm. It is printed as it
    // comes out, sign included.
    EXPECT_NE(lines.out.find("Margin in the plate:      -9.29 cm\n"), std::string::npos) << lines.out;
    EXPECT_EQ(lines.out.find("warning"), std::string::npos);

    const Result csv = calc({"plate", "Ec=1000", "--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, "");
    const auto records = linesOf(csv.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].ends_with(",fault,warnings")) << records[0];
    // Both warnings share the last cell, joined by a semicolon, and are quoted because they
    // contain commas. The empty cell in front of them is the fault. In this format standard error
    // stays empty, since the row already carries the warnings.
    EXPECT_TRUE(records[1].ends_with(",,\"" + plate + "; " + disk + "\"")) << records[1];

    const Result json = calc({"plate", "Ec=1000", "--format", "json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    const auto object = nlohmann::json::parse(json.out);
    EXPECT_TRUE(object["fault"].is_null());
    EXPECT_EQ(object["warnings"], nlohmann::json::array({plate, disk}));

    const Result buildable = calc({"plate", "--format", "json"});
    EXPECT_EQ(buildable.err, "");
    // No warnings means an empty list and not null, unlike the fault.
    EXPECT_EQ(nlohmann::json::parse(buildable.out)["warnings"], nlohmann::json::array());
}

TEST(CommandLine, SweepsFromStandardInputAndFromAFile)
{
    // Windows and Unix line ends are mixed on purpose: a carriage return left on "20" would make
    // it no number. "6,75" is refused for its decimal comma, and that row makes the status 1.
    const Result r = calc({"disks", "EA=@-", "--format", "csv"}, "20\r\n80\n6,75\n");
    EXPECT_EQ(r.status, 1);
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 4u);
    // A plate of 100 x 20 gives two disks side by side, each with a radius of half the smaller
    // size, 10.
    EXPECT_EQ(records[1], "100,20,10,side_by_side,,");
    // A text that cannot be read leaves even the input cells of its row empty. The comma inside
    // the message is why it is quoted.
    EXPECT_EQ(records[3], ",,,,\"'6,75' is not a valid number\",");

    testing_support::TempFolder folder;
    const std::string file = (folder / "sizes.txt").string();
    // The same list without a break after the last line: that line must count all the same and
    // give the same output as standard input.
    testing_support::writeBytes(file, "20\r\n80\n6,75");
    const Result fromFile = calc({"disks", "EA=@" + file, "--format", "csv"});
    EXPECT_EQ(fromFile.out, r.out);
    // A list of sweep texts that cannot be opened is a usage error, status 2, whereas a design
    // file that cannot be loaded is a fault, status 1.
    EXPECT_EQ(calc({"disks", "EA=@" + file + ".missing"}).status, 2);
}

TEST(CommandLine, TwoSweepsGiveEveryCombination)
{
    // Two arrangements times three separations make six rows and a header. The arrangement, given
    // first, changes slowest, as the outer loop; the pairs are read from cell 3, the arrangement,
    // and cell 1, the separation.
    const Result r = calc({"gap", "RadioGroup1=0:1:1", "Edit2=1:3:1", "--format", "csv"});
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 7u);
    std::vector<std::string> pairs;
    for (std::size_t i = 1; i < records.size(); ++i)
        pairs.push_back(cellsOf(records[i])[3] + "/" + cellsOf(records[i])[1]);
    EXPECT_EQ(pairs, (std::vector<std::string>{"0/1", "0/2", "0/3", "1/1", "1/2", "1/3"}));
}

TEST(CommandLine, SweepUsageErrorsNameTheArgument)
{
    // A step of 0 would never reach the end and a step of -1 would walk away from it, so both are
    // refused like the texts that are no numbers. The message must quote the argument, as a
    // command may hold several sweeps.
    for (const std::string arg : {"Edit2=1:2:0", "Edit2=1:2:-1", "Edit2=a:2:1", "Edit2=1:b:1", "Edit2=1:2:c"}) {
        const Result r = calc({"gap", arg});
        EXPECT_EQ(r.status, 2) << arg;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("'" + arg + "'"), std::string::npos) << r.err;
    }
    // Each sweep alone is within the limit; together they make 10,000 × 1,001 = 10,010,000 rows,
    // just above it. The product must be checked before the first row is written.
    const Result tooMany = calc({"gap", "Edit1=1:10000:1", "Edit2=1:1001:1"});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(tooMany.err.find("at most 10,000,000 rows"), std::string::npos);
}

// Gives the design file tests a folder and one file name to share. GoogleTest makes a new object
// for each test, so no file is carried from one test to the next.
class CommandLineDesignTest : public testing::Test {
protected:
    // Returns the same path on each call. With bytes it writes the file first; without them it
    // touches nothing, so design() names either a file written earlier in the test or one that
    // does not exist yet.
    std::string design(const std::string& bytes = {})
    {
        const std::string file = (folder_ / "design.vdg").string();
        if (!bytes.empty())
            testing_support::writeBytes(file, bytes);
        return file;
    }
    std::string bytesOf(const std::string& file) { return testing_support::fileBytes(file); }

    testing_support::TempFolder folder_;
};

TEST_F(CommandLineDesignTest, LoadCalculatesWithTheTextsOfTheFile)
{
    // One text a line, in the order of the boxes. The last is written 1e2, so it must be read as a
    // number to match the starting voltage. The choice is not part of the file.
    const std::string file = design("6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n1e2\r\n");
    const Result maximum = calc({"vdg", "--load", file});
    EXPECT_EQ(maximum.status, 0);
    EXPECT_EQ(maximum.out, calc({"vdg"}).out);

    // The maximum voltage does not need the sixth text, so this run with the voltage as given is
    // the one that tests it. It also shows that a choice may stand beside --load.
    const Result asGiven = calc({"vdg", "--load", file, "RGvoltage=1"});
    EXPECT_EQ(asGiven.out, calc({"vdg", "RGvoltage=1"}).out);
}

TEST_F(CommandLineDesignTest, LoadOfAOneLineFileStopsAtStepNine)
{
    // The file ends after the radius, and the sizes it does not give count as 0, hence the three
    // warnings.
    const Result r = calc({"vdg", "--load", design("10")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "voltaro-calc: warning: the belt width is 0 cm, and every size must be more than 0\n"
                     "voltaro-calc: warning: the pulley diameter is 0 cm, and every size must be more than 0\n"
                     "voltaro-calc: warning: the distance between the pulley centres is 0 cm, and every size "
                     "must be more than 0\n"
                     "Invalid floating point operation.\n");
    // What needs the radius alone comes out: 10 cm at 30 kV/cm gives 300 kV, and 11.12 pF × 300 kV
    // gives 3.336 µC. The belt's figures are 0, and the calculation stops at the first step that
    // cannot be done with sizes of 0.
    EXPECT_EQ(r.out, "\n"
                     "Van de Graaff generator calculations\n"
                     "Maximum voltage: 300.0 kV\n"
                     "Terminal voltage: 300.0 kV\n"
                     "Belt length:   0.0 cm\n"
                     "Charging current:   0.00 µA\n"
                     "Terminal capacitance:  11.12 pF\n"
                     "Stored energy: 0.5005 J\n"
                     "Terminal charge: 3.3364 µC\n"
                     "Electrical power: 0.0000 W\n");
}

TEST_F(CommandLineDesignTest, LoadFailureIsTheRowsFault)
{
    // The file was never written, so the load fails once for the whole run. The sweep over the
    // choice would give two rows, but one row is written and the message appears once.
    const Result r = calc({"vdg", "--load", design(), "--format", "csv", "RGvoltage=0:1:1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "voltaro-calc: " + design() + ": File not found.\n");
    const auto records = linesOf(r.out);
    ASSERT_EQ(records.size(), 2u);
    // Eighteen empty cells, each with its comma, then the fault and an empty warnings cell. The
    // path and the full stop belong to standard error and are left out of the cell.
    EXPECT_EQ(records[1], std::string(7 + 11, ',') + "File not found,") << "seven inputs, eleven quantities";
}

TEST_F(CommandLineDesignTest, LoadFailuresShowTheMessageBoxText)
{
    // A file missing from a folder that exists is "File not found."
    const Result missingFile = calc({"vdg", "--load", design()});
    EXPECT_EQ(missingFile.status, 1);
    EXPECT_EQ(missingFile.out, "");
    EXPECT_EQ(missingFile.err, "voltaro-calc: " + design() + ": File not found.\n");
    EXPECT_EQ(calc({"vdg", "--load", "/nonexistent.vdg"}).err, "voltaro-calc: /nonexistent.vdg: File not found.\n");

    // When the folder itself is missing, the message is "Invalid filename." instead, and it is the
    // same for loading, saving and writing a template.
    const std::string missingFolder = (folder_ / "plans" / "design.vdg").string();
    EXPECT_EQ(calc({"vdg", "--load", missingFolder}).err, "voltaro-calc: " + missingFolder + ": Invalid filename.\n");
    EXPECT_EQ(calc({"vdg", "--save", missingFolder}).err, "voltaro-calc: " + missingFolder + ": Invalid filename.\n");
    const std::string svg = (folder_ / "plans" / "jar.svg").string();
    EXPECT_EQ(calc({"leyden", "--template", svg}).err, "voltaro-calc: " + svg + ": Invalid filename.\n");
}

TEST_F(CommandLineDesignTest, SaveWritesTheTextsAndNamesTheFile)
{
    const std::string file = design();
    // Saving does not calculate, so "µ" is accepted although it is no number, and the blanks
    // around 7 are kept. The choice is accepted but has no line in the file.
    const Result r = calc({"vdg", "--save", file, "Eradius= 7 ", "Evoltage=µ", "RGvoltage=1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "Design saved in file " + file + "\n");
    // The file is in Windows-1252: the µ, two bytes in UTF-8, is stored as the single byte B5.
    // Each line, the last included, ends in a carriage return and a line feed.
    EXPECT_EQ(bytesOf(file), " 7 \r\n3\r\n3.8\r\n42.5\r\n4\r\n\xb5\r\n");
}

TEST_F(CommandLineDesignTest, SaveRefusesATextOutsideWindows1252)
{
    const std::string file = design();
    // The check mark has no place in Windows-1252. The text is refused rather than saved with
    // another character in its place, and the message names the box by its window name, Eturns.
    const Result r = calc({"vdg", "--save", file, "Eturns=4✓"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "voltaro-calc: " + file +
                         ": The text of Eturns cannot be saved: '4✓' has a character outside "
                         "Windows-1252.\n");
    // The refusal must come before the file is created, so that not even an empty design is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Save never writes what Load refuses, and says so in the same words; a file
// without end is refused as soon as its first line is too long, and the
// message carries none of its bytes.
TEST_F(CommandLineDesignTest, SaveAndLoadRefuseTheSameLongLine)
{
    // One character more than the 32767 that a line may have.
    const std::string tooLong(32768, '1');
    const Result load = calc({"vdg", "--load", design(tooLong + "\r\n")});
    const std::string saved = (folder_ / "saved.vdg").string();
    const std::string field = "Eradius=" + tooLong;
    const Result save = calc({"vdg", "--save", saved, field});

    const std::string message = ": Line 1 of the design file is longer than 32767 characters.\n";
    EXPECT_EQ(save.status, 1);
    EXPECT_EQ(save.out, "");
    EXPECT_EQ(save.err, "voltaro-calc: " + saved + message);
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(load.status, 1);
    // design() without bytes names the file written above again and leaves its content alone.
    EXPECT_EQ(load.err, "voltaro-calc: " + design() + message);
    // On Unix-like systems this file gives zero bytes without end and never a line break, so a
    // load that first looked for the end of the line or of the file would not return.
    EXPECT_EQ(calc({"vdg", "--load", "/dev/zero"}).err, "voltaro-calc: /dev/zero" + message);
}

TEST(CommandLine, ListsTheCalculatorsInTheCataloguesOrder)
{
    const std::string out = calc({"--help"}).out;
    std::size_t previous = 0;
    for (const Calculator* listed : calculators()) {
        const std::string name(listed->name);
        // The line break and blanks in front and the blank behind make the whole name match;
        // otherwise "gap" would be found inside "spheregap".
        const std::size_t at = out.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        // Each position must lie after the one before, which proves the order and not just that
        // the names are there.
        EXPECT_GT(at, previous) << name;
        previous = at;
    }
}

TEST(CommandLine, LineBreaksInsideATextStartNewLines)
{
    const Result r = calc({"disks"});
    EXPECT_EQ(r.status, 0);
    // The text begins with a line break, which shows up as an empty first line. The plate of 50 x
    // 100 cm gives two disks of radius 25.
    EXPECT_EQ(r.out, "\nFrom a plate with   50.00 x  100.00 cm can be cut two disks with radius   25.00 cm\n");
}

}  // namespace
}  // namespace voltaro

namespace voltaro {
namespace {

using testing_support::PrintTo;

// Gives the tests of templates and field maps a folder of their own, which lets them check that a
// refused command has left it empty.
class CommandLineTemplateTest : public testing::Test {
protected:
    // Only builds the path; creating the file is left to the command under test.
    std::string file(const char* name) const { return (folder_ / name).string(); }

    testing_support::TempFolder folder_;
};

TEST_F(CommandLineTemplateTest, WritesTheSvgTheWindowsDraw)
{
    for (const char* name : {"leyden", "disks", "plate"}) {
        SCOPED_TRACE(name);
        const std::string svg = file("t.svg");
        // All three write to the same path, so the later ones also show that an existing file is
        // replaced.
        const Result r = calc({name, "--template", svg});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const Calculator& calculator = *findCalculator(name);
        // Compared byte for byte with the drawing made directly from the calculator's starting
        // texts, so the command may add nothing of its own.
        EXPECT_EQ(testing_support::fileBytes(svg), svgText(cuttingTemplate(calculator, calculator.defaults())));
    }
    // The option stands between two fields, and the one behind it must count as well. With equal
    // top and bottom diameters the cup is straight, a different shape from the starting one.
    const Result changed = calc({"leyden", "Edmax=8", "--template", file("straight.svg"), "Edmin=8"});
    EXPECT_EQ(changed.status, 0);
    Inputs straight = leydenJar.defaults();
    straight.setText("Edmax", "8");
    straight.setText("Edmin", "8");
    EXPECT_EQ(testing_support::fileBytes(file("straight.svg")), svgText(cuttingTemplate(leydenJar, straight)));
}

TEST_F(CommandLineTemplateTest, ARefusedShapeWritesNothing)
{
    // The drawing refuses a size of 0 in its own words, starting with "Cannot draw the template".
    const Result refused = calc({"disks", "EL=0", "--template", file("t.svg")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Cannot draw the template: the plate's largest size is 0 cm, and every size must be "
                           "more than 0.\n");
    // A jar that cannot be built, as its calculation warns of it.
    for (const auto& [text, problem] : std::vector<std::pair<std::string_view, std::string>>{
             {"Es=-16", "the cup side length is -16 cm, and every size must be more than 0"},
             {"Ew=-1", "the cup wall thickness is -1 cm, and every size must be more than 0"},
             {"Eh=20", "the plate, from 1 to 21 cm along the side, runs off the cup's side of 16 cm"},
             {"Edmax=-8.1", "the cup top diameter is -8.1 cm, and every size must be more than 0"}}) {
        // The same problem weighs differently: the template is refused with status 1, while the
        // plain calculation below only warns of it. For Eh=20 the plate starts at 1 cm and ends at
        // 1 + 20 = 21 cm, beyond the side of 16.
        const Result jar = calc({"leyden", "--template", file("j.svg"), text});
        EXPECT_EQ(jar.status, 1) << text;
        EXPECT_EQ(jar.err, "Cannot draw the template: " + problem + ".\n");
        EXPECT_EQ(calc({"leyden", text}).err, "voltaro-calc: warning: " + problem + "\n");
    }
    // Here the calculation itself faults, so its own message is shown and not that of the drawing.
    const Result fault = calc({"leyden", "Es=0", "--template", file("t.svg")});
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "Floating point division by zero.\n");
    // One check for all the refusals above: none of them may have created t.svg or j.svg.
    EXPECT_TRUE(testing_support::namesIn(folder_.path()).empty());
}

TEST(CommandLine, TemplateUsageErrors)
{
    // This calculator is known but has nothing to cut, so the option is a usage error and no file
    // is opened.
    EXPECT_EQ(calc({"gap", "--template", "t.svg"}).err,
              "voltaro-calc: calculator 'gap' draws no cutting template\nTry 'voltaro-calc --help'.\n");
    EXPECT_EQ(calc({"leyden", "--template"}).status, 2);
    EXPECT_EQ(calc({"leyden", "--template", "a.svg", "--template", "b.svg"}).status, 2);
    EXPECT_NE(calc({"plate", "--help"}).out.find("--template FILE.svg"), std::string::npos);
    // The last extension decides, so "jar.svg.png" is refused, and ".svg" is an extension with no
    // name in front of it. These paths are relative, so an accepted one would be written to the
    // working folder.
    for (const char* file : {"jar.pdf", "jar", "jar.svg.png", ".svg"}) {
        const Result r = calc({"leyden", "--template", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_EQ(r.err, "voltaro-calc: --template writes SVG only: give a FILE ending in .svg, not '" +
                             std::string(file) + "'\nTry 'voltaro-calc --help'.\n");
    }
}

TEST_F(CommandLineTemplateTest, TakesTheSvgExtensionInAnyCase)
{
    EXPECT_EQ(calc({"leyden", "--template", file("JAR.SVG")}).status, 0);
    // Counts the files as well, since status 0 alone would not show that one was written.
    EXPECT_EQ(testing_support::namesIn(folder_.path()).size(), 1u);
}

TEST_F(CommandLineTemplateTest, FieldMapWritesEveryPointWithEveryDigit)
{
    const std::string csv = file("toroid.csv");
    const Result r = calc({"toroid", "voltage=250", "--field-map", csv, "--grid", "9"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    std::istringstream lines(testing_support::fileBytes(csv));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "r [cm],z [cm],potential [kV],field [kV/cm]");
    // The reference is solved here from the toroid's starting sizes for a potential of 1.
    // Potential and field grow in step with the voltage, so multiplying by 250 gives the values
    // for voltage=250.
    const field::FieldSolution solution({field::Electrode::torus(60, 15, 100)}, field::Surroundings::EarthedFloor);
    int points = 0;
    while (std::getline(lines, line)) {
        double r = 0, z = 0, potential = 0, strength = 0;
        char comma = 0;
        std::istringstream fields(line);
        fields >> r >> comma >> z >> comma >> potential >> comma >> strength;
        // The end of the line must come right after the fourth number, so a missing or an extra
        // column is caught.
        ASSERT_TRUE(fields && fields.eof()) << line;
        const field::PotentialAndField expected = solution.potentialAndField(r, z);
        // Exact equality is meant: the file must carry enough digits for each number to be read
        // back as the same double. Fewer digits would shift r and z too, and with them the point
        // where the reference is worked out.
        EXPECT_EQ(potential, expected.potential * 250) << line;
        EXPECT_EQ(strength, std::hypot(expected.fieldR, expected.fieldZ) * 250) << line;
        ++points;
    }
    // A grid of 9 points a side gives 9 × 9 points.
    EXPECT_EQ(points, 81);

    // The assembly, its shapes given one at a time; a whole grid by default.
    const Result assembly =
        calc({"electrodes", "shape=sphere:10@50", "shape=torus:40,4@50:0.5", "--field-map", file("three.csv")});
    EXPECT_EQ(assembly.status, 0) << assembly.err;
    const std::string written = testing_support::fileBytes(file("three.csv"));
    // One line break for the header and one for each point of the default grid.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + field::pictureGrid * field::pictureGrid);
}

TEST_F(CommandLineTemplateTest, FieldMapOfARefusedCalculationWritesNothing)
{
    // The map follows the calculation's own checks and repeats its message unchanged, with no
    // prefix.
    const Result refused = calc({"toroid", "tube_diameter=40", "--field-map", file("t.csv")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "The tube diameter must be less than half the outer diameter: the hole would close.\n");
    // The message is left open here; what counts is the status and, below, that neither refusal
    // has left a file.
    const Result overlapping =
        calc({"electrodes", "shape=sphere:10@50", "shape=sphere:10@60", "--field-map", file("t.csv")});
    EXPECT_EQ(overlapping.status, 1);
    EXPECT_TRUE(testing_support::namesIn(folder_.path()).empty());
}

// The problem is just the middle of the message; the test adds the program's name in front and the
// hint about help behind.
struct FieldMapUsageCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string problem;
};

class FieldMapUsage : public testing::TestWithParam<FieldMapUsageCase> {};

TEST_P(FieldMapUsage, IsRefusedBeforeAnyCalculation)
{
    const Result r = calc(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "voltaro-calc: " + GetParam().problem + "\nTry 'voltaro-calc --help'.\n");
}

// The start shared by the grid messages; each case adds the refused text in quotes.
const std::string gridRange = "--grid takes a whole number of points a side from 2 to 1024, not ";

// The grids of 1 and 1025 lie just outside the range on either side, and 64x shows that the text
// must be a number to its end. "-5" is taken as the value of --grid despite its dash, while
// "--grid" after --field-map is not taken as a file name, so a forgotten FILE is reported as such.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FieldMapUsage,
    testing::Values(
        FieldMapUsageCase{"OtherCalculator",
                          {"gap", "--field-map", "g.csv"},
                          "calculator 'gap' has no field map: give toroid or electrodes"},
        FieldMapUsageCase{"GridOfOne", {"toroid", "--field-map", "t.csv", "--grid", "1"}, gridRange + "'1'"},
        FieldMapUsageCase{"GridTooFine", {"toroid", "--field-map", "t.csv", "--grid=1025"}, gridRange + "'1025'"},
        FieldMapUsageCase{"GridNotANumber", {"toroid", "--field-map", "t.csv", "--grid", "64x"}, gridRange + "'64x'"},
        FieldMapUsageCase{"GridNegative", {"electrodes", "--grid", "-5", "--field-map", "t.csv"}, gridRange + "'-5'"},
        FieldMapUsageCase{"GridAlone", {"toroid", "--grid", "64"}, "--grid goes with --field-map FILE.csv"},
        FieldMapUsageCase{
            "TwoFiles", {"toroid", "--field-map", "a.csv", "--field-map", "b.csv"}, "give one --field-map"},
        FieldMapUsageCase{"FileForgotten",
                          {"toroid", "--field-map", "--grid", "8"},
                          "--field-map needs a FILE, not '--grid': write './--grid' for a file of that name"},
        FieldMapUsageCase{"Swept",
                          {"toroid", "--field-map", "t.csv", "voltage=10:20:10"},
                          "--field-map writes the field of one calculation: give each field one text, and no "
                          "--solve, --template, --load, --save or --format"},
        FieldMapUsageCase{"Formatted",
                          {"toroid", "--field-map", "t.csv", "--format", "csv"},
                          "--field-map writes the field of one calculation: give each field one text, and no "
                          "--solve, --template, --load, --save or --format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpTellsOfTheFieldMapWhereThereIsOne)
{
    EXPECT_NE(calc({"--help"}).out.find("voltaro-calc toroid|electrodes --field-map FILE.csv [--grid N]"),
              std::string::npos);
    for (const char* name : {"toroid", "electrodes"})
        EXPECT_NE(calc({name, "--help"}).out.find("--field-map FILE.csv"), std::string::npos) << name;
    // A calculator without a field map must not offer the option in its help.
    EXPECT_EQ(calc({"terminal", "--help"}).out.find("--field-map"), std::string::npos);
}

// The error text is held whole, because the suggestion and the help it points to both change from
// case to case.
struct MistypedNameCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string err;
};

class MistypedName : public testing::TestWithParam<MistypedNameCase> {};

TEST_P(MistypedName, SuggestsTheClosestAndTheCalculatorsHelp)
{
    const Result r = calc(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

// An unknown calculator leads to the general help, and an unknown field of a known calculator to
// that calculator's help. The suggestion keeps to the kind of name that was mistyped: "edit2"
// gives "Edit2" and not "separation", though both name one box. Names with nothing near them, such
// as "kettle", get no suggestion. --vary looks among the edit boxes and --solve among the
// quantities.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, MistypedName,
    testing::Values(
        MistypedNameCase{"Calculator",
                         {"sphere_gap", "spacing=2"},
                         "voltaro-calc: unknown calculator 'sphere_gap'; did you mean 'spheregap'?\n"
                         "Try 'voltaro-calc --help'.\n"},
        MistypedNameCase{"CalculatorInOtherCase",
                         {"Leyden"},
                         "voltaro-calc: unknown calculator 'Leyden'; did you mean 'leyden'?\n"
                         "Try 'voltaro-calc --help'.\n"},
        MistypedNameCase{
            "NoCalculatorClose", {"kettle"}, "voltaro-calc: unknown calculator 'kettle'\nTry 'voltaro-calc --help'.\n"},
        MistypedNameCase{"ReadableName",
                         {"gap", "seperation=3"},
                         "voltaro-calc: calculator 'gap' has no field 'seperation'; did you mean 'separation'?\n"
                         "Try 'voltaro-calc gap --help'.\n"},
        MistypedNameCase{"WindowNameInOtherCase",
                         {"gap", "edit2=3"},
                         "voltaro-calc: calculator 'gap' has no field 'edit2'; did you mean 'Edit2'?\n"
                         "Try 'voltaro-calc gap --help'.\n"},
        MistypedNameCase{"RadioGroup",
                         {"vdg", "RGvoltag=1"},
                         "voltaro-calc: calculator 'vdg' has no field 'RGvoltag'; did you mean 'RGvoltage'?\n"
                         "Try 'voltaro-calc vdg --help'.\n"},
        MistypedNameCase{"NothingClose",
                         {"vdg", "colour=red"},
                         "voltaro-calc: calculator 'vdg' has no field 'colour'\nTry 'voltaro-calc vdg --help'.\n"},
        MistypedNameCase{"VariedBox",
                         {"gap", "--solve", "spark_voltage=50000", "--vary", "seperation"},
                         "voltaro-calc: calculator 'gap' has no edit box 'seperation'; did you mean 'separation'?\n"
                         "Try 'voltaro-calc gap --help'.\n"},
        MistypedNameCase{"SolvedQuantity",
                         {"gap", "--solve", "spark_volts=50000", "--vary", "separation"},
                         "voltaro-calc: calculator 'gap' reports no quantity 'spark_volts'; did you mean "
                         "'spark_voltage'?\nTry 'voltaro-calc gap --help'.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// shape= repeated, or shape=@FILE with one a line, fills the shapes box in
// order; shapes=TEXT is one text despite its colons, and shapes=@FILE a sweep
// of whole assemblies.
TEST(CommandLine, TakesAnAssemblyShapeByShape)
{
    // The reference for the runs below. Their CSV includes the inputs, so shapes given one by one
    // must be joined into exactly this text, semicolon and blank included.
    const Result whole = calc({"electrodes", "shapes=sphere:25@150; torus:80,6@150:0", "--format", "csv"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(calc({"electrodes", "shape=sphere:25@150", "shape=torus:80,6@150:0", "--format", "csv"}).out, whole.out);

    testing_support::TempFolder folder;
    const std::string file = (folder / "assembly.txt").string();
    testing_support::writeBytes(file, "sphere:25@150\r\ntorus:80,6@150:0\n");
    EXPECT_EQ(calc({"electrodes", "shape=@" + file, "--format", "csv"}).out, whole.out);

    // The same file under the other name is two assemblies of one shape each: two rows and the
    // header.
    const Result swept = calc({"electrodes", "shapes=@" + file, "--format", "csv"});
    EXPECT_EQ(swept.status, 1);  // the earthed torus alone has no terminal
    EXPECT_EQ(linesOf(swept.out).size(), 3u);

    // One name fills the box piece by piece and the other sets it whole, so together they are
    // refused, whichever comes first.
    const Result both = calc({"electrodes", "shapes=sphere:25@150", "shape=torus:80,6@150:0"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(calc({"electrodes", "shape=torus:80,6@150:0", "shapes=sphere:25@150"}).status, 2);
}

}  // namespace
}  // namespace voltaro
