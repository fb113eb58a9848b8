/*
 * Pins down that a text is cut into lines at CR LF pairs, where an empty text is one empty line,
 * and that LineList stores the resulting lines in the order added.
 */
#include "core/line_sink.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using Lines = std::vector<std::string>;

TEST(LineSink, CrLfInsideATextStartsFurtherLines)
{
    EXPECT_EQ(splitLines(""), Lines{""});
    EXPECT_EQ(splitLines("abc"), Lines{"abc"});
    EXPECT_EQ(splitLines("\r\nPlate capacitor calibration\r\nEffective margin:"),
              (Lines{"", "Plate capacitor calibration", "Effective margin:"}));
    EXPECT_EQ(splitLines("a\rb\nc\r\n"), (Lines{"a\rb\nc", ""}));  // only the pair breaks a line
}

TEST(LineSink, ListKeepsEveryLine)
{
    LineList list;
    list.addLine("");
    list.addLine("\r\nx");
    EXPECT_EQ(list.lines(), (Lines{"", "", "x"}));
}

}  // namespace
}  // namespace voltaro
