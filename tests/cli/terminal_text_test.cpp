/*
 * Checks that text reaches the terminal without breaking its line or its encoding, first on
 * terminalText and terminalLines directly and then through whole command line runs. Control
 * characters come out as written escapes, and bytes that are not valid UTF-8 as U+FFFD. The runs
 * go through the local calc, which gives runCommandLine streams held in memory. The last test
 * swaps in an output that refuses what is written to it and expects status 1.
 */
#include "output/terminal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct TerminalTextCase {
    const char* name;
    std::string text;
    std::string line;
};

class TerminalText : public testing::TestWithParam<TerminalTextCase> {};

TEST_P(TerminalText, IsOneLineOfValidUtf8)
{
    EXPECT_EQ(terminalText(GetParam().text), GetParam().line);
}

// The bytes EF BF BD are U+FFFD, and one stands for each byte that belongs to no valid sequence:
// the cut E2 82 gives two, the surrogate ED A0 80 three. The text with a NUL needs its length, 6,
// or it would end at that byte. Literals are split before an A because a hex escape takes in the
// hex digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalText,
    testing::Values(TerminalTextCase{"Plain", "Eradius 6.75", "Eradius 6.75"},
                    TerminalTextCase{"LineBreaks", "1\n2\r\n3", "1\\n2\\r\\n3"},
                    TerminalTextCase{"Tab", "a\tb", "a\\tb"},
                    TerminalTextCase{"OtherControlsAndDelete", std::string("\0\x1b[2J\x7f", 6), "\\x00\\x1B[2J\\x7F"},
                    TerminalTextCase{"MultiByteKept",
                                     "4 \xC2\xB5"
                                     "A, m\xC2\xB2, \xE2\x82\xAC, \xF0\x9F\x98\x80",
                                     "4 \xC2\xB5"
                                     "A, m\xC2\xB2, \xE2\x82\xAC, \xF0\x9F\x98\x80"},
                    TerminalTextCase{"Windows1252Byte",
                                     "\xB5"
                                     "A",
                                     "\xEF\xBF\xBD"
                                     "A"},
                    TerminalTextCase{"CutSequence", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TerminalTextCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TerminalTextCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TerminalTextCase{"BeyondUnicode", "\xF4\x90\x80\x80",
                                     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<TerminalTextCase>& info) { return info.param.name; });

// Here \n passes through, but the tab and the carriage return are still escaped and the byte FF is
// still replaced.
TEST(TerminalLines, KeepsTheLineBreaksOfALogLineOnly)
{
    EXPECT_EQ(terminalLines("\nFrom a plate\twith\r\xFF"), "\nFrom a plate\\twith\\r\xEF\xBF\xBD");
}

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result calc(std::vector<std::string_view> args)
{
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    const int status = runCommandLine(args, out, err, in);
    return {status, out.str(), err.str()};
}

TEST(CommandLineText, AnErrorIsOneLine)
{
    EXPECT_EQ(calc({"vdg", "Eradius=1\n2"}).err, "voltaro-calc: terminal_radius: '1\\n2' is not a valid number\n");
    EXPECT_EQ(calc({"vdg", "Eradius=\xB5"}).err,
              "voltaro-calc: terminal_radius: '\xEF\xBF\xBD' is not a valid number\n");
    EXPECT_EQ(calc({"vdg", "--load", "a\nb.vdg"}).err, "voltaro-calc: a\\nb.vdg: File not found.\n");
    EXPECT_EQ(calc({"gap", "Edit2=1\n2", "--format", "csv"}).out.find("1\n2"), std::string::npos);
    const Result usage = calc({"no\nsuch"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), "voltaro-calc: unknown calculator 'no\\nsuch'");
}

TEST(CommandLineText, TheSavedLineIsOneLine)
{
    testing_support::TempFolder folder;
    const std::string file = (folder / "a\nb.vdg").string();
    const Result r = calc({"vdg", "--save", file});
    EXPECT_EQ(r.status, 0);
    // The file's real name holds the line break; only the printed path has it written as \n.
    EXPECT_EQ(r.out, "Design saved in file " + (folder / "a").string() + "\\nb.vdg\n");
}

// A stream whose reader has gone away.
class LostOutput : public std::streambuf {
protected:
    // An ostream hands its buffer single characters through overflow, as no put area is set, and
    // runs of them through xsputn. Refusing both makes the stream go bad whichever way the output
    // is written.
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineText, ALostOutputIsAFailure)
{
    for (const auto& args : std::vector<std::vector<std::string_view>>{{"vdg"},
                                                                       {"vdg", "--format", "csv"},
                                                                       {"gap", "Edit2=1:3:1", "--format", "json"},
                                                                       {"--help"},
                                                                       {"--version"},
                                                                       {"gap", "--help"}}) {
        LostOutput lost;
        std::ostream out(&lost);
        std::ostringstream err;
        std::istringstream in;
        EXPECT_EQ(runCommandLine(args, out, err, in), 1) << args[0];
        const std::string message = err.str();
        // The 37 characters are the fixed start of the message. The single line break checked
        // below it shows that the failure is reported once, for the sweep of three rows too.
        EXPECT_EQ(message.substr(0, 37), "voltaro-calc: cannot write the output") << args[0];
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

}  // namespace
}  // namespace voltaro
