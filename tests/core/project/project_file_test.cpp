#include "core/project/project_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/calculator.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/design_samples.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::fileBytes;
using testing_support::ioMessageOf;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Texts = std::vector<std::string>;

// Every box's text and every group's item of `in` for `calc`, in its order.
Texts contentsOf(const Calculator& calc, const Inputs& in)
{
    Texts contents;
    for (const FieldInfo& field : calc.fields)
        contents.push_back(std::string(field.name) + "=" + in.text(field.name));
    for (const ChoiceInfo& choice : calc.choices)
        contents.push_back(std::string(choice.name) + "=" + std::to_string(in.choice(choice.name)));
    return contents;
}

// Each calculator's boxes with texts no default has (quotes, backslashes,
// line ends, other scripts, an empty one) and each group at its last item.
std::vector<ProjectEntry> unusualProject()
{
    const Texts texts{"12.5", "", "a \"quoted\" \\ text", "line\nend\ttab", "Grüße 電圧 ⚡", " 7 ", "1e-9", "\x01"};
    std::vector<ProjectEntry> entries;
    std::size_t next = 0;
    for (const Calculator* calc : calculators()) {
        Inputs in;
        for (const FieldInfo& field : calc->fields)
            in.setText(field.name, texts[next++ % texts.size()]);
        for (const ChoiceInfo& choice : calc->choices)
            in.setChoice(choice.name, static_cast<int>(choice.items.size()) - 1);
        entries.push_back({calc, in});
    }
    return entries;
}

std::string minimalProject(const std::string& calculators, const std::string& version = "1")
{
    return R"({"format": "Voltaro project", "version": )" + version + R"(, "calculators": )" + calculators + "}";
}

TEST(ProjectFile, EveryCalculatorsTextsAndChoicesComeBackThroughAFile)
{
    const TempFolder folder;
    const std::vector<ProjectEntry> written = unusualProject();
    EXPECT_EQ(writeProject(folder / "machine.voltaro", written), folder / "machine.voltaro");

    const Project read = readProject(folder / "machine.voltaro");
    EXPECT_TRUE(read.skipped.empty());
    ASSERT_EQ(read.entries.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i].calculator->name);
        EXPECT_EQ(read.entries[i].calculator, written[i].calculator);
        EXPECT_EQ(contentsOf(*read.entries[i].calculator, read.entries[i].inputs),
                  contentsOf(*written[i].calculator, written[i].inputs));
    }
}

TEST(ProjectFile, IsReadableJsonKeyedByTheReadableNames)
{
    const std::vector<ProjectEntry> entries{{calculators().front(), calculators().front()->defaults()}};
    const std::string text = projectText(entries);
    EXPECT_TRUE(text.starts_with("{\n  \"format\": \"Voltaro project\",\n  \"version\": 1,\n  \"calculators\": {\n"
                                 "    \"vdg\": {\n      \"texts\": {\n        \"terminal_radius\": \"6.75\",\n"))
        << text;
    EXPECT_NE(text.find("\"choices\": {\n        \"terminal_voltage_choice\": 0\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("}\n"));
}

TEST(ProjectFile, BoxesItDoesNotNameKeepTheirDefaultsAndBoxesMayGoByTheirWindowNames)
{
    const Calculator& vdg = *findCalculator("vdg");
    const Project project = parseProject(minimalProject(R"({"vdg": {"texts": {"Eradius": "20"}}})"));
    ASSERT_EQ(project.entries.size(), 1u);
    Inputs expected = vdg.defaults();
    expected.setText("Eradius", "20");
    EXPECT_EQ(contentsOf(vdg, project.entries.front().inputs), contentsOf(vdg, expected));
    EXPECT_EQ(project.find(*findCalculator("leyden")), nullptr);
    EXPECT_TRUE(project.skipped.empty());
}

// What a newer version may add: opened as far as this one knows it, the rest listed.
TEST(ProjectFile, ANewerVersionsUnknownFieldsAreSkippedAndListed)
{
    const std::string newer = R"({
  "format": "Voltaro project",
  "version": 3,
  "units": {"length": "in"},
  "calculators": {
    "coil": {"texts": {"turns": "900"}},
    "vdg": {
      "texts": {"terminal_radius": "20", "column_height": "120", "belt_width": 5},
      "choices": {"terminal_voltage_choice": 2, "belt_material": 1},
      "notes": "the big one"
    },
    "gap": "two balls",
    "leyden": {"texts": ["Es", "16"], "choices": {"Ee": 1}}
  },
  "format": "Voltaro project"
})";
    const Project project = parseProject(newer);

    Texts skipped;
    for (const ProjectSkip& skip : project.skipped)
        skipped.push_back(skip.text());
    EXPECT_EQ(skipped, (Texts{"the entry 'units'", "the calculator 'coil'", "the box 'column_height' of vdg",
                              "the text of belt_width of vdg", "item 2 of terminal_voltage_choice of vdg",
                              "the group 'belt_material' of vdg", "the entry 'notes' of vdg", "the calculator 'gap'",
                              "the entry 'texts' of leyden", "the group 'Ee' of leyden"}));

    const Calculator& vdg = *findCalculator("vdg");
    ASSERT_NE(project.find(vdg), nullptr);
    Inputs expected = vdg.defaults();
    expected.setText("Eradius", "20");
    EXPECT_EQ(contentsOf(vdg, project.find(vdg)->inputs), contentsOf(vdg, expected));
    EXPECT_EQ(project.find(*findCalculator("gap")), nullptr);
    ASSERT_NE(project.find(*findCalculator("leyden")), nullptr);
}

