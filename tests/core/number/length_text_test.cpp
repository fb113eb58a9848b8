/*
 * Checks how a typed length is read: a number, perhaps with spaces and a unit, becomes centimetres
 * or the unit of the box it was typed in. The first two tests walk tables of accepted text. The
 * last needs refused text to throw, and compares the error's kind, message and field.
 */
#include "core/number/length_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"

namespace voltaro {
namespace {

TEST(LengthText, ReadsANumberWithAnOptionalUnitInCentimetres)
{
    struct Case {
        const char* text;
        double cm;
    };
    for (const Case c : {Case{"12in", 30.48}, Case{"12 in", 30.48}, Case{"12\"", 30.48}, Case{" 12 \" ", 30.48},
                         Case{"305mm", 30.5}, Case{"0.3m", 30}, Case{"30.5cm", 30.5}, Case{"30.5", 30.5},
                         Case{"42.5in", 107.95}, Case{"1e1m", 1000}, Case{"-2cm", -2}, Case{"", 0}}) {
        // Exact equality: 12in has to give the very double written as 30.48, with no rounding left
        // over.
        EXPECT_EQ(lengthInCentimetres(c.text, "box").value(), c.cm) << c.text;
    }
}

// A box in millimetres or metres takes its own unit when none is typed.
TEST(LengthText, ReadsInTheBoxsOwnUnit)
{
    struct Case {
        const char* box;
        const char* text;
        double value;
    };
    // A typed unit wins over the box's: 12in is 30.48 cm, so 304.8 in a box in mm.
    for (const Case c : {Case{"mm", "12", 12}, Case{"mm", "1cm", 10}, Case{"mm", "12in", 304.8},
                         Case{"mm", "0.3 m", 300}, Case{"mm", "305mm", 305}, Case{"m", "2", 2},
                         Case{"m", "30.5cm", 0.305}, Case{"m", "12\"", 0.3048}, Case{"cm", "7", 7}}) {
        EXPECT_DOUBLE_EQ(lengthInUnit(c.text, c.box, "box").value(), c.value) << c.text << " in a box in " << c.box;
    }
    EXPECT_EQ(lengthInUnit("12", "mm", "box").value(), 12);
}

TEST(LengthText, RefusesAnUnknownUnitNamingTheBox)
{
    // Units are case-sensitive, follow the number and appear once; a decimal comma is refused.
    for (const char* text : {"12 ft", "12 inches", "12 in in", "in 12", "12,5cm", "cm12", "12 M", "12 CM"}) {
        try {
            lengthInCentimetres(text, "tube_diameter");
            // Without this, text that is wrongly accepted would pass unnoticed, since nothing is
            // thrown.
            ADD_FAILURE() << text << " was read";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::MalformedNumber);
            EXPECT_EQ(e.message(), "'" + std::string(text) + "' is not a valid number");
            EXPECT_EQ(e.field(), "tube_diameter");
        }
    }
}

}  // namespace
}  // namespace voltaro
