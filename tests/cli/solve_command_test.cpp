/*
 * Runs the command line with --solve and --vary and checks what it prints and the status it ends
 * with. A solve takes a quantity with its target value and a field with the range to search. The
 * field's value that meets the target comes back as a heading above the calculation made on it, or
 * as a JSON or CSV row. The tests share no state: each hands its arguments, and sometimes standard
 * input, to calc and reads the Result. Status 1 means a row without a solution or with a refused
 * text, and 2 a request that can't be carried out as written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_line_run.h"

namespace voltaro {
namespace {

using testing_support::calc;
using testing_support::linesOf;
using testing_support::Result;

TEST(SolveCommand, TheSeparationThatSparksAtFiftyKilovolts)
{
    const Result r = calc({"gap", "--solve", "spark_voltage=50000", "--vary", "separation=0.1:20"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The heading at a glance, the calculation's lines with every digit of the text.
    EXPECT_EQ(lines[0], "separation = 6.31881 cm gives spark_voltage 50000 V");
    EXPECT_EQ(lines[1], "");
    // The heading rounds to six digits, 6.31881, while the solver's value goes on to
    // 6.318813079129868. The rounded text would stand for a slightly different separation, so the
    // calculation is made and compared on the long one.
    const std::string text = "6.318813079129868";
    EXPECT_TRUE(lines[2].starts_with("Two balls gap: R: 1 cm, d: " + text + " cm, Spark voltage: 50000.0 V"))
        << lines[2];
    // The lines are those of a press of the button with that text.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), calc({"gap", "Edit2=" + text}).out);
}

TEST(SolveCommand, TheRootsTheScanAloneMissed)
{
    // Each case is hard for a search that only samples its range. The two terminal radii lie
    // 0.0184 cm apart in a range 58 cm wide, so samples on either side of the pair show no change
    // of sign. The gap's range is wider than a double can hold: 1e308 - -1e308 is 2e308, past the
    // largest double of about 1.8e308, so a width computed directly is infinite.
    const std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string>>> cases{
        {{"vdg", "--solve", "charging_time=10", "--vary", "belt_turns_per_second=0:100"},
         {"belt_turns_per_second = 0.19688 gives charging_time 10 s"}},
        {{"terminal", "--solve", "onset_voltage=456.258", "--vary", "radius=1:59"},
         {"radius = 29.0417 cm gives onset_voltage 456.258 kV", "radius = 29.0601 cm gives onset_voltage 456.258 kV"}},
        {{"gap", "--solve", "spark_voltage=50000", "--vary", "separation=-1e308:1e308"},
         {"separation = 6.31881 cm gives spark_voltage 50000 V"}},
    };
    for (const auto& [args, headings] : cases) {
        const Result r = calc(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> found;
        // Headings are told from the calculation's lines by the word "gives". Comparing whole
        // vectors also fixes the number of solutions and their order, the smaller radius first.
        for (const std::string& line : linesOf(r.out))
            if (line.find(" gives ") != std::string::npos)
                found.push_back(line);
        EXPECT_EQ(found, headings) << args[4];
    }
}

TEST(SolveCommand, ARefusedTextOfASweptFieldIsThatRefusal)
{
    // ball_radius=@- takes its values from standard input, one row for each line. The refused
    // "abc" is enough for status 1 but doesn't stop the sweep: the row for radius 1 is still
    // solved.
    const std::vector<std::string_view> args{"gap",    "--solve",           "spark_voltage=50000",
                                             "--vary", "separation=0.1:20", "ball_radius=@-"};
    const Result lines = calc(args, "abc\n1\n");
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.err, "voltaro-calc: ball_radius=abc: ball_radius: 'abc' is not a valid number\n");
    EXPECT_TRUE(lines.out.starts_with("separation = 6.31881 cm gives spark_voltage 50000 V\n")) << lines.out;

    auto json = args;
    json.insert(json.end(), {"--format", "json"});
    const auto rows = linesOf(calc(json, "abc\n1\n").out);
    ASSERT_EQ(rows.size(), 2u);
    const auto refused = nlohmann::json::parse(rows[0]);
    EXPECT_EQ(refused["fault"], "'abc' is not a valid number");
    EXPECT_TRUE(refused["inputs"]["separation [cm]"].is_null()) << rows[0];
    EXPECT_EQ(refused["inputs"]["maximum_field [V/cm]"], 30000.0);
}

TEST(SolveCommand, EachRowsMessageNamesItsInputsAndEveryJsonRowItsVariedField)
{
    // The sweep 1:2:1 makes rows for radius 1 and 2. The 1 cm ball gets no further than 56.886 kV
    // in this range, short of 80 kV, and the larger one reaches it. So a single message is
    // expected, with its row's input in front.
    const std::vector<std::string_view> args{"gap",    "--solve",           "spark_voltage=80000",
                                             "--vary", "separation=0.1:20", "ball_radius=1:2:1"};
    const Result r = calc(args);
    EXPECT_EQ(r.status, 1);
    const auto messages = linesOf(r.err);
    ASSERT_EQ(messages.size(), 1u) << r.err;
    EXPECT_TRUE(messages[0].starts_with("ball_radius=1: No solution: spark_voltage only reaches ")) << r.err;

    auto json = args;
    json.insert(json.end(), {"--format", "json"});
    for (const std::string& row : linesOf(calc(json).out))
        EXPECT_TRUE(nlohmann::json::parse(row)["inputs"].contains("separation [cm]")) << row;
}

TEST(SolveCommand, BeyondWhatTheBallsReachSaysHowFarTheyGo)
{
    const Result r = calc({"gap", "--solve", "spark_voltage=60000", "--vary", "separation=0.1:20"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No solution: spark_voltage only reaches 2.9022–56.886 kV for separation 0.1–20 cm (lowest at "
                     "0.1 cm, highest at 20 cm)\n");

    const Result csv = calc({"gap", "--solve", "spark_voltage=60000", "--vary", "separation=0.1:20", "--format=csv"});
    EXPECT_EQ(csv.status, 1);
    // The header and one record. The separation is left empty, as there is no solution to put
    // there, and the message is quoted because it holds a comma.
    const auto records = linesOf(csv.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "1,,30000,0,,,,\"No solution: spark_voltage only reaches 2.9022–56.886 kV for separation "
                          "0.1–20 cm (lowest at 0.1 cm, highest at 20 cm)\",");
}

// A row without a solution holds the other inputs as a calculated row does:
// the shape list as its text, and the altitude not at all where the pressure gives the air.
TEST(SolveCommand, ARowWithoutASolutionHoldsTheInputsACalculatedRowDoes)
{
    // Anything but a single row comes back as a null value, which the is_object check below turns
    // into a failure before the inputs are compared.
    const auto inputsOf = [](const char* target) {
        const Result r = calc({"electrodes", "--solve", target, "--vary", "voltage=50:200", "--format", "json"});
        const auto rows = linesOf(r.out);
        return rows.size() == 1 ? nlohmann::json::parse(rows[0])["inputs"] : nlohmann::json();
    };
    nlohmann::json unsolved = inputsOf("maximum_field=1000");
    nlohmann::json solved = inputsOf("maximum_field=20");
    ASSERT_TRUE(unsolved.is_object() && solved.is_object());
    EXPECT_TRUE(unsolved["voltage [kV]"].is_null());
    unsolved.erase("voltage [kV]");
    solved.erase("voltage [kV]");
    EXPECT_EQ(unsolved, solved);
}

TEST(SolveCommand, OneSolvePerRowOfASweepOfAnotherField)
{
    const Result r = calc({"gap", "--solve", "spark_voltage=40000", "--vary", "separation=0.1:100", "ball_radius=1:5:1",
                           "--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = linesOf(r.out);
    ASSERT_EQ(rows.size(), 5u);
    double radius = 0;
    for (const std::string& row : rows) {
        const auto object = nlohmann::json::parse(row);
        EXPECT_EQ(object["inputs"]["ball_radius [cm]"].get<double>(), ++radius);
        EXPECT_NEAR(object["quantities"]["spark_voltage"]["value"].get<double>(), 40000, 1e-6);
        EXPECT_TRUE(object["fault"].is_null());
    }
}

TEST(SolveCommand, TheDefaultRangeIsAHundredfoldEachWay)
{
    // The default 10 cm: 0.1 to 1000 cm.
    const Result r = calc({"gap", "--solve", "spark_voltage=59990", "--vary", "Edit2"});
    // The range runs from a hundredth to a hundred times the start. Even 1000 cm falls short of
    // 59990 V, while a typed 100 cm moves the range to 1–10000 cm, where the target is met.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("for separation 0.1–1000 cm"), std::string::npos) << r.err;
    EXPECT_EQ(calc({"gap", "--solve", "spark_voltage=59990", "--vary", "Edit2", "Edit2=100"}).status, 0)
        << "100 cm: up to 10000 cm";
}

TEST(SolveCommand, ReadableAndWindowNamesGiveTheSameOutput)
{
    EXPECT_EQ(
        calc({"vdg", "--solve", "terminal_capacitance=20", "--vary", "Eradius", "RGvoltage=1"}).out,
        calc({"vdg", "--solve", "terminal_capacitance=20", "--vary", "terminal_radius", "terminal_voltage_choice=1"})
            .out);
}

TEST(SolveCommand, UsageErrors)
{
    // A typed value of the varied field is allowed beside a bare --vary, where the range is built
    // around it, but not beside a range already given, as in separation=1:3 with Edit2=2. Nor may
    // the varied field be swept as well, or its range have no width, as 2:2.
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"gap", "--solve", "voltage=1", "--vary", "separation"},
             {"gap", "--solve", "spark_voltage", "--vary", "separation"},
             {"gap", "--solve", "spark_voltage=a", "--vary", "separation"},
             {"gap", "--solve", "spark_voltage=1"},
             {"gap", "--vary", "separation"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "arrangement"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "RadioGroup1=0:1"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "nothing"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation=a:b"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation=1"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation=2:2"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation", "Edit2=1:3:1"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation", "Edit2=x"},
             {"gap", "--solve", "spark_voltage=1", "--vary", "separation=1:3", "Edit2=2"},
             {"gap", "--solve", "spark_voltage=1", "--solve", "spark_voltage=2", "--vary", "separation"},
             {"leyden", "--solve", "plate_height=1", "--vary", "Es", "--template", "t.svg"}}) {
        const Result r = calc(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
        // The window's names stay the window's.
        EXPECT_EQ(r.err.find("Edit2 is"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace voltaro
