/*
 * Checks the reader that turns the bytes of a list into one text per line. Bytes go in through
 * take() in pieces of any size, finish() closes the last line, and then size() and text(i) give
 * the texts back. The table cases run twice, with the bytes whole and one at a time, because a
 * line end, a byte order mark or a character may be split between two pieces. Further tests cover
 * the limits on line length and on the number of texts, which have to act while bytes are still
 * arriving.
 */
#include "core/sweep/listed_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design/design_texts.h"
#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Texts = std::vector<std::string>;

std::vector<std::string> textsOf(const ListedTexts& list)
{
    std::vector<std::string> texts;
    for (std::uint64_t i = 0; i < list.size(); ++i)
        texts.push_back(list.text(i));
    return texts;
}

// Feeds the bytes and returns the closed list. Errors from take() and finish() both pass through
// to the caller, so the refusal tests need not know which of the two throws.
ListedTexts listOf(std::string_view bytes, bool byteByByte)
{
    ListedTexts list("EL=@list");
    if (byteByByte)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            list.take(bytes.substr(i, 1));
    else
        list.take(bytes);
    // A last line without a line end is complete only once no more bytes can follow, so "1\n2"
    // yields its "2" through this call.
    list.finish();
    return list;
}

const std::string longestText(longestDesignLine, '7');
// Each of these characters takes two bytes in UTF-8, so the text is 65534 bytes long but only
// 32767 characters. It is accepted only if the limit counts characters and not bytes.
const std::string longestTextOutsideAscii = [] {
    std::string text;
    for (std::size_t i = 0; i < longestDesignLine; ++i)
        text += "\u00b5";
    return text;
}();

struct ListCase {
    const char* name;
    std::string bytes;
    Texts texts;
};

class ListedTextsTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListedTextsTest, OneTextALineWhateverPiecesTheBytesComeIn)
{
    EXPECT_EQ(textsOf(listOf(GetParam().bytes, false)), GetParam().texts);
    EXPECT_EQ(textsOf(listOf(GetParam().bytes, true)), GetParam().texts);
}

// A line of nothing but blanks and tabs is skipped, but blanks around a text are kept. A byte
// order mark is dropped only at the very start; later it is part of the text. Neither that mark
// nor the CR of a CRLF counts towards the longest line. The literals are split after \xBF because
// a hex escape would otherwise take the digit that follows as part of itself.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListedTextsTest,
    testing::Values(ListCase{"LfEnds", "1\n2\n3\n", {"1", "2", "3"}}, ListCase{"CrLfEnds", "1\r\n2\r\n", {"1", "2"}},
                    ListCase{"LastLineWithoutEnd", "1\n2", {"1", "2"}},
                    ListCase{"BlankLinesSkipped", "\n1\n\n \t\n\r\n2\n\n", {"1", "2"}},
                    ListCase{"ByteOrderMarkDropped",
                             "\xEF\xBB\xBF"
                             "1\n2\n",
                             {"1", "2"}},
                    ListCase{"ByteOrderMarkAloneIsBlank", "\xEF\xBB\xBF\n1", {"1"}},
                    ListCase{"ByteOrderMarkLaterIsText",
                             "1\n\xEF\xBB\xBF"
                             "2",
                             {"1", "\xEF\xBB\xBF"
                                   "2"}},
                    ListCase{"CrInsideALineStays", "1\r2\n", {"1\r2"}},
                    ListCase{"BlanksAroundATextStay", " 1 \n", {" 1 "}}, ListCase{"Empty", "", {}},
                    ListCase{"LongestLine", longestText + "\r\n", {longestText}},
                    ListCase{"LongestLineAfterAByteOrderMark", "\xEF\xBB\xBF" + longestText, {longestText}},
                    ListCase{
                        "LongestLineOfCharactersOutsideAscii", longestTextOutsideAscii, {longestTextOutsideAscii}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string bytes;
    const char* message;
};

class ListedTextsRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(ListedTextsRefusalTest, NamesTheArgumentAndTheLine)
{
    for (const bool byteByByte : {false, true}) {
        try {
            listOf(GetParam().bytes, byteByByte);
            FAIL() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::SweepCannotStart);
            EXPECT_EQ(std::string(error.what()), GetParam().message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, ListedTextsRefusalTest,
                         testing::Values(RefusalCase{"LineOneCharacterTooLong", longestText + "7\n",
                                                     "'EL=@list': line 1 is longer than 32767 characters"},
                                         RefusalCase{"LongLineAfterOthers", "1\n\n" + longestText + "77",
                                                     "'EL=@list': line 3 is longer than 32767 characters"},
                                         RefusalCase{"LongLineOfNulBytes", std::string(100'000, '\0'),
                                                     "'EL=@list': line 1 is longer than 32767 characters"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListedTexts, AnEndlessLineIsRefusedAsSoonAsItIsTooLong)
{
    ListedTexts list("EL=@/dev/zero");
    const std::string chunk(1024, '\0');
    // Counts the bytes of the pieces accepted so far. The piece that throws is not included,
    // because the loop adds its size only after take() returns.
    std::size_t taken = 0;
    try {
        for (; taken < 1'000'000; taken += chunk.size())
            list.take(chunk);
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepCannotStart);
        // With pieces of 1024 bytes the bound is 32767 + 1024 = 33791, so the refusal must come at
        // the 33rd piece at the latest. Waiting for a line end would never finish on such an
        // input.
        EXPECT_LE(taken, longestDesignLine + chunk.size());
    }
}

TEST(ListedTexts, TheTextAfterTheMostRowsASweepTakesIsRefused)
{
    ListedTexts list("EL=@list");
    std::string lines;
    for (int i = 0; i < 100'000; ++i)
        lines += "1\n";
    // 100 pieces of 100,000 lines make exactly 10,000,000 texts. This loop stands outside the try
    // block, so a refusal at the limit itself would fail the test; only the next text may throw.
    for (int i = 0; i < 100; ++i)
        list.take(lines);
    try {
        list.take("2\n");
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepCannotStart);
        EXPECT_EQ(std::string(error.what()),
                  "'EL=@list': a sweep of more than 10,000,000 rows is refused: at most 10,000,000 rows at a time");
    }
}

TEST(ListedTexts, ReadsFromTheStartAgainAndCopiesShareTheTexts)
{
    // Texts are read out of order and in turn from the list and its copy, so that reading one must
    // not move a position the other depends on.
    const ListedTexts list = listOf("1\n2\n3\n", false);
    const ListedTexts copy = list;
    EXPECT_EQ(list.text(2), "3");
    EXPECT_EQ(copy.text(0), "1");
    EXPECT_EQ(list.text(1), "2");
    EXPECT_EQ(textsOf(copy), (Texts{"1", "2", "3"}));
}

}  // namespace
}  // namespace voltaro
