/*
 * Drives voltaro-calc through calc() with argument lists meant to trip it up: list files that
 * cannot be read or are far too large, options where a file name belongs, sweeps of absurd size,
 * pipes, links and negative zero. Refusals are held in tables of cases, and the tests compare
 * status, standard output and standard error with the exact expected text. Cases that need a file
 * build it in a TempFolder local to the test and pass its path after "@". Sweeps that should
 * succeed are judged by the first CSV column, which firstCells() cuts out.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/child_process.h"
#include "support/command_line_run.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::calc;
using testing_support::linesOf;
using testing_support::PrintTo;
using testing_support::Result;
using testing_support::TempFolder;
using testing_support::writeBytes;

// Gives the complete standard error of a usage error, prefix and help hint included, so an
// equality check on it also proves that nothing else was printed.
std::string usageError(const std::string& problem)
{
    return "voltaro-calc: " + problem + "\nTry 'voltaro-calc --help'.\n";
}

// The first cell of each row after the header: EL, the first input.
std::vector<std::string> firstCells(const std::string& csv)
{
    std::vector<std::string> cells;
    const auto records = linesOf(csv);
    // Starts at 1 to pass over the header. A record without a comma is taken whole, since find()
    // then gives npos, and empty output gives an empty list.
    for (std::size_t i = 1; i < records.size(); ++i)
        cells.push_back(records[i].substr(0, records[i].find(',')));
    return cells;
}

TEST(HostileArguments, ListFileSkipsBlankLinesAndAByteOrderMarkAndTakesCrLf)
{
    const TempFolder folder;
    // The literal is split after the mark because a hex escape takes as many hex digits as follow
    // it: joined up, the 2 and 0 would become part of \xBF. The contents cover a CR LF ending, an
    // empty line, a line of spaces and a blank last line, leaving just 20 and 80.
    writeBytes(folder / "sizes.txt", "\xEF\xBB\xBF"
                                     "20\r\n\r\n  \n80\n\n");
    const Result r = calc({"disks", "EL=@" + (folder / "sizes.txt").string(), "--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(firstCells(r.out), (std::vector<std::string>{"20", "80"}));
}

struct ListFileCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing. The folder comes
    // in as an argument because it exists only once the test runs.
    std::filesystem::path (*make)(const TempFolder& folder);  // the file to name after @
    const char* problem;                                      // after "'EA=@FILE': "
};

class ListFileRefusal : public testing::TestWithParam<ListFileCase> {};

// The problem may follow the argument directly or come after "cannot read the file", so the table
// holds just the last part of the message and either form passes.
TEST_P(ListFileRefusal, SaysWhy)
{
    const TempFolder folder;
    const std::string file = GetParam().make(folder).string();
    const std::string problem = std::string(GetParam().problem);
    const Result r = calc({"disks", "EA=@" + file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string cannotRead = "cannot read the file '" + file + "': ";
    EXPECT_TRUE(r.err == usageError("'EA=@" + file + "': " + problem) ||
                r.err == usageError("'EA=@" + file + "': " + cannotRead + problem))
        << r.err;
}

// In the ReadError case /proc/self/mem opens normally, but reading at offset 0 fails because
// nothing is mapped at that address. The failure therefore comes from the read and not from the
// open, and 5 is EIO on Linux.
INSTANTIATE_TEST_SUITE_P(
    Files, ListFileRefusal,
    testing::Values(ListFileCase{"Missing", [](const TempFolder& f) { return f / "missing.txt"; }, "File not found"},
                    ListFileCase{"Folder", [](const TempFolder& f) { return f.path(); }, "it is a folder"},
                    ListFileCase{"LinkLoop",
                                 [](const TempFolder& f) {
                                     // The link points at itself, so following it never reaches a
                                     // file and the system gives up with ELOOP.
                                     std::filesystem::create_symlink(f / "loop.txt", f / "loop.txt");
                                     return f / "loop.txt";
                                 },
                                 "Too many levels of symbolic links"},
                    ListFileCase{"PipeWithoutWriter",
                                 [](const TempFolder& f) {
                                     ::mkfifo((f / "pipe").c_str(), 0600);
                                     // Nothing opens the other end. An ordinary blocking open for
                                     // reading would wait here without end, so the run has to
                                     // notice that there is no writer and say so.
                                     return f / "pipe";
                                 },
                                 "No program is writing to the pipe"},
                    ListFileCase{"ReadError", [](const TempFolder&) { return std::filesystem::path("/proc/self/mem"); },
                                 "I/O error 5"},
                    ListFileCase{"OnlyBlankLines",
                                 [](const TempFolder& f) {
                                     writeBytes(f / "blank.txt", "\n \r\n\t\n");
                                     return f / "blank.txt";
                                 },
                                 "no values"},
                    ListFileCase{"LongLine",
                                 [](const TempFolder& f) {
                                     // 40,000 digits are well past the limit of 32,767. The short
                                     // line before them makes the expected line number 2, which
                                     // shows that lines are counted from 1.
                                     writeBytes(f / "long.txt", "1\n" + std::string(40'000, '7') + "\n2\n");
                                     return f / "long.txt";
                                 },
                                 "line 2 is longer than 32767 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndlessCase {
    const char* name;
    std::filesystem::path (*make)(const TempFolder& folder);
    const char* problem;
};

class EndlessListTest : public testing::TestWithParam<EndlessCase> {};

// However large the file, the list is refused in bounded memory.
TEST_P(EndlessListTest, IsRefusedInBoundedMemory)
{
    const TempFolder folder;
    const std::string file = GetParam().make(folder).string();
    // The run goes through inChild() with a limit of 64 << 20, which is 67,108,864, and hands back
    // its standard error as the value to compare. Reading a whole endless or gigabyte file before
    // judging it could not fit.
    const std::string err = testing_support::inChild(
        testing_support::withMemoryLimit(64u << 20),
        [&] {
            return calc({"disks", "EA=@" + file}).err;
        },
        60);
    EXPECT_EQ(err, usageError("'EA=@" + file + "': " + GetParam().problem));
}

// /dev/zero gives zero bytes without a newline or an end, so its first line never finishes and
// must be refused while it is still being read.
INSTANTIATE_TEST_SUITE_P(
    Files, EndlessListTest,
    testing::Values(EndlessCase{"DevZero", [](const TempFolder&) { return std::filesystem::path("/dev/zero"); },
                                "line 1 is longer than 32767 characters"},
                    EndlessCase{"GigabyteSparse",
                                [](const TempFolder& folder) {
                                    const std::filesystem::path file = folder / "sparse.txt";
                                    writeBytes(file, "1\n");
                                    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
                                    return file;
                                },
                                "line 2 is longer than 32767 characters"},
                    EndlessCase{"ElevenMillionLines",
                                [](const TempFolder& folder) {
                                    const std::filesystem::path file = folder / "lines.txt";
                                    std::string million;
                                    for (int i = 0; i < 1'000'000; ++i)
                                        million += "7\n";
                                    std::string lines;
                                    // Eleven blocks of 1,000,000 lines make 11,000,000 values,
                                    // above the limit of 10,000,000 rows. At 2 bytes a line the
                                    // text is just 22,000,000 bytes, so it is the number of rows
                                    // and not a long line that is refused.
                                    for (int i = 0; i < 11; ++i)
                                        lines += million;
                                    writeBytes(file, lines);
                                    return file;
                                },
                                "a sweep of more than 10,000,000 rows is refused: at most 10,000,000 rows at a "
                                "time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileArguments, ListFromANamedPipeWithAWriter)
{
    const TempFolder folder;
    const std::filesystem::path pipe = folder / "sizes";
    // ASSERT leaves the test at once, which is possible here because the thread has not started.
    // Leaving later with the thread unjoined would end the whole program, so the checks after it
    // use EXPECT.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<void> opened;
    std::thread writer([&] {
        // Opening a pipe for writing blocks until some reader has it open, so the thread waits
        // here for the keeper below.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        opened.set_value();
        EXPECT_EQ(::write(fd, "20\n", 3), 3);
        // The pause lets the reader empty the pipe while the writer still holds it open. The
        // reader must then wait for 80 and not take the empty pipe for the end of the list.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(::write(fd, "80\n", 3), 3);
        ::close(fd);
    });
    // A reader that reads nothing lets the writer open, and keeps what it
    // writes for voltaro-calc, which opens the pipe after it.
    const int keeper = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Without this wait the run could reach the pipe before the writer has it open and refuse it,
    // as in the PipeWithoutWriter case.
    opened.get_future().wait();
    const Result r = calc({"disks", "EL=@" + pipe.string(), "--format", "csv"});
    // The keeper is closed after the join, so the pipe has a reader during both writes. A write to
    // a pipe without readers raises SIGPIPE.
    writer.join();
    ::close(keeper);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(firstCells(r.out), (std::vector<std::string>{"20", "80"}));
}

struct UsageCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* problem;
};

class HostileUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(HostileUsage, IsRefusedWithItsReason)
{
    const Result r = calc(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, usageError(GetParam().problem));
}

// In RowsBeyondAnyCount the two ranges have about 1e30 values each, so about 1e60 rows together,
// while a 64-bit integer ends near 1.8e19. The refusal must come out right even though the product
// fits no integer type.
INSTANTIATE_TEST_SUITE_P(
    Arguments, HostileUsage,
    testing::Values(UsageCase{"FixedTextAfterASweepOfTheField",
                              {"disks", "EL=1:2:1", "EL=3"},
                              "'EL=3': EL is also swept: give it one text or one sweep"},
                    UsageCase{"FixedTextBeforeASweepOfTheField",
                              {"disks", "EL=3", "EL=@-"},
                              "'EL=3': EL is also swept: give it one text or one sweep"},
                    UsageCase{"FixedItemOfASweptGroup",
                              {"gap", "RadioGroup1=0:1:1", "RadioGroup1=1"},
                              "'RadioGroup1=1': RadioGroup1 is also swept: give it one text or one sweep"},
                    UsageCase{"FixedTextOfAFieldSweptByItsOtherName",
                              {"gap", "separation=1:2:1", "Edit2=3"},
                              "'Edit2=3': Edit2 is also swept: give it one text or one sweep"},
                    UsageCase{"RowsBeyondAnyCount",
                              {"gap", "Edit1=1:1e30:1", "Edit2=1:1e30:1"},
                              "a sweep of more than 10,000,000 rows is refused: at most 10,000,000 rows at a time"},
                    UsageCase{"OptionAsTheTemplateFile",
                              {"disks", "--template", "--format"},
                              "--template needs a FILE, not '--format': write './--format' for a file of that name"},
                    UsageCase{"EndOfOptionsAsTheTemplateFile",
                              {"disks", "--template", "--", "EL=3"},
                              "--template needs a FILE, not '--': write './--' for a file of that name"},
                    UsageCase{"OptionAsTheDesignFile",
                              {"vdg", "--load", "--save"},
                              "--load needs a FILE, not '--save': write './--save' for a file of that name"},
                    UsageCase{
                        "OptionAfterTheEndOfOptions", {"vdg", "--", "--help"}, "expected NAME=TEXT, got '--help'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileArguments, EndOfOptionsLeavesTheAssignments)
{
    // "--" itself must leave no trace: the assignment after it gives the same output as without
    // it.
    EXPECT_EQ(calc({"vdg", "--", "Eradius=10"}).out, calc({"vdg", "Eradius=10"}).out);
}

TEST(HostileArguments, AFileNamedLikeAnOptionIsWrittenWithItsFolder)
{
    const TempFolder folder;
    // The argument begins with the folder's path and not with "--", so it is taken as a file name,
    // although a bare '--format' is refused in the table above.
    const std::string file = (folder / "--format.svg").string();
    const Result r = calc({"disks", "--template", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(HostileArguments, SaveThroughALinkNamesTheFileWritten)
{
    const TempFolder folder;
    std::filesystem::create_directory(folder / "designs");
    // A relative link target is resolved from the link's own folder, so this leads to
    // designs/real.vdg inside the temporary folder. That file does not exist yet, and the save has
    // to create it through the link.
    std::filesystem::create_symlink("designs/real.vdg", folder / "link.vdg");
    const Result r = calc({"vdg", "--save", (folder / "link.vdg").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Design saved in file " + (folder / "designs" / "real.vdg").string() + "\n");
    // Replacing the link by a new file of the same name would fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.vdg"));
}

TEST(HostileArguments, RangeOfOneValueTakesAnyStep)
{
    // 1e-400 is below the smallest positive double, about 4.9e-324, and so reads as 0. With start
    // and end equal there is one value and the step is not needed.
    const Result r = calc({"disks", "EL=1:1:1e-400", "--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(firstCells(r.out).size(), 1u);
}

// A fixed text and the first value of a sweep give the calculator the same
// text, so they read and are written alike.
TEST(HostileArguments, NegativeZeroIsOneValueFixedOrSwept)
{
    const Result fixedCsv = calc({"disks", "EL=-0", "--format", "csv"});
    // -0 and 0 compare equal, so this range holds one value, its start, and the sign has to
    // survive into the output.
    const Result sweptCsv = calc({"disks", "EL=-0:0:1", "--format", "csv"});
    EXPECT_EQ(fixedCsv.out, sweptCsv.out);
    EXPECT_EQ(firstCells(sweptCsv.out), (std::vector<std::string>{"-0"}));

    const Result fixedJson = calc({"disks", "EL=-0", "--format", "json"});
    const Result sweptJson = calc({"disks", "EL=-0:0:1", "--format", "json"});
    EXPECT_EQ(fixedJson.out, sweptJson.out);
    const nlohmann::json row = nlohmann::json::parse(linesOf(sweptJson.out).front());
    const double read = row["inputs"]["plate_largest_size [cm]"].get<double>();
    // Comparing with 0 holds for both zeros; the sign bit tells them apart.
    EXPECT_TRUE(read == 0 && std::signbit(read));
}

}  // namespace
}  // namespace voltaro
