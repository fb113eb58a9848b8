/*
 * Checks where session files go, what they are called, which names are recognised and which files
 * a cleanup removes. One name format runs through it: startedAt builds a time, sessionFileName
 * turns it into a name, and the cleanup tests fill a temporary folder with such names. Those files
 * are empty and their dates made up, so the expected survivors are worked out from the names.
 */
#include "core/log/session_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

struct FolderCase {
    const char* name;
    const char* xdgStateHome;
    const char* folder;
};

class SessionLogFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(SessionLogFolder, FromTheEnvironment)
{
    EXPECT_EQ(sessionLogFolder(GetParam().xdgStateHome, "/home/ada"), GetParam().folder);
}

// Only the absolute state home is used as it stands. Unset, empty and relative values fall back to
// .local/state under the home folder, so "state" gives the same result as no value at all.
INSTANTIATE_TEST_SUITE_P(Variables, SessionLogFolder,
                         testing::Values(FolderCase{"StateHomeSet", "/tmp/state", "/tmp/state/voltaro/logs"},
                                         FolderCase{"StateHomeUnset", nullptr, "/home/ada/.local/state/voltaro/logs"},
                                         FolderCase{"StateHomeEmpty", "", "/home/ada/.local/state/voltaro/logs"},
                                         FolderCase{"StateHomeRelativeIsIgnored", "state",
                                                    "/home/ada/.local/state/voltaro/logs"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the calendar numbers as people write them. std::tm counts years from 1900 and months from
// 0, so December 2026 is stored as year 126 and month 11; the weekday and day of the year stay
// zero.
std::tm startedAt(int year, int month, int day, int hour, int minute, int second)
{
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day;
    start.tm_hour = hour;
    start.tm_min = minute;
    start.tm_sec = second;
    return start;
}

TEST(SessionFileName, IsTheStartTimeSortingAsItDoes)
{
    EXPECT_EQ(sessionFileName(startedAt(2026, 12, 16, 8, 36, 52)), "2026-12-16_08-36-52.log");
    EXPECT_EQ(sessionFileName(startedAt(2026, 12, 16, 8, 36, 52), 2), "2026-12-16_08-36-52_2.log");
    // With equal times the character after the seconds decides: '.' comes before '_' in ASCII, so
    // the unnumbered file sorts ahead of number 2.
    EXPECT_LT(sessionFileName(startedAt(2026, 12, 16, 8, 36, 52)),
              sessionFileName(startedAt(2026, 12, 16, 8, 36, 52), 2));
    EXPECT_LT(sessionFileName(startedAt(2026, 12, 16, 8, 36, 52), 2),
              sessionFileName(startedAt(2026, 12, 16, 8, 36, 53)));
    // Holds because the month is padded to two digits: "09" sorts before "10", while a bare "9"
    // would sort after it.
    EXPECT_LT(sessionFileName(startedAt(2026, 9, 30, 23, 0, 0)), sessionFileName(startedAt(2026, 10, 1, 0, 0, 0)));
}

TEST(SessionFileName, OfTheHistoryIsTheLogsWithItsOwnExtension)
{
    EXPECT_EQ(sessionFileName(startedAt(2026, 12, 16, 8, 36, 52), 2, historyExtension), "2026-12-16_08-36-52_2.jsonl");
    EXPECT_TRUE(isSessionFileName("2026-12-16_08-36-52_2.jsonl", historyExtension));
    EXPECT_FALSE(isSessionFileName("2026-12-16_08-36-52.jsonl"));
    EXPECT_FALSE(isSessionFileName("2026-12-16_08-36-52.log", historyExtension));
}

struct NameCase {
    const char* name;
    const char* fileName;
    bool isSessionFile;
};

class SessionFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(SessionFileNames, AreTold)
{
    EXPECT_EQ(isSessionFileName(GetParam().fileName), GetParam().isSessionFile);
}

// The whole name has to match, so one character after the extension is enough to refuse it. The
// number may have several digits, as in _12, but an underscore followed by nothing or by 0 is
// refused.
INSTANTIATE_TEST_SUITE_P(Names, SessionFileNames,
                         testing::Values(NameCase{"Plain", "2026-12-16_08-36-52.log", true},
                                         NameCase{"Numbered", "2026-12-16_08-36-52_2.log", true},
                                         NameCase{"NumberedTwice", "2026-12-16_08-36-52_12.log", true},
                                         NameCase{"OtherName", "notes.log", false},
                                         NameCase{"OtherExtension", "2026-12-16_08-36-52.txt", false},
                                         NameCase{"BlankForUnderscore", "2026-12-16 08-36-52.log", false},
                                         NameCase{"LetterForDigit", "2026-12-1x_08-36-52.log", false},
                                         NameCase{"EmptyNumber", "2026-12-16_08-36-52_.log", false},
                                         NameCase{"ZeroNumber", "2026-12-16_08-36-52_0.log", false},
                                         NameCase{"NotANumber", "2026-12-16_08-36-52_x.log", false},
                                         NameCase{"SomethingAfter", "2026-12-16_08-36-52.log~", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeSessionLogFolder, MakesTheMissingFoldersForThisUserOnly)
{
    const TempFolder home;
    makeSessionLogFolder(home / "state/voltaro/logs");
    for (const char* made : {"state", "state/voltaro", "state/voltaro/logs"}) {
        struct stat info {};
        ASSERT_EQ(::stat((home / made).c_str(), &info), 0) << made;
        // st_mode also carries the file type, so the mask leaves just the permission bits. The
        // parents made on the way need 0700 as much as the last folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    makeSessionLogFolder(home / "state/voltaro/logs");  // there already
}

TEST(MakeSessionLogFolder, UnderAFileIsRefused)
{
    const TempFolder home;
    writeBytes(home / "state", "");
    try {
        makeSessionLogFolder(home / "state/voltaro/logs");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Invalid filename");
    }
}

// Session files named for each of `count` days of December 2026, the first day first.
void makeSessionFiles(const TempFolder& folder, int count)
{
    for (int day = 1; day <= count; ++day)
        writeBytes(folder / sessionFileName(startedAt(2026, 12, day, 12, 0, 0)), "");
}

TEST(RemoveOldSessionFiles, KeepsTheNewestAndTheCurrentOnly)
{
    const TempFolder folder;
    makeSessionFiles(folder, 5);
    writeBytes(folder / "notes.txt", "");
    const auto current = folder / sessionFileName(startedAt(2026, 12, 31, 12, 0, 0));
    writeBytes(current, "");

    // Six session files are present and the current one counts among the three kept, so only 4 and
    // 5 December stay beside it. notes.txt is neither counted nor removed.
    removeOldSessionFiles(folder.path(), current, 3);

    EXPECT_EQ(namesIn(folder.path()),
              (Names{"2026-12-04_12-00-00.log", "2026-12-05_12-00-00.log", "2026-12-31_12-00-00.log", "notes.txt"}));
}

TEST(RemoveOldSessionFiles, KeepsTheCurrentOneWhenItsNameSortsFirst)
{
    // The clock was put back since the last session.
    const TempFolder folder;
    makeSessionFiles(folder, 3);
    const auto current = folder / sessionFileName(startedAt(2025, 1, 1, 0, 0, 0));
    writeBytes(current, "");

    // By name alone the two newest would be 2 and 3 December, and the current file would go. It
    // takes one of the two places instead, which leaves the other for 3 December.
    removeOldSessionFiles(folder.path(), current, 2);

    EXPECT_EQ(namesIn(folder.path()), (Names{"2025-01-01_00-00-00.log", "2026-12-03_12-00-00.log"}));
}

TEST(RemoveOldSessionFiles, CountsTheFilesOfTheCurrentOnesKindOnly)
{
    const TempFolder folder;
    makeSessionFiles(folder, 3);
    for (int day = 1; day <= 3; ++day)
        writeBytes(folder / sessionFileName(startedAt(2026, 12, day, 12, 0, 0), 1, historyExtension), "");
    const auto current = folder / sessionFileName(startedAt(2026, 12, 31, 12, 0, 0), 1, historyExtension);
    writeBytes(current, "");

    removeOldSessionFiles(folder.path(), current, 2);

    // Only the four history files compete for the two places; all three logs stay. Number 1 adds
    // no suffix to a name, and .jsonl is listed before .log because the vectors are compared in
    // order.
    EXPECT_EQ(namesIn(folder.path()),
              (Names{"2026-12-01_12-00-00.log", "2026-12-02_12-00-00.log", "2026-12-03_12-00-00.jsonl",
                     "2026-12-03_12-00-00.log", "2026-12-31_12-00-00.jsonl"}));
}

TEST(RemoveOldSessionFiles, FewerThanKeptRemovesNothing)
{
    const TempFolder folder;
    makeSessionFiles(folder, 3);
    const auto current = folder / sessionFileName(startedAt(2026, 12, 31, 12, 0, 0));
    writeBytes(current, "");
    // Three files and the current one make exactly four, so this is the limit itself: one file
    // more would cost the oldest.
    removeOldSessionFiles(folder.path(), current, 4);
    EXPECT_EQ(namesIn(folder.path()).size(), 4u);
}

}  // namespace
}  // namespace voltaro
