#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/calculators/leyden_jar.h"
#include "core/drawing/cutting_template.h"
#include "core/drawing/svg_writer.h"
#include "support/temp_folder.h"
#include "support/worked_examples.h"

namespace voltaro {
namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result calc(std::vector<std::string_view> args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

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
    const Result r = calc({"vdg", "RGvoltage=1", "Evoltage=50"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Terminal voltage:  50.0 kV\n"), std::string::npos);
}

TEST(CommandLine, FaultKeepsEarlierLinesAndReportsTheMessage)
{
    const Result r = calc({"vdg", "Ewidth=0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Floating point division by zero.\n");
    EXPECT_NE(r.out.find("Pulley rotation speed 1948.82 rpm\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Charging time"), std::string::npos);
}

TEST(CommandLine, RefusedTextIsAFault)
{
    const Result r = calc({"vdg", "Eradius=6.75cm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'6.75cm' is not a valid number.\n");
}

TEST(CommandLine, UsageErrors)
{
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {},
             {"nosuch"},
             {"vdg", "Enothing=1"},
             {"vdg", "Eradius"},
             {"vdg", "RGvoltage=2"},
             {"vdg", "RGvoltage=x"},
             {"vdg", "--load"},
             {"vdg", "--load", "a.vdg", "Eradius=1"},
             {"vdg", "Evoltage=1", "--load", "a.vdg"},
             {"vdg", "--load", "a.vdg", "--save", "b.vdg"}}) {
        const Result r = calc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

TEST(CommandLine, HelpListsCalculatorsAndFields)
{
    const Result all = calc({"--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("vdg"), std::string::npos);

    const Result vdg = calc({"vdg", "--help"});
    EXPECT_EQ(vdg.status, 0);
    EXPECT_NE(vdg.out.find("Eradius     Terminal radius (cm) (default \"6.75\")"), std::string::npos);
    EXPECT_NE(vdg.out.find("RGvoltage   Terminal voltage: 0 = maximum, 1 = as given (default 0)"), std::string::npos);
    EXPECT_NE(vdg.out.find("voltaro-calc vdg --load FILE [RGvoltage=N]\n"), std::string::npos);
    EXPECT_NE(vdg.out.find("voltaro-calc vdg --save FILE [NAME=TEXT]...\n"), std::string::npos);
}

class CommandLineDesignTest : public testing::Test {
protected:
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
    const std::string file = design("6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n1e2\r\n");
    const Result maximum = calc({"vdg", "--load", file});
    EXPECT_EQ(maximum.status, 0);
    EXPECT_EQ(maximum.out, calc({"vdg"}).out);

    const Result asGiven = calc({"vdg", "--load", file, "RGvoltage=1"});
    EXPECT_EQ(asGiven.out, calc({"vdg", "RGvoltage=1"}).out);
}

TEST_F(CommandLineDesignTest, LoadOfAOneLineFileStopsAtStepNine)
{
    const Result r = calc({"vdg", "--load", design("10")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Invalid floating point operation.\n");
    EXPECT_EQ(r.out,
              "\n"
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

TEST_F(CommandLineDesignTest, LoadFailuresShowTheMessageBoxText)
{
    const Result missingFile = calc({"vdg", "--load", design()});
    EXPECT_EQ(missingFile.status, 1);
    EXPECT_EQ(missingFile.out, "");
    EXPECT_EQ(missingFile.err, "File not found.\n");

    const std::string missingFolder = (folder_ / "plans" / "design.vdg").string();
    EXPECT_EQ(calc({"vdg", "--load", missingFolder}).err, "Invalid filename.\n");
}

TEST_F(CommandLineDesignTest, SaveWritesTheTextsAndNamesTheFile)
{
    const std::string file = design();
    const Result r = calc({"vdg", "--save", file, "Eradius= 7 ", "Evoltage=µ", "RGvoltage=1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "Design saved in file " + file + "\n");
    EXPECT_EQ(bytesOf(file), " 7 \r\n3\r\n3.8\r\n42.5\r\n4\r\n\xb5\r\n");
}

TEST_F(CommandLineDesignTest, SaveRefusesATextOutsideWindows1252)
{
    const std::string file = design();
    const Result r = calc({"vdg", "--save", file, "Eturns=4✓"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "The text of Eturns cannot be saved: '4✓' has a character outside Windows-1252.\n");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CommandLine, ListsTheCalculatorsInTheOrderOfTheMainWindowsButtons)
{
    const std::string out = calc({"--help"}).out;
    std::size_t previous = 0;
    for (const std::string name : {"vdg", "leyden", "disks", "gap", "plate", "calibration"}) {
        const std::size_t at = out.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, previous) << name;
        previous = at;
    }
}

TEST(CommandLine, LineBreaksInsideATextStartNewLines)
{
    const Result r = calc({"disks"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\nFrom a plate with   50.00 x  100.00 cm can be cut two disks with radius   25.00 cm\n");
}

}  // namespace
}  // namespace voltaro

namespace voltaro {
namespace {

class CommandLineTemplateTest : public testing::Test {
protected:
    std::string file(const char* name) const { return (folder_ / name).string(); }

    testing_support::TempFolder folder_;
};

TEST_F(CommandLineTemplateTest, WritesTheSvgTheWindowsDraw)
{
    for (const char* name : {"leyden", "disks", "plate"}) {
        SCOPED_TRACE(name);
        const std::string svg = file("t.svg");
        const Result r = calc({name, "--template", svg});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const Calculator& calculator = *findCalculator(name);
        EXPECT_EQ(testing_support::fileBytes(svg), svgText(cuttingTemplate(calculator, calculator.defaults())));
    }
    const Result changed = calc({"leyden", "Edmax=8", "--template", file("straight.svg"), "Edmin=8"});
    EXPECT_EQ(changed.status, 0);
    Inputs straight = leydenJar.defaults();
    straight.setText("Edmax", "8");
    straight.setText("Edmin", "8");
    EXPECT_EQ(testing_support::fileBytes(file("straight.svg")), svgText(cuttingTemplate(leydenJar, straight)));
}

TEST_F(CommandLineTemplateTest, ARefusedShapeWritesNothing)
{
    const Result refused = calc({"disks", "EL=0", "--template", file("t.svg")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Cannot draw the template: the plate's largest size is 0.00 cm, and every size must be "
                           "more than 0.\n");
    const Result fault = calc({"leyden", "Es=0", "--template", file("t.svg")});
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "Floating point division by zero.\n");
    EXPECT_TRUE(testing_support::namesIn(folder_.path()).empty());
}

TEST(CommandLine, TemplateUsageErrors)
{
    EXPECT_EQ(calc({"gap", "--template", "t.svg"}).err,
              "voltaro-calc: calculator 'gap' draws no cutting template\nTry 'voltaro-calc --help'.\n");
    EXPECT_EQ(calc({"leyden", "--template"}).status, 2);
    EXPECT_EQ(calc({"leyden", "--template", "a.svg", "--template", "b.svg"}).status, 2);
    EXPECT_NE(calc({"plate", "--help"}).out.find("--template FILE.svg"), std::string::npos);
}

}  // namespace
}  // namespace voltaro
