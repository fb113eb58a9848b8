/*
 * Checks the cutting template of a Leyden jar, whose two plates are bands that wrap a tapering cup
 * and unroll into ring sectors, or into rectangles when the cup is straight. The fixture runs the
 * calculation and draws the template from the same changed inputs, and the tests then measure the
 * drawing against the reported quantities. Others pin the labels and the messages for cups that
 * cannot be drawn. Quantities are in centimetres and the drawing in millimetres.
 */
#include "core/drawing/leyden_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/calculator_run.h"
#include "core/calculators/leyden_jar.h"
#include "core/catalogue.h"
#include "core/errors.h"
#include "drawing/drawn_geometry.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using namespace testing_support;

constexpr long double pi = 3.14159265358979323851L;

struct CupCase {
    const char* name;
    Changes texts;
};

// The template of one Leyden jar calculation, against the quantities it reports.
class LeydenJarTemplate : public testing::TestWithParam<CupCase> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a
    // calculation without a message and on a finished drawing.
    void SetUp() override
    {
        reported = run(leydenJar, GetParam().texts);
        ASSERT_EQ(reported.message, "");
        drawing = cuttingTemplate(leydenJar, inputsWith(leydenJar, GetParam().texts));
    }

    // The qualification is needed: inside a fixture the plain name Run finds a member function of
    // testing::Test.
    testing_support::Run reported;
    Drawing drawing;
};

TEST_P(LeydenJarTemplate, EachPlateHasItsEdgesLengthsAndArea)
{
    const long double h = reported.quantity("plate_height");
    for (const std::string plate : {"external", "internal"}) {
        SCOPED_TRACE(plate);
        const auto quantity = [&](const std::string& name) { return reported.quantity(plate + "_" + name); };
        const Path& cut = cutPathOf(pieceOf(drawing, plate + "-plate"));
        EXPECT_TRUE(cut.closed);
        const auto arcs = edgesOf<Arc>(cut);
        const auto lines = edgesOf<Line>(cut);
        // A straight cup has no cone to unroll, so its plate is a rectangle with no arcs, radii or
        // angle to compare. It is checked by its box, and the loop goes on to the next plate.
        if (reported.cases.at(plate + "_plate_shape") == "rectangle") {
            ASSERT_EQ(arcs.size(), 0u);
            const Rect box = boundsOf(cut);
            EXPECT_LT(relativeDifference(box.width, quantity("flat_width") * 10), 1e-9);
            EXPECT_LT(relativeDifference(box.height, h * 10), 1e-9);
            // Square millimetres divided by 100 are square centimetres, the unit of the reported
            // area.
            EXPECT_LT(relativeDifference(box.width * box.height / 100.0L, quantity("area")), 1e-9);
            continue;
        }
        ASSERT_EQ(arcs.size(), 2u);
        ASSERT_EQ(lines.size(), 2u);
        for (const Arc& a : arcs) {
            // The arc of |rout| is the top edge, the one of |rin| the bottom edge.
            // Radii in millimetres, as drawn and written: the quantities times ten, as doubles.
            const bool top = a.radius == static_cast<double>(std::fabs(quantity("outer_radius")) * 10);
            EXPECT_TRUE(top || a.radius == static_cast<double>(std::fabs(quantity("inner_radius")) * 10)) << a.radius;
            // Each arc wraps round the cup once, so its length is the circumference there. For a
            // cup of 6.45 cm at the top and 8.1 cm at the bottom, radius 77.55 cm at 18.56 degrees
            // gives about 25.12 cm, a diameter of about 8.0 cm.
            const long double diameter = quantity(top ? "top_diameter" : "bottom_diameter");
            EXPECT_LT(relativeDifference(arcLength(a), pi * diameter * 10), 1e-9) << a.radius;
            EXPECT_EQ(std::fabs(a.sweepAngle), std::fabs(quantity("angle")));
        }
        // The straight edges run along the cup's side, so their length is the plate's length.
        for (const Line& edge : lines)
            EXPECT_LT(relativeDifference(lineLength(edge), h * 10), 1e-9);
        // Taken from the arcs and not from the names of the quantities: when the cup is narrower
        // at the rim, the inner_radius quantity is the larger one.
        const long double big = std::max(arcs[0].radius, arcs[1].radius);
        const long double small = std::min(arcs[0].radius, arcs[1].radius);
        // The area is the ring between the two circles times the share of a full turn. Radii of
        // 77.55 and 72.55 cm with 18.56 degrees give 750.5 * pi * 18.56 / 360, about 121.6 square
        // centimetres.
        const long double area = (big * big - small * small) * pi * std::fabs(quantity("angle")) / 360 / 100;
        EXPECT_LT(relativeDifference(area, quantity("area")), 1e-9);
    }
}

