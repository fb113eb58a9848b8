/*
 * Checks the session log against real files in a temporary folder, both writing and reading back.
 * Added lines wait in memory until a write appends them to a file named after the session's start
 * time. A write returns an error or nothing, and the tests compare the bytes on disk after
 * failures as well as successes. The reading tests are tables of cases: one for the text shown
 * under a size limit, with notices for what is missing, and one for paths that are refused.
 */
#include "core/log/session_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/log/session_folder.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::fileBytes;
using testing_support::FileSizeLimit;
using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// std::tm counts years from 1900 and months from 0, so 11 is December: startedAt(16) gives the
// name 2026-12-16_08-36-52.
std::tm startedAt(int day, int hour = 8)
{
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 11;
    start.tm_mday = day;
    start.tm_hour = hour;
    start.tm_min = 36;
    start.tm_sec = 52;
    return start;
}

// GoogleTest builds a new fixture for each test, so no session file carries over from one test to
// another.
class SessionFileTest : public testing::Test {
protected:
    // Two levels below the temporary folder, and neither is made here. Tests can thus see whether
    // a write makes them, or block it with a plain file named voltaro.
    std::filesystem::path logs() const { return state_ / "voltaro/logs"; }

    TempFolder state_;
};

TEST_F(SessionFileTest, NothingIsMadeBeforeAWriteNorByAWriteOfNothing)
{
    SessionFile file(logs(), startedAt(16));
    EXPECT_EQ(file.write(), std::nullopt);
    EXPECT_TRUE(namesIn(state_.path()).empty());
    // Adding a line touches no disk; the folder must still be empty until the next write.
    file.addLine("x");
    EXPECT_TRUE(namesIn(state_.path()).empty());
}

TEST_F(SessionFileTest, WritesEachLineEndedByLineFeed)
{
    SessionFile file(logs(), startedAt(16));
    file.addLine("");
    file.addLine("Van de Graaff generator calculations");
    file.addLine("Charging current:   3.09 \u00b5A");
    file.addLine("\r\nPlate capacitor calibration\r\nEffective margin:");
    ASSERT_EQ(file.write(), std::nullopt);
    // The second write must append only what was added since the first, so the earlier lines
    // appear once in the bytes below.
    file.addLine("after");
    ASSERT_EQ(file.write(), std::nullopt);

    EXPECT_EQ(file.path(), logs() / "2026-12-16_08-36-52.log");
    EXPECT_EQ(fileBytes(file.path()), "\nVan de Graaff generator calculations\nCharging current:   3.09 \u00b5A\n"
                                      "\nPlate capacitor calibration\nEffective margin:\nafter\n");
}

TEST_F(SessionFileTest, ASessionStartedInTheSameSecondGetsAFileOfItsOwn)
{
    SessionFile first(logs(), startedAt(16));
    SessionFile second(logs(), startedAt(16));
    first.addLine("first");
    second.addLine("second");
    ASSERT_EQ(first.write(), std::nullopt);
    ASSERT_EQ(second.write(), std::nullopt);

    EXPECT_EQ(second.path(), logs() / "2026-12-16_08-36-52_2.log");
    EXPECT_EQ(fileBytes(first.path()), "first\n");
    EXPECT_EQ(fileBytes(second.path()), "second\n");
}

TEST_F(SessionFileTest, TheFirstWriteKeepsTheNewestFiftySessionFiles)
{
    makeSessionLogFolder(logs());
    // Hours 0 to 54 run from 1 December 00h to 3 December 06h, as hour / 24 carries into the day.
    // With the new session that makes 56 files, so six must go, 00h to 05h of the first day, and
    // 06h becomes the oldest.
    for (int hour = 0; hour < 55; ++hour)
        writeBytes(logs() / sessionFileName(startedAt(1 + hour / 24, hour % 24)), "old\n");
    writeBytes(logs() / "notes.txt", "mine\n");

    SessionFile file(logs(), startedAt(16));
    file.addLine("x");
    ASSERT_EQ(file.write(), std::nullopt);

    const Names names = namesIn(logs());
    // The one extra is notes.txt, which is neither counted nor removed; it comes last because
    // digits sort before letters.
    ASSERT_EQ(names.size(), sessionFilesKept + 1);
    EXPECT_EQ(names.front(), sessionFileName(startedAt(1, 6)));  // the six oldest are gone
    EXPECT_EQ(names[names.size() - 2], "2026-12-16_08-36-52.log");
    EXPECT_EQ(names.back(), "notes.txt");
}

TEST_F(SessionFileTest, AFailureIsReportedOnceAndTheLinesWaitForTheNextWrite)
{
    // A plain file in the place of a parent folder makes creating the log folder fail, until it is
    // removed further down.
    writeBytes(state_ / "voltaro", "a file where the folder should be");
    SessionFile file(logs(), startedAt(16));
    file.addLine("one");

    const auto first = file.write();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->kind(), ErrorKind::Io);
    EXPECT_EQ(first->message(), "The results log cannot be kept in " + (logs() / "2026-12-16_08-36-52.log").string() +
                                    ": Invalid filename");
    file.addLine("two");
    // Still blocked, yet no error comes back, since the first was already reported. An empty
    // result therefore doesn't prove that the lines reached the disk.
    EXPECT_EQ(file.write(), std::nullopt);

    std::filesystem::remove(state_ / "voltaro");
    EXPECT_EQ(file.write(), std::nullopt);
    EXPECT_EQ(fileBytes(file.path()), "one\ntwo\n");
}

