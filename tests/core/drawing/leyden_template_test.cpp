#include "core/drawing/leyden_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "drawing/drawn_geometry.h"

namespace voltaro {
namespace {

using namespace testing_support;

constexpr long double pi = 3.14159265358979323851L;

// One plate unrolled by the calculation's formulas, with the area it reports (cm²).
struct ExpectedPlate {
    UnrolledPlate plate;
    long double area;
};

ExpectedPlate unrolled(double top, double bottom, double h)
{
    ExpectedPlate e{{top, bottom, top != bottom}, 0};
    if (top == bottom) {
        e.plate.width = static_cast<double>(pi * bottom);
        e.area = pi * bottom * h;
        return e;
    }
    e.plate.innerRadius = static_cast<double>(h / (static_cast<long double>(top) / bottom - 1));
    e.plate.outerRadius = static_cast<double>(h / (1 - static_cast<long double>(bottom) / top));
    e.plate.angle = static_cast<double>((static_cast<long double>(top) - bottom) * 180 / h);
    const long double q = std::sin(e.plate.angle * 0.5L * pi * (1.0L / 180));
    e.plate.innerChord = static_cast<double>(q * (2 * static_cast<long double>(e.plate.innerRadius)));
    e.plate.outerChord = static_cast<double>(q * (2 * static_cast<long double>(e.plate.outerRadius)));
    const long double rout = e.plate.outerRadius;
    const long double rin = e.plate.innerRadius;
    e.area = (rout * rout - rin * rin) * pi * e.plate.angle * (1.0L / 360);
    return e;
}

struct CupCase {
    const char* name;
    double s, dmax, dmin, h, h0, w;
};

class LeydenJarTemplate : public testing::TestWithParam<CupCase> {
protected:
    void SetUp() override
    {
        const CupCase& c = GetParam();
        const double db = static_cast<double>((static_cast<long double>(c.dmax) - c.dmin) / c.s * c.h0 + c.dmin);
        const double dt = static_cast<double>((static_cast<long double>(c.dmax) - c.dmin) / c.s * (c.h0 + c.h) + c.dmin);
        external = unrolled(dt, db, c.h);
        internal = unrolled(static_cast<double>(dt - 2.0L * c.w), static_cast<double>(db - 2.0L * c.w), c.h);
        drawing = leydenJarTemplate({external.plate, internal.plate, c.h}, {{"Cup side length (cm)", c.s}});
    }

