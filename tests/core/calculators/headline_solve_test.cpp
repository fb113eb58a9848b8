/*
 * Solves two calculators backwards, for a dielectric wall's thickness and a terminal sphere's
 * radius at a given voltage, and checks the answers against closed formulas and the matching
 * forward calculators. The answer of a backward run is written as a box text and fed to the
 * forward calculator, whose lines must equal the rest of the backward ones. Two further tests
 * cover a voltage that two radii satisfy and voltages that no size reaches, where a message takes
 * the place of the lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculators/calculator_run.h"
#include "core/calculators/dielectric_rating.h"
#include "core/calculators/dielectric_thickness.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/terminal_radius.h"
#include "core/number/shortest_field_text.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::Changes;
using testing_support::PrintTo;
using testing_support::run;

struct BackwardCase {
    const char* name;
    const Calculator* backward;
    const Calculator* forward;
    Changes texts;        // the backward calculator's texts changed from its defaults
    const char* field;    // the forward calculator's box the answer goes into
    const char* found;    // the quantity the answer is reported as
    const char* heading;  // the answer's line up to its number
    // In centimetres, worked out without either calculator: 100 kV at a factor of 2 and 15 kV/mm,
    // which is 150 kV/cm, gives 100 · 2 / 150 = 1.33 cm.
    long double expected;
};

class BackwardCalculation : public testing::TestWithParam<BackwardCase> {};

// The answer is the published formula solved by hand, and its lines are the
// forward calculation's on the answer's text.
TEST_P(BackwardCalculation, FindsTheValueTheFormulaSolvedByHandGives)
{
    const BackwardCase& c = GetParam();
    const auto found = run(*c.backward, c.texts);
    ASSERT_EQ(found.message, "");
    // The ratio makes the tolerance relative, so one bound serves a 0.75 cm wall and a 33.6 cm
    // sphere alike.
    EXPECT_NEAR(found.quantity(c.found) / c.expected, 1, 1e-9L);

    // An empty line, the answer's line and at least one forward line: the indexing and the begin()
    // + 2 below rely on them.
    ASSERT_GE(found.lines.size(), 3u);
    EXPECT_EQ(found.lines[0], "");
    ASSERT_TRUE(found.lines[1].starts_with(c.heading)) << found.lines[1];
    Changes forward = c.texts;
    // The voltage is what the forward calculator works out, so it is not handed over as a text;
    // erasing does nothing where a case left it at its default.
    forward.erase("voltage");
    forward[c.field] = shortestFieldText(static_cast<double>(found.quantity(c.found)));
    const auto atAnswer = run(*c.forward, forward);
    ASSERT_EQ(atAnswer.message, "");
    EXPECT_EQ(std::vector(found.lines.begin() + 2, found.lines.end()), atAnswer.lines);
}

// Peek's sphere onset field, g = 27.2·δ·m·(1 + 0.54/√(δ·R)) kV/cm, times R
// for an isolated sphere: 27.2·m·R + 27.2·m·0.54·√R = V at δ = 1, a quadratic in √R.
long double isolatedRadius(long double volts, long double m)
{
    const long double a = 27.2L * m;
    const long double b = 27.2L * m * 0.54L;
    // x is √R, so the root with the plus sign is the one that can be a radius. For 100 kV at m =
    // 0.9, a = 24.48 and b = 13.22 give x = 1.769 and R = 3.13 cm.
    const long double x = (-b + std::sqrt(b * b + 4 * a * volts)) / (2 * a);
    return x * x;
}

INSTANTIATE_TEST_SUITE_P(Answers, BackwardCalculation,
                         testing::Values(
                             // t = V · safety factor / strength, the strength in kV/cm.
                             BackwardCase{"WallFor50kV",
                                          &dielectricThickness,
                                          &dielectricRating,
                                          {},
                                          "thickness",
                                          "thickness",
                                          "Thickness for a working voltage of 50 kV: ",
                                          0.75L},
                             BackwardCase{"WallFor100kVAt15kVPerMmAndAFactorOf2",
                                          &dielectricThickness,
                                          &dielectricRating,
                                          {{"voltage", "100"}, {"dielectric_strength", "15"}, {"safety_factor", "2"}},
                                          "thickness",
                                          "thickness",
                                          "Thickness for a working voltage of 100 kV: ",
                                          100.0L * 2 / 150},
                             BackwardCase{"IsolatedSphereFor100kV",
                                          &terminalRadius,
                                          &terminalCorona,
                                          {{"surroundings", "1"}},
                                          "radius",
                                          "radius",
                                          "Radius for a corona onset at 100 kV: ",
                                          isolatedRadius(100, 0.9L)},
                             BackwardCase{"PolishedIsolatedSphereFor1MV",
                                          &terminalRadius,
                                          &terminalCorona,
                                          {{"surroundings", "1"}, {"voltage", "1000"}, {"surface_factor", "1"}},
                                          "radius",
                                          "radius",
                                          "Radius for a corona onset at 1000 kV: ",
                                          isolatedRadius(1000, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Above the floor the onset voltage rises to about 456 kV at a radius of about
// 29 cm, then falls: of the two radii for 400 kV, the smaller is the sphere to build.
TEST(TerminalRadius, TakesTheSmallerOfTwoRadiiAboveTheFloor)
{
    const auto found = run(terminalRadius, {{"voltage", "400"}});
    ASSERT_EQ(found.message, "");
    // The larger radius would meet the voltage check below just as well; this bound, at the peak
    // of the curve, is what tells the two apart.
    EXPECT_LT(found.quantity("radius"), 29);
    EXPECT_NEAR(found.quantity("onset_voltage") / 400, 1, 1e-9L);
}

struct OutOfReachCase {
    const char* name;
    const Calculator* calculator;
    Changes texts;
    std::string starts;
    std::string ends;
};

class OutOfReach : public testing::TestWithParam<OutOfReachCase> {};

TEST_P(OutOfReach, SaysWhereTheQuantityStopsAndWhyAndAppendsNothing)
{
    const OutOfReachCase& c = GetParam();
    const auto found = run(*c.calculator, c.texts);
    // The limit between the two ends is computed, so the test pins the wording around it and not
    // the number.
    EXPECT_TRUE(found.message.starts_with(c.starts)) << found.message;
    EXPECT_TRUE(found.message.ends_with(c.ends)) << found.message;
    // The target's box is the one marked, even where another text, such as the safety factor of
    // -3, puts it out of reach.
    EXPECT_EQ(found.field, "voltage");
    EXPECT_TRUE(found.lines.empty());
}

// 500 kV lies above the peak of about 456 kV over the floor. A safety factor of -3 turns the
// rating of a wall of positive thickness negative, so 50 kV cannot be met, and the message is
// worded as a range instead of a single limit.
INSTANTIATE_TEST_SUITE_P(
    Targets, OutOfReach,
    testing::Values(OutOfReachCase{"AboveWhatASphereOverTheFloorHolds",
                                   &terminalRadius,
                                   {{"voltage", "500"}},
                                   "No sphere goes into corona at 500 kV: onset voltage only reaches ",
                                   "; a larger sphere nears the floor and holds less: raise it"},
                    OutOfReachCase{"ANegativeSafetyFactor",
                                   &dielectricThickness,
                                   {{"safety_factor", "-3"}},
                                   "No wall has a working voltage of 50 kV: working voltage only reaches from ",
                                   " cm)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
