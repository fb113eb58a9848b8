/*
 * Checks the cutting template for two disks taken from one rectangular plate. Plates given
 * directly are drawn and measured: the disks must stay inside, not overlap and touch the sides.
 * Another test goes through the calculator and compares the whole SVG text with a template built
 * from the reported radius, which ties the drawing to the calculation. The rest pin the label's
 * wording and the refusals. Sizes go in as centimetres and are drawn in millimetres, hence the
 * factors of 10.
 */
#include "core/drawing/disks_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/calculator_run.h"
#include "core/calculators/two_disks.h"
#include "core/catalogue.h"
#include "core/drawing/svg_writer.h"
#include "core/errors.h"
#include "drawing/drawn_geometry.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using namespace testing_support;

struct PlateCase {
    const char* name;
    TwoDisks disks;
};

class TwoDisksTemplate : public testing::TestWithParam<PlateCase> {};

TEST_P(TwoDisksTemplate, DisksLieInsideThePlateWithoutOverlapping)
{
    const TwoDisks& disks = GetParam().disks;
    const Drawing drawing = twoDisksTemplate(disks, {});
    const Rect plate = boundsOf(pieceOf(drawing, "source-plate").paths.front());
    EXPECT_EQ(pieceOf(drawing, "source-plate").paths.front().kind, LineKind::Reference);
    EXPECT_DOUBLE_EQ(plate.width, disks.length * 10);
    EXPECT_DOUBLE_EQ(plate.height, disks.width * 10);

    // The tolerance grows with the plate, since rounding does: for a side of 1000 mm it is a
    // millionth of a millimetre.
    const double tolerance = 1e-9 * std::max(plate.width, plate.height);
    std::vector<Point> centres;
    for (const char* id : {"disk-1", "disk-2"}) {
        SCOPED_TRACE(id);
        const Path& cut = cutPathOf(pieceOf(drawing, id));
        const Rect disk = boundsOf(cut);
        EXPECT_DOUBLE_EQ(edgesOf<Arc>(cut).front().radius, disks.radius * 10);
        EXPECT_GE(disk.left, plate.left - tolerance);
        EXPECT_GE(disk.top, plate.top - tolerance);
        EXPECT_LE(disk.left + disk.width, plate.left + plate.width + tolerance);
        EXPECT_LE(disk.top + disk.height, plate.top + plate.height + tolerance);
        // Each touches two sides of the plate.
        int touching = 0;
        // Each true comparison adds 1. A disk in a corner touches two sides; one whose diameter
        // equals the plate's width, such as radius 10 on 100 x 20, touches three, so the test asks
        // for at least 2.
        touching += std::fabs(disk.left - plate.left) < tolerance;
        touching += std::fabs(disk.top - plate.top) < tolerance;
        touching += std::fabs(disk.left + disk.width - plate.left - plate.width) < tolerance;
        touching += std::fabs(disk.top + disk.height - plate.top - plate.height) < tolerance;
        EXPECT_GE(touching, 2);
        centres.push_back(edgesOf<Arc>(cut).front().centre);
        EXPECT_EQ(pieceOf(drawing, id).paths.back().kind, LineKind::Mark) << "centre mark";
    }
    const double apart = std::hypot(centres[0].x - centres[1].x, centres[0].y - centres[1].y);
    // Two radii in centimetres make radius * 20 in millimetres: for radius 25 the centres must be
    // at least 500 mm apart.
    EXPECT_GE(apart, disks.radius * 20 - tolerance);
    if (disks.placement == DiskPlacement::OppositeCorners) {
        EXPECT_NEAR(apart, disks.radius * 20, tolerance) << "the disks touch";
    }
}

// The radius of the calculation's third case.
double cornerRadius(double l, double a)
{
    // For disks in opposite corners the centres lie l - 2r and a - 2r apart along the sides. They
    // touch when the squares of these add up to (2r) squared, and the smaller root gives 2r = l +
    // a - sqrt(2la). For 100 x 50 that is 150 - 100, so r = 25; for 100 x 80 it is about 26.75.
    return static_cast<double>(((static_cast<long double>(l) + a) - std::sqrt(2.0L * l * a)) * 0.5L);
}

