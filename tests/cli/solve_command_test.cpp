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
    ASSERT_TRUE(lines[0].starts_with("separation=")) << lines[0];
    const std::string text = lines[0].substr(11, lines[0].find(' ') - 11);
    EXPECT_EQ(lines[0], "separation=" + text + " gives spark_voltage 50000 V");
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(lines[2].starts_with("Two balls gap: R: 1 cm, d: " + text + " cm, Spark voltage: 50000.0 V"))
        << lines[2];
    // The lines are those of a press of the button with that text.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), calc({"gap", "Edit2=" + text}).out);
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
    const auto records = linesOf(csv.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "1,,30000,0,,,,\"No solution: spark_voltage only reaches 2.9022–56.886 kV for separation "
                          "0.1–20 cm (lowest at 0.1 cm, highest at 20 cm)\",");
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
    }
}

}  // namespace
}  // namespace voltaro
