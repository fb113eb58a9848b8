/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 text in both directions. Each byte
 * must come back unchanged from a round trip, chosen bytes must match a given character both ways,
 * and text that has no exact byte form must give no result instead of a partial one.
 */
#include "core/design/windows1252.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing_support::PrintTo;

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    std::string bytes;
    // The counter is an int, since an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(bytes)), bytes);
}

struct ByteCase {
    const char* name;
    unsigned char byte;
    const char* text;
};

class Windows1252ByteTest : public testing::TestWithParam<ByteCase> {};

TEST_P(Windows1252ByteTest, ByteAndCharacterCorrespond)
{
    const ByteCase& c = GetParam();
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(windows1252ToUtf8(byte), c.text);
    EXPECT_EQ(utf8ToWindows1252(c.text), byte);
}

// The five bytes that the code page leaves undefined map to the control character of the same
// number, as 0x81 to U+0081. Without that the round trip would lose them.
INSTANTIATE_TEST_SUITE_P(
    Characters, Windows1252ByteTest,
    testing::Values(ByteCase{"Ascii", 0x41, "A"}, ByteCase{"Euro", 0x80, "€"}, ByteCase{"Ellipsis", 0x85, "…"},
                    ByteCase{"TradeMark", 0x99, "™"}, ByteCase{"YDiaeresis", 0x9F, "Ÿ"}, ByteCase{"Micro", 0xB5, "µ"},
                    ByteCase{"NoBreakSpace", 0xA0, "\u00A0"}, ByteCase{"LastByte", 0xFF, "ÿ"},
                    ByteCase{"Undefined81", 0x81, "\u0081"}, ByteCase{"Undefined8D", 0x8D, "\u008D"},
                    ByteCase{"Undefined8F", 0x8F, "\u008F"}, ByteCase{"Undefined90", 0x90, "\u0090"},
                    ByteCase{"Undefined9D", 0x9D, "\u009D"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* text;
};

class Windows1252RefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(Windows1252RefusedTest, HasNoBytes)
{
    EXPECT_EQ(utf8ToWindows1252(GetParam().text), std::nullopt);
}

// U+0080 is refused because byte 0x80 already stands for the euro sign. C0 B5 is a two-byte form
// of "5", which UTF-8 allows only as one byte, and ED A0 80 encodes the surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(Refused, Windows1252RefusedTest,
                         testing::Values(RefusedCase{"CheckMark", "1.5 ✓"}, RefusedCase{"LatinExtended", "Ā"},
                                         RefusedCase{"ControlWhoseByteIsTheEuro", "\u0080"},
                                         RefusedCase{"OutsideTheBasicPlane", "😀"},
                                         RefusedCase{"CutSequence", "6.7\xC3"}, RefusedCase{"LoneContinuation", "\xB5"},
                                         RefusedCase{"Overlong", "\xC0\xB5"}, RefusedCase{"Surrogate", "\xED\xA0\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
