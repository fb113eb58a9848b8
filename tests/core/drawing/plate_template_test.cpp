/*
 * Checks that the capacitor plate's cutting template agrees with the calculation it is drawn from.
 * Each drawn case feeds the same changed input texts to the calculator, for the expected sizes in
 * centimetres, and to cuttingTemplate, for a drawing in millimetres, then compares the two piece
 * by piece. The labels are compared word for word for the default inputs. The refusal cases give
 * sizes that cannot be cut, or a calculation that faults, and expect an Error with an exact
 * message in place of a drawing.
 */
#include "core/drawing/plate_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/calculator_run.h"
#include "core/calculators/plate_capacitor.h"
#include "core/catalogue.h"
#include "core/errors.h"
#include "drawing/drawn_geometry.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using namespace testing_support;

// The using-declaration of PrintTo above matters to this type: gtest prints a parameter through
// argument-dependent lookup, which finds a using-declaration in the type's namespace but skips a
// using-directive.
struct PlateCase {
    const char* name;
    Changes texts;
};

class PlateCapacitorTemplate : public testing::TestWithParam<PlateCase> {};

TEST_P(PlateCapacitorTemplate, CentresThePlateOnItsDielectric)
{
    const testing_support::Run reported = run(plateCapacitor, GetParam().texts);
    // A case whose calculation reports a message ends here, before its quantities are read.
    ASSERT_EQ(reported.message, "");
    const auto cm = [&](const char* name) { return static_cast<double>(reported.quantity(name)); };
    // Filled by position, so this order must follow that of the struct's members.
    const CapacitorPlates plates{cm("dielectric_width"), cm("dielectric_length"), cm("plate_width"),
                                 cm("plate_length"),     cm("corner_radius"),     cm("margin"),
                                 cm("disk_radius")};
    const Drawing drawing = cuttingTemplate(plateCapacitor, inputsWith(plateCapacitor, GetParam().texts));
    const Rect dielectric = boundsOf(pieceOf(drawing, "dielectric").paths.front());
    EXPECT_EQ(pieceOf(drawing, "dielectric").paths.front().kind, LineKind::Reference);
    const Path& cut = cutPathOf(pieceOf(drawing, "capacitor-plate"));
    const Rect plate = boundsOf(cut);
    EXPECT_DOUBLE_EQ(dielectric.width, plates.dielectricWidth * 10);
    EXPECT_DOUBLE_EQ(dielectric.height, plates.dielectricLength * 10);
    EXPECT_NEAR(plate.width, plates.plateWidth * 10, 1e-9);
    EXPECT_NEAR(plate.height, plates.plateLength * 10, 1e-9);

    // Left, top, right and bottom gaps. All four must equal the one reported margin, which is what
    // being centred means: a 5 cm plate on 10 cm leaves (10 - 5) / 2 = 2.5 cm, or 25 mm, on each
    // side.
    const double margins[] = {plate.left - dielectric.left, plate.top - dielectric.top,
                              dielectric.left + dielectric.width - plate.left - plate.width,
                              dielectric.top + dielectric.height - plate.top - plate.height};
    for (const double margin : margins)
        EXPECT_NEAR(margin, plates.margin * 10, 1e-9);
    for (const Arc& corner : edgesOf<Arc>(cut))
        EXPECT_DOUBLE_EQ(corner.radius, plates.cornerRadius * 10);
    // Square corners have no arcs and leave the loop above with nothing to check, so the count
    // tells the two cases apart: four arcs with a radius, none at 0.
    EXPECT_EQ(edgesOf<Arc>(cut).size(), plates.cornerRadius > 0 ? 4u : 0u);

    const Path& disk = cutPathOf(pieceOf(drawing, "disk-plate"));
    EXPECT_DOUBLE_EQ(edgesOf<Arc>(disk).front().radius, plates.diskRadius * 10);
    const Rect diskBox = boundsOf(disk);
    // Tops grow down the sheet, so a top beyond the dielectric's lower edge puts the disk clear
    // below it.
    EXPECT_GT(diskBox.top, dielectric.top + dielectric.height) << "on its own";
}

// gtest accepts only letters, digits and underscores in these names, and no two alike, so a case's
// name has no spaces.
INSTANTIATE_TEST_SUITE_P(Plates, PlateCapacitorTemplate,
                         testing::Values(PlateCase{"Defaults", {}}, PlateCase{"RoundedCorners", {{"Er", "1"}}},
                                         PlateCase{"Oblong", {{"El", "30"}, {"Er", "0.5"}, {"Ec", "100"}}},
                                         PlateCase{"NoExtraMargin",
                                                   {{"Et", "1"}, {"Ee", "1"}, {"Ec", "2.2125"}, {"Ex", "0"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlateCapacitorTemplateLabels, SayCutTwoAndTheMargin)
{
    const Drawing drawing = cuttingTemplate(plateCapacitor, plateCapacitor.defaults());
    const auto& texts = pieceOf(drawing, "capacitor-plate").texts;
    ASSERT_EQ(texts.size(), 2u);
    // Labels give centimetres with two decimals, though the drawing is in millimetres.
    EXPECT_EQ(texts[0].text, "Capacitor plate 5.00 x 5.00 cm, corner radius 0.00 cm: cut 2 (one per face)");
    EXPECT_EQ(texts[1].text, "centred on the dielectric 10.00 x 10.00 cm (reference), 2.50 cm from each of its edges");
}

struct RefusalCase {
    const char* name;
    Changes texts;
    const char* message;
};

class PlateCapacitorTemplateRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PlateCapacitorTemplateRefusal, SaysWhy)
{
    // FAIL leaves the test when nothing was thrown. An exception of another type passes the
    // handler by and gtest reports it as a failure.
    try {
        cuttingTemplate(plateCapacitor, inputsWith(plateCapacitor, GetParam().texts));
        FAIL() << "drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// At 200 the plate's 12.3846 cm outgrows the 10 cm dielectric, and at 0.1 its width falls below
// zero. The last case stops earlier, in the calculation, so the text expected is that of the
// division fault.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlateCapacitorTemplateRefusal,
    testing::Values(
        RefusalCase{
            "LargerThanItsDielectric",
            {{"Ec", "200"}},
            "Cannot draw the template: the capacitor plate, 12.3846 x 12.3846 cm, is larger than its dielectric, "
            "10 x 10 cm"},
        RefusalCase{"NegativePlate",
                    {{"Ec", "0.1"}},
                    "Cannot draw the template: the capacitor plate width is -0.274811 cm, and every size must be more "
                    "than 0"},
        RefusalCase{"NoDielectric",
                    {{"Ew", "0"}},
                    "Cannot draw the template: the dielectric plate width is 0 cm, and every size must be more "
                    "than 0"},
        RefusalCase{"CornerBeyondHalfThePlate",
                    {{"Er", "3"}},
                    "Cannot draw the template: the corner radius, 3 cm, is more than half the capacitor plate's "
                    "smaller side, 2.89227 cm"},
        RefusalCase{"CalculationFaults", {{"Ee", "0"}}, divisionByZero}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
