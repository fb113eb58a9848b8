// voltaro-calc CALC --project FILE: a calculator run with the texts a project
// file holds for it, NAME=TEXT changing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/command_line_run.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::calc;
using testing_support::PrintTo;
using testing_support::Result;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Args = std::vector<std::string_view>;

// The spark gap at 2 cm balls 3 cm apart, ball and plane, as "Save project..." writes it.
const std::string gapProject = R"({
  "format": "Voltaro project",
  "version": 1,
  "calculators": {
    "gap": {
      "texts": {"ball_radius": "2", "separation": "3", "maximum_field": "30000"},
      "choices": {"arrangement": 1}
    },
    "vdg": {"texts": {"terminal_radius": "20"}}
  }
})";

// googletest builds a new fixture for each test, so every test starts with its own folder and a
// fresh copy of gapProject, and may overwrite the file freely.
class ProjectOption : public testing::Test {
protected:
    ProjectOption() { writeBytes(file(), gapProject); }

    // Returns a new string on each call, so a view of the result needs a named string to outlive
    // the statement.
    std::string file() const { return (folder_ / "machine.voltaro").string(); }

    TempFolder folder_;
};

struct SameRunCase {
    const char* name;
    Args withProject;  // "FILE" stands for the project file
    Args without;
};

// ProjectOption already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ProjectRun : public ProjectOption, public testing::WithParamInterface<SameRunCase> {};

TEST_P(ProjectRun, IsTheRunOfTheProjectsTextsChangedByTheArguments)
{
    // args holds views, so this string must live until calc() has run.
    const std::string project = file();
    Args args = GetParam().withProject;
    for (std::string_view& arg : args)
        if (arg == "FILE")
            arg = project;
    const Result withProject = calc(args);
    const Result without = calc(GetParam().without);
    EXPECT_EQ(withProject.status, without.status);
    EXPECT_EQ(withProject.err, without.err);
    EXPECT_EQ(withProject.out, without.out);
    // Equality alone would also hold for two runs that print nothing.
    EXPECT_FALSE(withProject.out.empty());
}