TEST_F(SessionFileTest, TheHistoryIsAFileOfItsOwnKindBesideTheLog)
{
    writeBytes(state_ / "voltaro", "a file where the folder should be");
    // The kind passed here changes both the extension and the wording of the error.
    SessionFile file(logs(), startedAt(16), historyFile);
    file.addLine("{}");
    const auto error = file.write();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message(), "The history of calculations cannot be kept in " +
                                    (logs() / "2026-12-16_08-36-52.jsonl").string() + ": Invalid filename");

    std::filesystem::remove(state_ / "voltaro");
    // Same second as the history, but the extensions differ, so the log's name is free and gets no
    // _2.
    SessionFile log(logs(), startedAt(16));
    log.addLine("x");
    ASSERT_EQ(log.write(), std::nullopt);
    ASSERT_EQ(file.write(), std::nullopt);
    EXPECT_EQ(namesIn(logs()), (Names{"2026-12-16_08-36-52.jsonl", "2026-12-16_08-36-52.log"}));
    EXPECT_EQ(fileBytes(file.path()), "{}\n");
}

TEST_F(SessionFileTest, AWriteFailingHalfwayLosesNothingAndRepeatsNothing)
{
    SessionFile file(logs(), startedAt(16));
    file.addLine("first line");
    file.addLine("second line");
    {
        // Fifteen bytes hold "first line" with its line feed (11) and "seco" (4), so the write
        // stops inside the second line. The block ends the limit before the next write, which must
        // go on from "nd line" rather than start the line again. Error 27 is Linux's EFBIG, file
        // too large.
        const FileSizeLimit limit(15);
        const auto error = file.write();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message(), "The results log cannot be kept in " + file.path().string() + ": I/O error 27");
        EXPECT_EQ(fileBytes(file.path()), "first line\nseco");
    }
    file.addLine("third line");
    EXPECT_EQ(file.write(), std::nullopt);
    EXPECT_EQ(fileBytes(file.path()), "first line\nsecond line\nthird line\n");
}

TEST(ReadSessionFile, ReadsTheWholeFile)
{
    const TempFolder folder;
    const std::string text = "line\n" + std::string(200'000, 'x') + "\n\u00b5A\n";
    writeBytes(folder / "a.log", text);
    EXPECT_EQ(readSessionFile(folder / "a.log"), text);
}

// mostBytes bounds what is taken from the end of the file, not the length of the result, because
// the notices come on top.
struct ShownCase {
    const char* name;
    std::string bytes;
    std::size_t mostBytes;
    std::string shown;
};

class ReadSessionFileShows : public testing::TestWithParam<ShownCase> {};

TEST_P(ReadSessionFileShows, TheTextAndWhatItLacks)
{
    const TempFolder folder;
    writeBytes(folder / "a.log", GetParam().bytes);
    EXPECT_EQ(readSessionFile(folder / "a.log", GetParam().mostBytes), GetParam().shown);
}

// The count that follows includes the part of a line dropped at the cut. With "one\ntwo\n" and 7
// bytes, the cut falls after the "o", the rest of that line is dropped too, and 4 bytes are left
// out.
const std::string leftOut = "[Only the end of this log is shown: its first ";
// Follows a last line that has no line feed; one is put in first, so the notice stands on a line
// of its own.
const std::string cutShort = "[The line above was cut short: the log could not be written whole.]\n";

// A cut right after a line feed drops nothing more: of the 12 bytes in "one\ntwo\nsix\n", the last
// 8 start with "two" and are kept whole. If the last line alone exceeds the limit, no whole line
// is left and only the notice appears, counting all 15 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSessionFileShows,
    testing::Values(
        ShownCase{"AsLargeAsShown", "one\ntwo\n", 8, "one\ntwo\n"},
        ShownCase{"OneByteLarger", "one\ntwo\n", 7, leftOut + "4 bytes are left out.]\ntwo\n"},
        ShownCase{"LargerFromTheFirstWholeLine", "one\ntwo\nthree\n", 8, leftOut + "8 bytes are left out.]\nthree\n"},
        ShownCase{"LargerWithALineStartingRightThere", "one\ntwo\nsix\n", 8,
                  leftOut + "4 bytes are left out.]\ntwo\nsix\n"},
        ShownCase{"LastLineLongerThanAllShown", "one\n0123456789\n", 8, leftOut + "15 bytes are left out.]\n"},
        ShownCase{"TornLastLine", "first line\nseco", 100, "first line\nseco\n" + cutShort},
        ShownCase{"LargerAndTorn", "one\ntwo\nthree", 8, leftOut + "8 bytes are left out.]\nthree\n" + cutShort},
        ShownCase{"Empty", "", 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// make puts something at the path, or leaves it missing; the lambdas capture nothing, so they
// convert to this plain function pointer.
struct RefusedCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* message;
};

class ReadSessionFileRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReadSessionFileRefuses, WithTheMessage)
{
    const TempFolder folder;
    const auto file = folder / "chosen.log";
    GetParam().make(file);
    try {
        readSessionFile(file);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The pipe has no writer, so an ordinary blocking open for reading would wait forever; the refusal
// has to come without such a wait.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSessionFileRefuses,
    testing::Values(RefusedCase{"Missing", [](const auto&) {}, "File not found"},
                    RefusedCase{"Folder", [](const auto& file) { std::filesystem::create_directory(file); },
                                "File access denied"},
                    RefusedCase{"Pipe", [](const auto& file) { ::mkfifo(file.c_str(), 0600); }, "Not a log file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
