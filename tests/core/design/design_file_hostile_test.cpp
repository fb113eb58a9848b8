/*
 * Puts readDesign and writeDesign in bad surroundings: huge or endless files, names that change
 * before the load, saves cut short, pipes and leftovers of killed saves. A test builds its scene
 * in a TempFolder of its own, makes the call and compares the error text, for which ioMessageOf
 * gives "no error" on success. Calls that could wait for ever or use up memory run in a child
 * process, which hands its result back as one string. After a save, the names and bytes in the
 * folder show whether anything was lost or left behind.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/design/atomic_save.h"
#include "core/design/design_file.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/design_samples.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::defaultDesign;
using testing_support::defaultDesignBytes;
using testing_support::fileBytes;
using testing_support::FileSizeLimit;
using testing_support::inChild;
using testing_support::ioMessageOf;
using testing_support::namesIn;
using testing_support::nothingToPrepare;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// 100 * 1,048,576 = 104,857,600 bytes, well above the 64 MB the child in EndlessFileTest may map.
constexpr std::uintmax_t hundredMegabytes = 100u << 20;

// `start`, then zero bytes up to 100 MB, without writing them: a sparse file.
std::filesystem::path hundredMegabyteFile(const TempFolder& folder, std::string_view start)
{
    const std::filesystem::path file = folder / "large.vdg";
    writeBytes(file, start);
    std::filesystem::resize_file(file, hundredMegabytes);
    return file;
}

// What follows the sixth line end must neither change the texts nor count as a line that is too
// long.
TEST(DesignFileHostile, HundredMegabytesAfterSixLinesReadsTheSixLines)
{
    const TempFolder folder;
    EXPECT_EQ(readDesign(hundredMegabyteFile(folder, defaultDesignBytes)), defaultDesign);
}

// Files that never end, or end only after a long way: refused once the first
// line passes its limit, in a child that may map no more than 64 MB.
struct EndlessCase {
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the list may capture nothing. The test passes
    // its own folder, and the file goes away with it.
    std::filesystem::path (*make)(const TempFolder& folder);
};

class EndlessFileTest : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessFileTest, IsRefusedAtTheFirstLineInBoundedMemory)
{
    const TempFolder folder;
    // Made in the parent, so that the memory limit weighs on the load alone.
    const std::filesystem::path file = GetParam().make(folder);
    const std::string message = testing_support::inChild(testing_support::withMemoryLimit(64u << 20),
                                                         [&] { return ioMessageOf([&] { readDesign(file); }); });
    EXPECT_EQ(message, "Line 1 of the design file is longer than 32767 characters");
}

INSTANTIATE_TEST_SUITE_P(
    Files, EndlessFileTest,
    testing::Values(EndlessCase{"DevZero", [](const TempFolder&) { return std::filesystem::path("/dev/zero"); }},
                    EndlessCase{"HundredMegabytesInOneLine",
                                [](const TempFolder& folder) { return hundredMegabyteFile(folder, "6.75"); }},
                    EndlessCase{"TwoGigabytesSparse",
                                [](const TempFolder& folder) {
                                    const std::filesystem::path file = folder / "large.vdg";
                                    writeBytes(file, "6.75");
                                    // The shift is done in uintmax_t because 2 << 30 does not fit
                                    // a 32-bit int.
                                    std::filesystem::resize_file(file, std::uintmax_t{2} << 30);
                                    return file;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal names the line, and a save refuses what a load would.
TEST(DesignFileHostile, LongLineRefusedOnLoadAndOnSave)
{
    const TempFolder folder;
    const std::string tooLong(longestDesignLine + 1, '3');
    writeBytes(folder / "long.vdg", "6.75\r\n3\r\n" + tooLong + "\r\n");
    const std::string message = "Line 3 of the design file is longer than 32767 characters";
    EXPECT_EQ(ioMessageOf([&] { readDesign(folder / "long.vdg"); }), message);

    DesignTexts texts = defaultDesign;
    texts[2] = tooLong;
    // Caught by hand instead of through ioMessageOf, because the field has to be checked too.
    try {
        writeDesign(folder / "design.vdg", texts);
        ADD_FAILURE() << "saved";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), message);
        EXPECT_EQ(error.field(), "Ediameter");
    }
    // The refused save has made neither design.vdg nor a temporary file.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"long.vdg"});
}

// The limit counts characters: 32767 of "é" are 65534 bytes of UTF-8 but
// 32767 in the file, and come back whole.
TEST(DesignFileHostile, LongestLineOfCharactersOutsideAsciiRoundTrips)
{
    const TempFolder folder;
    DesignTexts texts = defaultDesign;
    texts[0].clear();
    for (std::size_t i = 0; i < longestDesignLine; ++i)
        texts[0] += "é";
    writeDesign(folder / "design.vdg", texts);
    // The 28 default bytes lose the 4 of "6.75" and gain one for each "é": 28 - 4 + 32767 = 32791.
    EXPECT_EQ(std::filesystem::file_size(folder / "design.vdg"), defaultDesignBytes.size() - 4 + longestDesignLine);
    EXPECT_EQ(readDesign(folder / "design.vdg"), texts);
}

// What a chosen file has become by the time it is opened.
struct VanishedCase {
    const char* name;
    // Runs after a valid design has been written under the name, so a failed load can only come
    // from what this does.
    void (*replace)(const std::filesystem::path& file);
    const char* message;
};

class VanishedFileTest : public testing::TestWithParam<VanishedCase> {};

TEST_P(VanishedFileTest, LoadGivesItsMessage)
{
    const TempFolder folder;
    const std::filesystem::path chosen = folder / "design.vdg";
    writeBytes(chosen, defaultDesignBytes);
    GetParam().replace(chosen);
    EXPECT_EQ(ioMessageOf([&] { readDesign(chosen); }), GetParam().message);
}

// A missing file and a missing folder give different messages: only the second is an invalid
// filename.
INSTANTIATE_TEST_SUITE_P(
    Replacements, VanishedFileTest,
    testing::Values(VanishedCase{"Removed", [](const auto& file) { std::filesystem::remove(file); }, "File not found"},
                    VanishedCase{"FolderRemoved",
                                 [](const auto& file) { std::filesystem::remove_all(file.parent_path()); },
                                 "Invalid filename"},
                    VanishedCase{"NowAFolder",
                                 [](const auto& file) {
                                     // The file has to go first, as a folder cannot be created
                                     // under a name that is taken.
                                     std::filesystem::remove(file);
                                     std::filesystem::create_directory(file);
                                 },
                                 "File access denied"},
                    VanishedCase{"NowADanglingLink",
                                 [](const auto& file) {
                                     std::filesystem::remove(file);
                                     // The relative target is looked up beside the link, where no
                                     // gone.vdg exists. The link itself is there, yet the load
                                     // reports a missing file.
                                     std::filesystem::create_symlink("gone.vdg", file);
                                 },
                                 "File not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFileHostile, SaveFailingHalfwayKeepsTheOldFileByteForByte)
{
    const TempFolder folder;
    const std::filesystem::path file = folder / "design.vdg";
    const std::string old = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    writeBytes(file, old);
    const auto namesBefore = namesIn(folder.path());
    {
        // The new design needs 28 bytes, so the save fails after it has begun to write. Error 27
        // is EFBIG on Linux, "file too large". The braces lift the limit before the checks.
        const FileSizeLimit limit(10);
        EXPECT_EQ(ioMessageOf([&] { writeDesign(file, defaultDesign); }), "I/O error 27");
    }
    EXPECT_EQ(fileBytes(file), old);
    // Equal names mean that the half-written temporary file was removed too.
    EXPECT_EQ(namesIn(folder.path()), namesBefore);
}

// Every read and write below runs in a child stopped after 10 seconds, so that
// a pipe that waits for ever fails the test instead of hanging it.
std::string joined(const DesignTexts& texts)
{
    // A bar goes between texts but not after the last, so six empty texts give "|||||" and an
    // empty text in the middle still shows.
    std::string line = texts[0];
    for (std::size_t i = 1; i < texts.size(); ++i)
        line += "|" + texts[i];
    return line;
}

std::string loadedFrom(const std::filesystem::path& file)
{
    return inChild(nothingToPrepare, [&] {
        // An exception cannot cross from the child to the parent, so the child turns it into its
        // message. The caller gets either the joined texts or the error in the same string.
        try {
            return joined(readDesign(file));
        } catch (const Error& error) {
            return error.message();
        }
    });
}

// Gives "no error" for a save that went through, otherwise its message.
std::string savedTo(const std::filesystem::path& file)
{
    return inChild(nothingToPrepare, [&] { return ioMessageOf([&] { writeDesign(file, defaultDesign); }); });
}

class NamedPipeTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a pipe.
    void SetUp() override { ASSERT_EQ(::mkfifo(pipe().c_str(), 0600), 0); }
    std::filesystem::path pipe() const { return folder_ / "pipe.vdg"; }

    TempFolder folder_;
};

TEST_F(NamedPipeTest, WithNoProgramAtTheOtherEndFailsAtOnce)
{
    // An ordinary open of a named pipe waits until the other end is opened. Here both directions
    // must report the missing partner instead.
    EXPECT_EQ(loadedFrom(pipe()), "No program is writing to the pipe");
    EXPECT_EQ(savedTo(pipe()), "No program is reading from the pipe");
    // The failed save must leave the pipe in place and no temporary file beside it.
    EXPECT_EQ(namesIn(folder_.path()), Names{"pipe.vdg"});
}

TEST_F(NamedPipeTest, WithAProgramAtTheOtherEndReadsAndWrites)
{
    // A descriptor open both ways stands for the program at the other end.
    const int other = ::open(pipe().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    const std::string design = "10\r\n3\r\n3.8\r\n42.5\r\n4\r\n50\r\n";
    ASSERT_EQ(::write(other, design.data(), design.size()), static_cast<ssize_t>(design.size()));
    // The descriptor above still counts as a writer, so the pipe reaches no end of file. The load
    // has to finish at the sixth line end, or the child would run into its time limit.
    EXPECT_EQ(loadedFrom(pipe()), "10|3|3.8|42.5|4|50");

    // The load has emptied the pipe, so the bytes read below are those of this save alone. They
    // wait in the pipe's buffer after the child has ended, because the descriptor here keeps the
    // pipe open.
    EXPECT_EQ(savedTo(pipe()), "no error");
    // More room than the 28 bytes expected, so that extra output would show in the comparison.
    std::string got(64, '\0');
    // read gives -1 on failure; without the max it would become an enormous size.
    got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(other, got.data(), got.size()))));
    EXPECT_EQ(got, defaultDesignBytes);
    ::close(other);
}

// A pipe whose writer has sent its bytes and gone, as `--load <(...)` gives:
// what it sent, nothing included, is the design.
TEST(DesignFileHostile, PipeWhoseWriterHasGoneReadsWhatItSent)
{
    for (const std::string& sent : {defaultDesignBytes, std::string()}) {
        int ends[2];
        // An unnamed pipe. Closing its write end before the load is what gives the reader an end
        // of file once the buffer is empty.
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        ::close(ends[1]);
        // The path is opened in the child, where it stands for the read end the child has
        // inherited. An empty pipe gives six empty texts, not the error of a named pipe that
        // nobody writes to.
        EXPECT_EQ(loadedFrom("/proc/self/fd/" + std::to_string(ends[0])),
                  sent.empty() ? "|||||" : "6.75|3|3.8|42.5|4|100");
        ::close(ends[0]);
    }
}

// What saves killed before their rename left beside the file goes with the
// next save of the same file; a save still running keeps its lock and its
// file, and another file's temporaries stay.
TEST(DesignFileHostile, SaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    const TempFolder folder;
    const std::string prefix = temporaryNamePrefix(folder / "design.vdg");
    // One leftover with contents and one without: both must go, whatever their size.
    writeBytes(folder / (prefix + "0badf00d"), "half");
    writeBytes(folder / (prefix + "1badf00d"), "");
    writeBytes(folder / (prefix + "running0"), "running");
    const int running = ::open((folder / (prefix + "running0")).c_str(), O_RDONLY | O_CLOEXEC);
    // flock locks belong to the open descriptor, not to the process. The save below, though it
    // runs in this same process, therefore finds the file locked, as if another program held it.
    // The descriptor has to stay open until the checks are done.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    const std::string otherFiles = temporaryNamePrefix(folder / "other.vdg") + "0badf00d";
    writeBytes(folder / otherFiles, "other");

    writeDesign(folder / "design.vdg", defaultDesign);

    Names expected{"design.vdg", prefix + "running0", otherFiles};
    // The names are compared as a sorted list, and where the temporary names fall depends on the
    // prefix.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(fileBytes(folder / "design.vdg"), defaultDesignBytes);
    ::close(running);
}

}  // namespace
}  // namespace voltaro