    ExpectedPlate external;
    ExpectedPlate internal;
    Drawing drawing;
};

TEST_P(LeydenJarTemplate, EachPlateHasItsEdgesLengthsAndArea)
{
    const double h = GetParam().h;
    for (const auto& [id, expected] : {std::pair{"external-plate", external}, std::pair{"internal-plate", internal}}) {
        SCOPED_TRACE(id);
        const Path& cut = cutPathOf(pieceOf(drawing, id));
        EXPECT_TRUE(cut.closed);
        const auto arcs = edgesOf<Arc>(cut);
        const auto lines = edgesOf<Line>(cut);
        const UnrolledPlate& plate = expected.plate;
        if (!plate.sector) {
            ASSERT_EQ(arcs.size(), 0u);
            const Rect box = boundsOf(cut);
            EXPECT_LT(relativeDifference(box.width, pi * plate.bottomDiameter * 10), 1e-9);
            EXPECT_LT(relativeDifference(box.height, h * 10.0L), 1e-9);
            EXPECT_LT(relativeDifference(box.width * box.height / 100.0L, expected.area), 1e-9);
            continue;
        }
        ASSERT_EQ(arcs.size(), 2u);
        ASSERT_EQ(lines.size(), 2u);
        for (const Arc& a : arcs) {
            // The arc of |rout| is the top edge, the one of |rin| the bottom edge.
            const bool top = a.radius == std::fabs(plate.outerRadius) * 10;
            EXPECT_TRUE(top || a.radius == std::fabs(plate.innerRadius) * 10) << a.radius;
            const long double diameter = top ? plate.topDiameter : plate.bottomDiameter;
            EXPECT_LT(relativeDifference(arcLength(a), pi * diameter * 10), 1e-9) << a.radius;
            EXPECT_EQ(std::fabs(a.sweepAngle), std::fabs(plate.angle));
        }
        for (const Line& edge : lines)
            EXPECT_LT(relativeDifference(lineLength(edge), h * 10.0L), 1e-9);
        const long double big = std::max(arcs[0].radius, arcs[1].radius);
        const long double small = std::min(arcs[0].radius, arcs[1].radius);
        const long double area = (big * big - small * small) * pi * std::fabs(plate.angle) / 360 / 100;
        EXPECT_LT(relativeDifference(area, expected.area), 1e-9);
    }
}

TEST_P(LeydenJarTemplate, PlatesAndCheckBarLieOnTheSheetWithoutOverlapping)
{
    const Rect outer = boundsOf(cutPathOf(pieceOf(drawing, "external-plate")));
    const Rect inner = boundsOf(cutPathOf(pieceOf(drawing, "internal-plate")));
    const Rect bar = boundsOf(pieceOf(drawing, "check-bar").paths.front());
    EXPECT_GT(outer.left, 0);
    EXPECT_GT(inner.top, outer.top + outer.height);
    EXPECT_GT(bar.top, inner.top + inner.height);
    EXPECT_LT(bar.top + bar.height, drawing.height);
    EXPECT_LE(std::max(outer.left + outer.width, inner.left + inner.width), drawing.width);
    EXPECT_EQ(bar.width, 100);
}

INSTANTIATE_TEST_SUITE_P(Cups, LeydenJarTemplate,
                         testing::Values(CupCase{"Defaults", 16, 8.1, 6.45, 5, 1, 0.25},
                                         CupCase{"NarrowerAtTheRim", 16, 6.45, 8.1, 5, 1, 0.25},
                                         CupCase{"Straight", 16, 8, 8, 5, 1, 0.25},
                                         CupCase{"NearlyFlat", 16, 40, 9, 5, 1, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeydenJarTemplateLabels, NameTheSizesAsDrawnAndShowTheBottom)
{
    const ExpectedPlate wider = unrolled(7.06875, 6.553125, 5);
    const ExpectedPlate narrower = unrolled(7.48, 8.0, 5);
    const Drawing drawing = leydenJarTemplate({wider.plate, narrower.plate, 5}, {});
    std::vector<std::string> texts;
    for (const char* id : {"external-plate", "internal-plate"})
        for (const Text& text : pieceOf(drawing, id).texts)
            texts.push_back(text.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "External plate: cut 1",
                         "outer radius 68.55 cm, inner radius 63.55 cm, angle 18.56°",
                         "outer chord 22.11 cm, inner chord 20.50 cm",
                         "bottom",
                         "Internal plate: cut 1",
                         "outer radius 76.92 cm, inner radius 71.92 cm, angle 18.72°",
                         "outer chord 25.02 cm, inner chord 23.39 cm",
                         "bottom",
                     }));
}

struct RefusalCase {
    const char* name;
    UnrolledPlate external;
    double length;
    const char* message;
};

class LeydenJarTemplateRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LeydenJarTemplateRefusal, SaysWhichSize)
{
    const RefusalCase& c = GetParam();
    const UnrolledPlate fine = unrolled(7.06875, 6.553125, 5).plate;
    try {
        leydenJarTemplate({c.external, fine, c.length}, {});
        FAIL() << "drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
        EXPECT_EQ(error.message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LeydenJarTemplateRefusal,
    testing::Values(
        RefusalCase{"NoLength", unrolled(7, 7, 1).plate, 0,
                    "Cannot draw the template: the plate length is 0.00 cm, and every size must be more than 0"},
        RefusalCase{"NegativeDiameter", unrolled(-1, -1, 5).plate, 5,
                    "Cannot draw the template: the external plate's top diameter is -1.00 cm, and every size must "
                    "be more than 0"},
        RefusalCase{"MoreThanAFullTurn", unrolled(20, 1, 5).plate, 5,
                    "Cannot draw the template: the external plate's angle is 684.00 degrees, a full turn or more, so "
                    "no cup of these sizes unrolls flat"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