TEST(ProjectFile, AnItemBeyondAGroupsIsSkippedInAFileOfThisVersionToo)
{
    const Project project = parseProject(minimalProject(
        R"({"vdg": {"choices": {"RGvoltage": -1}}, "gap": {"choices": {"arrangement": 18446744073709551615}}})"));
    Texts skipped;
    for (const ProjectSkip& skip : project.skipped)
        skipped.push_back(skip.text());
    EXPECT_EQ(skipped,
              (Texts{"item -1 of terminal_voltage_choice of vdg", "item 18446744073709551615 of arrangement of gap"}));
    EXPECT_EQ(project.find(*findCalculator("gap"))->inputs.choice("RadioGroup1"), 0);
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

class MalformedProject : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedProject, IsRefusedSayingWhy)
{
    EXPECT_EQ(ioMessageOf([&] { parseProject(GetParam().bytes); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedProject,
    testing::Values(
        MalformedCase{"Empty", "", "The project file is not valid JSON: the fault is at line 1, column 1"},
        MalformedCase{"CutShort", "{\n  \"format\": \"Voltaro project\",\n  \"version\": 1,\n  \"calc",
                      "The project file is not valid JSON: the fault is at line 4, column 8"},
        MalformedCase{"TrailingComma", "{\"format\": \"Voltaro project\",}",
                      "The project file is not valid JSON: the fault is at line 1, column 30"},
        MalformedCase{"NotUtf8", minimalProject("{\"vdg\": {\"texts\": {\"Eradius\": \"\xff\"}}}"),
                      "The project file is not valid JSON: the fault is at line 1, column 91"},
        MalformedCase{"ANumberNoDoubleHolds", minimalProject(R"({"gap": {"choices": {"arrangement": 1e400}}})"),
                      "The project file is damaged: it holds a number too large to read"},
        MalformedCase{"AnArray", "[1, 2]", "The file is not a Voltaro project"},
        MalformedCase{"AHistoryRecord", R"({"time": "2026-12-16T08:36:52+01:00", "calculator": "vdg"})",
                      "The file is not a Voltaro project"},
        MalformedCase{"AnotherFormat", R"({"format": "Voltaro design", "version": 1, "calculators": {}})",
                      "The file is not a Voltaro project"},
        MalformedCase{"NoVersion", R"({"format": "Voltaro project", "calculators": {}})",
                      "The project file is damaged: it has no \"version\" entry"},
        MalformedCase{"VersionZero", minimalProject("{}", "0"),
                      "The project file is damaged: its \"version\" is not a whole number from 1 up"},
        MalformedCase{"VersionAsText", minimalProject("{}", "\"1\""),
                      "The project file is damaged: its \"version\" is not a whole number from 1 up"},
        MalformedCase{"VersionFraction", minimalProject("{}", "1.5"),
                      "The project file is damaged: its \"version\" is not a whole number from 1 up"},
        MalformedCase{"NoCalculators", R"({"format": "Voltaro project", "version": 1})",
                      "The project file is damaged: it has no \"calculators\" entry"},
        MalformedCase{"CalculatorsAnArray", minimalProject("[]"),
                      "The project file is damaged: \"calculators\" is not an object"},
        MalformedCase{"EntryAText", minimalProject(R"({"gap": "two balls"})"),
                      "The project file is damaged: the entry of gap is not an object"},
        MalformedCase{"TextsAnArray", minimalProject(R"({"gap": {"texts": []}})"),
                      "The project file is damaged: the texts of gap are not an object"},
        MalformedCase{"TextANumber", minimalProject(R"({"gap": {"texts": {"separation": 2}}})"),
                      "The project file is damaged: the text of separation of gap is not a string"},
        MalformedCase{"ChoiceAText", minimalProject(R"({"gap": {"choices": {"RadioGroup1": "1"}}})"),
                      "The project file is damaged: the choice of arrangement of gap is not a whole number"},
        MalformedCase{"ChoicesNull", minimalProject(R"({"gap": {"choices": null}})"),
                      "The project file is damaged: the choices of gap are not an object"},
        MalformedCase{"TextLongerThanABoxTakes",
                      minimalProject(R"({"gap": {"texts": {"separation": ")" + std::string(32768, '1') + "\"}}}"),
                      "The project file is damaged: the text of separation of gap is longer than 32767 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFile, ATextAsLongAsABoxTakesIsRead)
{
    std::string longest;
    for (int i = 0; i < 32767; ++i)
        longest += "⚡";  // three bytes, one character
    const Project project = parseProject(minimalProject(R"({"gap": {"texts": {"separation": ")" + longest + "\"}}}"));
    EXPECT_EQ(project.entries.front().inputs.text("Edit2"), longest);
}

TEST(ProjectFile, ATextThatIsNotUtf8IsNotSavedAndNamesItsBox)
{
    const TempFolder folder;
    Inputs in = findCalculator("gap")->defaults();
    in.setText("Edit2", "\xff");
    const std::vector<ProjectEntry> entries{{findCalculator("gap"), in}};
    EXPECT_EQ(ioMessageOf([&] { writeProject(folder / "p.voltaro", entries); }),
              "The text of separation of gap cannot be saved: it is not valid UTF-8");
    EXPECT_FALSE(std::filesystem::exists(folder / "p.voltaro"));
}

// A file that never ends, or is far larger than a project: refused once it
// passes the limit, in a child that may map no more than 128 MB.
TEST(ProjectFile, AnEndlessFileIsRefusedInBoundedMemory)
{
    const TempFolder folder;
    writeBytes(folder / "large.voltaro", "{");
    std::filesystem::resize_file(folder / "large.voltaro", 2ull << 30);
    for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), folder / "large.voltaro"}) {
        const std::string message = testing_support::inChild(testing_support::withMemoryLimit(128u << 20),
                                                             [&] { return ioMessageOf([&] { readProject(file); }); });
        EXPECT_EQ(message, "The file is larger than 16 MiB, more than any project holds") << file;
    }
}

TEST(ProjectFile, ANamedPipeThatNoProgramWritesToIsRefusedAtOnce)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.voltaro").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ioMessageOf([&] { readProject(folder / "pipe.voltaro"); }), "No program is writing to the pipe");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ProjectFile, AMissingFileIsNotFound)
{
    const TempFolder folder;
    EXPECT_EQ(ioMessageOf([&] { readProject(folder / "none.voltaro"); }), "File not found");
}

// A link planted in a folder anyone may write to, such as /tmp, by someone
// else: a save through it would replace the file it points at.
TEST(ProjectFile, ASaveThroughALinkPlantedInASharedFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can plant a link of another user";
    const TempFolder top;
    std::filesystem::create_directory(top / "shared");
    ASSERT_EQ(::chmod((top / "shared").c_str(), 01777), 0);
    writeBytes(top / "system.conf", "system");
    const std::filesystem::path link = top / "shared" / "machine.voltaro";
    std::filesystem::create_symlink(top / "system.conf", link);
    const testing_support::Unprivileged user = testing_support::unprivilegedUser();
    ASSERT_EQ(::lchown(link.c_str(), user.uid, user.gid), 0);

    EXPECT_EQ(ioMessageOf([&] { writeProject(link, unusualProject()); }), "File access denied");
    EXPECT_EQ(fileBytes(top / "system.conf"), "system");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(ProjectFile, ASaveReplacesTheFileWholeAndFollowsTheUsersOwnLink)
{
    const TempFolder folder;
    writeBytes(folder / "real.voltaro", "old project");
    std::filesystem::create_symlink("real.voltaro", folder / "link.voltaro");
    EXPECT_EQ(writeProject(folder / "link.voltaro", unusualProject()), folder / "real.voltaro");
    EXPECT_EQ(fileBytes(folder / "real.voltaro"), projectText(unusualProject()));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.voltaro"));
}

}  // namespace
}  // namespace voltaro
