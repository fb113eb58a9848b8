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
        EXPECT_EQ(lengthInCentimetres(c.text, "box").value(), c.cm) << c.text;
    }
}

TEST(LengthText, RefusesAnUnknownUnitNamingTheBox)
{
    for (const char* text : {"12 ft", "12 inches", "12 in in", "in 12", "12,5cm", "cm12", "12 M", "12 CM"}) {
        try {
            lengthInCentimetres(text, "tube_diameter");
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