// The two sides use different names for the same boxes: ball_radius is Edit1, separation is Edit2
// and arrangement is RadioGroup1. An argument wins over the project's text whether it stands
// before or after --project, so both ATextBefore and ATextAfter expect Edit2=5.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProjectRun,
    testing::Values(
        SameRunCase{"TheProjectsTexts", {"gap", "--project", "FILE"}, {"gap", "Edit1=2", "Edit2=3", "RadioGroup1=1"}},
        SameRunCase{
            "ATextAfter", {"gap", "--project", "FILE", "separation=5"}, {"gap", "Edit1=2", "Edit2=5", "RadioGroup1=1"}},
        SameRunCase{"ATextBefore",
                    {"gap", "separation=5", "--project", "FILE"},
                    {"gap", "Edit1=2", "Edit2=5", "RadioGroup1=1"}},
        SameRunCase{"AChoiceAfter", {"gap", "--project", "FILE", "arrangement=0"}, {"gap", "Edit1=2", "Edit2=3"}},
        SameRunCase{"ASweepInCsv",
                    {"gap", "--project", "FILE", "separation=1:3:1", "--format", "csv"},
                    {"gap", "Edit1=2", "RadioGroup1=1", "separation=1:3:1", "--format", "csv"}},
        SameRunCase{
            "ASolve",
            {"gap", "--project", "FILE", "--solve", "spark_voltage=50000", "--vary", "separation=0.1:20"},
            {"gap", "Edit1=2", "RadioGroup1=1", "--solve", "spark_voltage=50000", "--vary", "separation=0.1:20"}},
        // Only the boxes the project names: the others keep their defaults.
        SameRunCase{"BoxesItDoesNotName", {"vdg", "--project", "FILE"}, {"vdg", "Eradius=20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectOption, SaveWritesTheDesignOfTheProjectsTexts)
{
    const std::string design = (folder_ / "design.vdg").string();
    const Result r = calc({"vdg", "--project", file(), "--save", design, "Eturns=5"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The first line, 20, is the project's terminal_radius and the fifth, 5, comes from Eturns.
    // Neither source names the other four, which keep their defaults.
    EXPECT_EQ(testing_support::fileBytes(design), "20\r\n3\r\n3.8\r\n42.5\r\n5\r\n100\r\n");
}

TEST_F(ProjectOption, ACalculatorItDoesNotHoldKeepsItsDefaultsAndSaysSo)
{
    const Result r = calc({"disks", "--project", file()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, calc({"disks"}).out);
    // The missing calculator is a notice and not a failure: the status stays 0 and standard output
    // is that of a plain run.
    EXPECT_EQ(r.err, "voltaro-calc: " + file() + ": it holds no texts of disks, which keeps its defaults\n");
}

TEST_F(ProjectOption, WhatANewerVersionAddedForThisCalculatorIsPassedOverAndSaid)
{
    // Replaces the file the fixture wrote. The unknown 'units' belongs to the whole file and is
    // reported, while coil and the notes of vdg concern other calculators and must go unmentioned.
    writeBytes(file(), R"({"format": "Voltaro project", "version": 2, "units": "in",
        "calculators": {"coil": {}, "vdg": {"notes": ""},
                        "gap": {"texts": {"separation": "3", "humidity": "40"}, "choices": {"arrangement": 2}}}})");
    const Result r = calc({"gap", "--project", file()});
    EXPECT_EQ(r.status, 0);
    // The known text, separation, still counts, while the unknown item 2 leaves arrangement at its
    // default.
    EXPECT_EQ(r.out, calc({"gap", "separation=3"}).out);
    const std::string prefix = "voltaro-calc: " + file() + ": passed over ";
    EXPECT_EQ(r.err, prefix + "the entry 'units', which this version does not know\n" + prefix +
                         "the box 'humidity' of gap, which this version does not know\n" + prefix +
                         "item 2 of arrangement of gap, which this version does not know\n");
}

struct ProjectFailureCase {
    const char* name;
    // A null pointer differs from an empty string, which would write an empty file.
    const char* bytes;  // none: no file
    const char* message;
};

class ProjectFailure : public ProjectOption, public testing::WithParamInterface<ProjectFailureCase> {};

TEST_P(ProjectFailure, IsTheRunsOnlyRowWithStatusOne)
{
    // Not the file() that the fixture has already written, so the path stays absent when the case
    // has no bytes.
    std::string missing = (folder_ / "none.voltaro").string();
    if (GetParam().bytes)
        writeBytes(missing, GetParam().bytes);
    // The message follows the file's name, as a design file's does.
    const std::string said = "voltaro-calc: " + missing + ": " + GetParam().message + ".\n";
    const Result lines = calc({"gap", "--project", missing});
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.out, "");
    EXPECT_EQ(lines.err, said);

    // The sweep would have three rows, 1, 2 and 3, but an unreadable project gives the header and
    // a single row that carries the message.
    const Result csv = calc({"gap", "--project", missing, "--format=csv", "separation=1:3:1"});
    EXPECT_EQ(csv.status, 1);
    const auto rows = testing_support::linesOf(csv.out);
    // ASSERT, because rows[1] below must exist.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[1].find(GetParam().message), std::string::npos) << rows[1];

    const Result design = calc({"vdg", "--project", missing, "--save", (folder_ / "d.vdg").string()});
    EXPECT_EQ(design.status, 1);
    EXPECT_EQ(design.err, said);
    // A failed project must not leave a design file behind, not even one made of defaults.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "d.vdg"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProjectFailure,
    testing::Values(ProjectFailureCase{"NoFile", nullptr, "File not found"},
                    ProjectFailureCase{"NotJson", "{\"format\": \"Voltaro project\",\n\"version\": 1,\n",
                                       "The project file is not valid JSON: the fault is at line 3, column 1"},
                    ProjectFailureCase{"ADesignFile", "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n",
                                       "The project file is not valid JSON: the fault is at line 2, column 1"},
                    ProjectFailureCase{"AnotherJsonFile", "{\"calculator\": \"gap\"}",
                                       "The file is not a Voltaro project"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectOption, UsageErrors)
{
    // In turn: no file name, the option given twice, --project together with --load, and an option
    // where the file name belongs. Status 2 sets these apart from the 1 of a project that cannot
    // be read.
    for (const Args& args : {Args{"gap", "--project"}, Args{"gap", "--project", "a", "--project", "b"},
                             Args{"vdg", "--project", "a", "--load", "b"}, Args{"gap", "--project", "--format"}}) {
        const Result r = calc(args);
        // The last argument is printed on failure to help tell which list of the loop was running.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("voltaro-calc: ")) << r.err;
    }
}

}  // namespace
}  // namespace voltaro