TEST_P(LeydenJarTemplate, PlatesAndCheckBarLieOnTheSheetWithoutOverlapping)
{
    const Rect outer = boundsOf(cutPathOf(pieceOf(drawing, "external-plate")));
    const Rect inner = boundsOf(cutPathOf(pieceOf(drawing, "internal-plate")));
    const Rect bar = boundsOf(pieceOf(drawing, "check-bar").paths.front());
    // The y axis grows downwards. External plate, internal plate and check bar must follow each
    // other with a gap, which rules out overlaps without comparing shapes.
    EXPECT_GT(outer.left, 0);
    EXPECT_GT(inner.top, outer.top + outer.height);
    EXPECT_GT(bar.top, inner.top + inner.height);
    EXPECT_LT(bar.top + bar.height, drawing.height);
    EXPECT_LE(std::max(outer.left + outer.width, inner.left + inner.width), drawing.width);
    // The bar is compared exactly, since a user lays a ruler on the print to see that 100 mm came
    // out as 100 mm.
    EXPECT_EQ(bar.width, 100);
}

// The cases cover both directions of taper and none. NearlyFlat unrolls to 360 * (37 - 6.45) / 2 /
// 16, about 343.7 degrees, just short of the full turn that is refused. LongPlates reaches from
// 0.5 to 14.5 cm on a side of 16 cm.
INSTANTIATE_TEST_SUITE_P(Cups, LeydenJarTemplate,
                         testing::Values(CupCase{"Defaults", {}},
                                         CupCase{"NarrowerAtTheRim", {{"Edmax", "6.45"}, {"Edmin", "8.1"}}},
                                         CupCase{"Straight", {{"Edmax", "8"}, {"Edmin", "8"}}},
                                         CupCase{"NearlyFlat", {{"Edmax", "37"}, {"Edmin", "6.45"}}},
                                         CupCase{"LongPlates", {{"Eh", "14"}, {"Eh0", "0.5"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeydenJarTemplateLabels, NameTheSizesAsDrawnAndTheInputs)
{
    // The chords follow from radius and angle as 2 * r * sin(angle / 2): 2 * 77.55 * sin(9.28°) is
    // 25.01 cm. The input list is too long for one line, so the title piece carries it as two
    // texts.
    const Drawing drawing = cuttingTemplate(leydenJar, inputsWith(leydenJar, {{"Edmax", "6.45"}, {"Edmin", "8.1"}}));
    std::vector<std::string> texts;
    for (const char* id : {"title", "external-plate"})
        for (const Text& text : pieceOf(drawing, id).texts)
            texts.push_back(text.text);
    // The band narrower at the top: its larger radius, the bottom edge's, is drawn outside.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Cutting template: Leyden jar",
                  "Cup side length (cm) 16, Cup diameter at top (cm) 6.45, Cup diameter at bottom (cm) 8.1, "
                  "Effective plate length (cm) 5,",
                  "Distance from bottom of cup (cm) 1, Cup wall thickness (cm) 0.25, Relative dielectric constant "
                  "2.26",
                  "External plate: cut 1",
                  "outer radius 77.55 cm, inner radius 72.55 cm, angle 18.56°",
                  "outer chord 25.01 cm, inner chord 23.40 cm",
                  "bottom",
              }));
}

struct RefusalCase {
    const char* name;
    Changes texts;
    const char* message;
};

class LeydenJarTemplateRefusal : public testing::TestWithParam<RefusalCase> {};

// Only the message is compared, because the cases mix refusals by the template with errors from
// the calculation and from reading the inputs.
TEST_P(LeydenJarTemplateRefusal, SaysWhy)
{
    try {
        cuttingTemplate(leydenJar, inputsWith(leydenJar, GetParam().texts));
        FAIL() << "drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cups, LeydenJarTemplateRefusal,
    testing::Values(
        RefusalCase{"NoLength",
                    {{"Eh", "0"}},
                    "Cannot draw the template: the plate length is 0 cm, and every size must be more than 0"},
        RefusalCase{"NegativeDiameter",
                    {{"Edmax", "-10"}, {"Edmin", "-10"}},
                    "Cannot draw the template: the cup top diameter is -10 cm, and every size must be more than 0"},
        RefusalCase{"SideOfNegativeLength",
                    {{"Es", "-16"}},
                    "Cannot draw the template: the cup side length is -16 cm, and every size must be more than 0"},
        RefusalCase{"WallOfNegativeThickness",
                    {{"Ew", "-1"}},
                    "Cannot draw the template: the cup wall thickness is -1 cm, and every size must be more than 0"},
        RefusalCase{"PlateRunningOffItsCup",
                    {{"Eh", "20"}},
                    "Cannot draw the template: the plate, from 1 to 21 cm along the side, runs off the cup's side "
                    "of 16 cm"},
        RefusalCase{"TopOfNegativeDiameter",
                    {{"Edmax", "-8.1"}},
                    "Cannot draw the template: the cup top diameter is -8.1 cm, and every size must be more than 0"},
        RefusalCase{"MoreThanAFullTurn",
                    {{"Edmax", "40"}},
                    "Cannot draw the template: the external plate's angle is 377.438 degrees, a full turn or more, so "
                    "no cup of these sizes unrolls flat"},
        RefusalCase{"CalculationFaults", {{"Es", "0"}}, divisionByZero},
        RefusalCase{"RefusedText", {{"Eh", "5 cm"}}, "'5 cm' is not a valid number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
