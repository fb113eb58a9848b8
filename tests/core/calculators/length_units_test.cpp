// The length boxes of the sphere-gap, terminal and dielectric calculators take
// a unit after the number as the toroid's do; every other box keeps the field rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/calculator_run.h"
#include "core/calculators/dielectric_rating.h"
#include "core/calculators/sphere_gap.h"
#include "core/calculators/sphere_gap_spacing.h"
#include "core/calculators/terminal_corona.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::Changes;
using testing_support::PrintTo;
using testing_support::run;

struct LengthBox {
    const char* name;
    const Calculator* calculator;
    const char* field;
    const char* heading;  // what the lines show of 30.48 cm
};

class LengthBoxTest : public testing::TestWithParam<LengthBox> {};

// 12 inches are 30.48 cm however typed: the same inputs, quantities and lines.
TEST_P(LengthBoxTest, TakesAUnitAfterTheNumber)
{
    const LengthBox box = GetParam();
    // The bare 30.48 below means centimetres only because this is the box's unit; the comparisons
    // rest on it.
    ASSERT_EQ(box.calculator->field(box.field)->unit, "cm");
    const auto inCentimetres = run(*box.calculator, {{box.field, "30.48"}});
    ASSERT_EQ(inCentimetres.message, "");
    bool shown = false;
    // The heading may stand in whichever line, so the search runs through them all and keeps an
    // earlier hit.
    for (const std::string& line : inCentimetres.lines)
        shown = shown || line.find(box.heading) != std::string::npos;
    EXPECT_TRUE(shown) << box.heading;
    // 12 · 2.54, 304.8 / 10 and 0.3048 · 100 each come to 30.48, and spaces before, between and
    // after number and unit make no difference.
    for (const char* text : {"12in", "12 in", "12\"", " 12 \" ", "304.8mm", "0.3048m", "30.48cm", "30.48 cm"}) {
        const auto typed = run(*box.calculator, {{box.field, text}});
        ASSERT_EQ(typed.message, "") << text;
        // Equality without a tolerance: a conversion that landed a rounding step beside 30.48
        // could fail here even if the printed lines agreed.
        EXPECT_EQ(typed.inputs, inCentimetres.inputs) << text;
        EXPECT_EQ(typed.quantities, inCentimetres.quantities) << text;
        EXPECT_EQ(typed.lines, inCentimetres.lines) << text;
    }
}

TEST_P(LengthBoxTest, RefusesAnUnknownUnitAppendingNothing)
{
    const LengthBox box = GetParam();
    // An unlisted unit, a spelled-out one, capitals, a unit ahead of the number, and a decimal
    // comma in front of a unit that is otherwise taken.
    for (const char* text : {"1 ft", "12 inches", "12 CM", "cm 12", "12,5mm"}) {
        const auto typed = run(*box.calculator, {{box.field, text}});
        // The message quotes the text as typed, spaces and unit included.
        EXPECT_EQ(typed.message, "'" + std::string(text) + "' is not a valid number");
        EXPECT_EQ(typed.field, box.field);
        EXPECT_TRUE(typed.lines.empty()) << text;
    }
}

// Each box runs through both tests above. D and d differ only in case, which is what tells the
// diameter's line from the spacing's.
INSTANTIATE_TEST_SUITE_P(
    Boxes, LengthBoxTest,
    testing::Values(LengthBox{"SphereGapDiameter", &sphereGap, "diameter", "D: 30.48 cm"},
                    LengthBox{"SphereGapSpacing", &sphereGap, "spacing", "d: 30.48 cm"},
                    LengthBox{"SpacingSolveDiameter", &sphereGapSpacing, "diameter", "D: 30.48 cm"},
                    LengthBox{"TerminalRadius", &terminalCorona, "radius", "sphere of radius 30.48 cm"},
                    LengthBox{"TerminalHeight", &terminalCorona, "height", "centre 30.48 cm above"},
                    LengthBox{"DielectricThickness", &dielectricRating, "thickness", "wall 30.48 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

// A box that holds no length keeps the field rule: a unit after its number is refused.
TEST(LengthUnits, OnlyLengthBoxesTakeAUnit)
{
    struct Case {
        const Calculator* calculator;
        const char* field;
        const char* text;
    };
    // The suffixes are ones a length box accepts, so a refusal here comes from the box and not
    // from the spelling of the unit.
    for (const Case& c :
         {Case{&terminalCorona, "surface_factor", "0.9m"}, Case{&dielectricRating, "dielectric_strength", "20mm"},
          Case{&dielectricRating, "capacitance", "82in"}, Case{&sphereGapSpacing, "voltage", "30m"},
          Case{&sphereGap, "temperature", "20cm"}}) {
        const auto typed = run(*c.calculator, {{c.field, c.text}});
        EXPECT_EQ(typed.message, "'" + std::string(c.text) + "' is not a valid number") << c.field;
        EXPECT_EQ(typed.field, c.field);
    }
}

}  // namespace
}  // namespace voltaro
