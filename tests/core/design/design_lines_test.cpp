/*
 * Checks how the bytes of a design file become six texts. One table of byte strings is fed to
 * DesignLines whole, to DesignLines byte by byte and, through a file on disk, to readDesign, and
 * the three must give the same texts, so a line end may fall between two pieces. Separate tests
 * pin the moment at which take first answers false and the moment at which it throws for a line
 * that is too long.
 */
#include "core/design/design_lines.h"

#include <gtest/gtest.h>

#include "core/design/design_file.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct ReadCase {
    std::string name;
    std::string bytes;
    DesignTexts texts;
    // Appended in the test itself: every start of the test program copies the cases.
    std::size_t sevensAfter = 0;
};

// Defined before readCases, which copies it: objects of one source file are initialised in the
// order of their definitions, so the other way round the cases would read an unconstructed string.
const std::string longestLine(longestDesignLine, '7');
constexpr std::size_t megabyte = 1 << 20;

// A CR, an LF or a CR LF pair ends one line, so CR CR LF ends two and leaves an empty text
// between. Byte 26 ends the input even inside a line. The literal of that case is split after \x1a
// because the hex escape would otherwise take in the 5 as a further digit.
const ReadCase readCases[] = {
    {"CrLf", "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n", {"6.75", "3", "3.8", "42.5", "4", "100"}},
    {"CrAlone", "1\r2\r3", {"1", "2", "3", "", "", ""}},
    {"LfAlone", "1\n2\n3\n4\n5\n6\n", {"1", "2", "3", "4", "5", "6"}},
    {"CrCrLf", "1\r\r\n2", {"1", "", "2", "", "", ""}},
    {"LfCr", "1\n\r2", {"1", "", "2", "", "", ""}},
    {"CrLfLf", "1\r\n\n2", {"1", "", "2", "", "", ""}},
    {"Byte26InsideALine",
     "1\r\n2\x1a"
     "5\r\n4\r\n",
     {"1", "2", "", "", "", ""}},
    {"Byte26AfterALineEnd", "1\r\n\x1a\r\n2", {"1", "", "", "", "", ""}},
    {"EmptyFile", "", {"", "", "", "", "", ""}},
    {"OneLine", "10", {"10", "", "", "", "", ""}},
    {"MoreThanSixLines", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n", {"1", "2", "3", "4", "5", "6"}},
    {"LastLineWithoutEnd", "1\r\n2\r\n3\r\n4\r\n5\r\n6", {"1", "2", "3", "4", "5", "6"}},
    {"BlanksKept", " 6.75 \r\n\t3\r\n", {" 6.75 ", "\t3", "", "", "", ""}},
    {"Windows1252Bytes", "\xb5\r\n\x80\r\n\x81", {"µ", "€", "\u0081", "", "", ""}},
    {"LongestLine", longestLine + "\r\n2", {longestLine, "2", "", "", "", ""}},
    {"LongestLinesFillingTheSix",
     longestLine + "\r" + longestLine + "\r\n" + longestLine + "\n" + longestLine + "\r" + longestLine + "\r" +
         longestLine,
     {longestLine, longestLine, longestLine, longestLine, longestLine, longestLine}},
    {"MegabyteAfterTheSixthLine", "1\r2\r3\r4\r5\r6\r", {"1", "2", "3", "4", "5", "6"}, megabyte},
    {"MegabyteAfterByte26", "1\x1a", {"1", "", "", "", "", ""}, megabyte},
};

DesignTexts takenWhole(const std::string& bytes)
{
    DesignLines lines;
    lines.take(bytes);
    return lines.texts();
}

DesignTexts takenByteByByte(const std::string& bytes)
{
    DesignLines lines;
    for (const char& byte : bytes)
        if (!lines.take({&byte, 1}))
            break;
    return lines.texts();
}

class DesignReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DesignReadTest, LinesOfTheFile)
{
    const ReadCase& c = GetParam();
    // In the two megabyte cases 1,048,576 sevens follow the point where reading ends. They far
    // exceed the longest line, so they must not be counted as one.
    const std::string bytes = c.bytes + std::string(c.sevensAfter, '7');
    EXPECT_EQ(takenWhole(bytes), c.texts);
    EXPECT_EQ(takenByteByByte(bytes), c.texts);

    const testing_support::TempFolder folder;
    testing_support::writeBytes(folder / "design.vdg", bytes);
    EXPECT_EQ(readDesign(folder / "design.vdg"), c.texts);
}

INSTANTIATE_TEST_SUITE_P(Lines, DesignReadTest, testing::ValuesIn(readCases),
                         [](const auto& info) { return info.param.name; });

TEST(DesignLines, WantsNoMoreBytesAfterTheSixthLineEnd)
{
    DesignLines lines;
    // The sixth line has no end yet and could still grow, so more bytes are wanted.
    EXPECT_TRUE(lines.take("1\r2\r3\r4\r5\r6"));
    EXPECT_FALSE(lines.take("\r"));
}

// A line is refused as soon as it passes the limit, before more of it is kept,
// whether it arrives whole or byte by byte.
TEST(DesignLines, RefusesALineAsSoonAsItPassesTheLongest)
{
    for (const std::size_t piece : {std::size_t{1}, std::size_t{1000}, longestDesignLine}) {
        DesignLines lines;
        EXPECT_TRUE(lines.take("1\r\n2\r\n"));
        std::size_t taken = 0;
        try {
            // taken grows only after a piece was accepted, so the handler sees the length before
            // the refused piece. In pieces of 1000, 32 are accepted and the 33rd would make 33000,
            // over 32767, which leaves taken at 32000.
            for (; taken <= longestDesignLine; taken += piece)
                lines.take(std::string(piece, '7'));
            ADD_FAILURE() << "a line of " << taken << " characters taken";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Io);
            EXPECT_EQ(error.message(), "Line 3 of the design file is longer than 32767 characters");
            EXPECT_LE(taken, longestDesignLine) << "in pieces of " << piece;
        }
    }
}

TEST(DesignLines, WantsNoMoreBytesAfterByte26)
{
    DesignLines lines;
    EXPECT_FALSE(lines.take("1\r\n\x1a"));
}

}  // namespace
}  // namespace voltaro