// The default plate is the border between the two placements: its length is twice its width, so
// the disks touch and also fill the width. The swapped cases give a length smaller than the width,
// which the template must accept without reordering the sizes.
INSTANTIATE_TEST_SUITE_P(
    Plates, TwoDisksTemplate,
    testing::Values(PlateCase{"Defaults", {100, 50, 25, DiskPlacement::OppositeCorners}},
                    PlateCase{"SideBySide", {100, 20, 10, DiskPlacement::SideBySide}},
                    PlateCase{"SwappedSideBySide", {10, 100, 5, DiskPlacement::SideBySide}},
                    PlateCase{"OppositeCorners", {100, 80, cornerRadius(100, 80), DiskPlacement::OppositeCorners}},
                    PlateCase{"Square", {100, 100, cornerRadius(100, 100), DiskPlacement::OppositeCorners}},
                    PlateCase{"SwappedCorners", {50, 100, 25, DiskPlacement::OppositeCorners}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoDisksTemplate, IsDrawnFromTheCalculationsRadiusAndPlacement)
{
    // The placement is listed by hand because the run is asked only for the radius.
    for (const auto& [texts, placement] :
         {std::pair{Changes{}, DiskPlacement::OppositeCorners},
          std::pair{Changes{{"EA", "20"}}, DiskPlacement::SideBySide},
          std::pair{Changes{{"EL", "10"}, {"EA", "100"}}, DiskPlacement::SideBySide}}) {
        const testing_support::Run reported = run(twoDisks, texts);
        const Drawing drawing = cuttingTemplate(twoDisks, inputsWith(twoDisks, texts));
        const TwoDisks expected{std::stod(inputsWith(twoDisks, texts).text("EL")),
                                std::stod(inputsWith(twoDisks, texts).text("EA")),
                                static_cast<double>(reported.quantity("disk_radius")), placement};
        // Comparing the SVG text covers each drawn edge and label at once, including the input
        // texts handed over for the title.
        EXPECT_EQ(svgText(drawing), svgText(twoDisksTemplate(expected, {{"Plate largest size (cm)", expected.length},
                                                                        {"Plate smaller size (cm)", expected.width}})));
    }
}

TEST(TwoDisksTemplateLabel, GivesTheCentresFromTheTopLeftCorner)
{
    const Drawing drawing = twoDisksTemplate({100, 20, 10, DiskPlacement::SideBySide}, {});
    const auto& texts = pieceOf(drawing, "source-plate").texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Plate 100.00 x 20.00 cm (reference): two disks of radius 10.00 cm, cut 1 each");
    // Each centre is one radius from its sides: 10 from the left and the top, and 100 - 10 = 90
    // for the second disk.
    EXPECT_EQ(texts[1].text, "centres at 10.00, 10.00 cm and 90.00, 10.00 cm from the top left corner");
}

struct RefusalCase {
    const char* name;
    TwoDisks disks;
    const char* message;
};

class TwoDisksTemplateRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TwoDisksTemplateRefusal, SaysWhichSize)
{
    try {
        twoDisksTemplate(GetParam().disks, {});
        FAIL() << "drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// With several bad sizes the message names one. An all-zero plate is refused for its largest size,
// and a negative smaller size is named although the radius is negative too.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TwoDisksTemplateRefusal,
    testing::Values(
        RefusalCase{"NoPlate",
                    {0, 0, 0, DiskPlacement::OppositeCorners},
                    "Cannot draw the template: the plate's largest size is 0 cm, and every size must be more than 0"},
        RefusalCase{"NegativeSmaller",
                    {100, -50, -25, DiskPlacement::SideBySide},
                    "Cannot draw the template: the plate's smaller size is -50 cm, and every size must be more "
                    "than 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
