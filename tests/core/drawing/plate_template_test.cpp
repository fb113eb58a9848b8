#include "core/drawing/plate_template.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "drawing/drawn_geometry.h"

namespace voltaro {
namespace {

using namespace testing_support;

// The plates by the calculation's formulas, with the margin m + x.
CapacitorPlates computed(double t, double e, double w, double l, double r, double c, double x)
{
    const long double area = static_cast<double>(100.0L * c * t / (8.85L * e));
    const long double q = static_cast<long double>(r) + x;
    const long double d = (static_cast<long double>(w) - l) * (w - l) + 4 * area + (16 - 4 * 3.1415926535897932385L) * q * q;
    const double m = static_cast<double>((-std::sqrt(d) + w + l) * 0.25L);
    return {w,
            l,
            static_cast<double>(w - 2.0L * m - 2.0L * x),
            static_cast<double>(l - 2.0L * m - 2.0L * x),
            r,
            static_cast<double>(static_cast<long double>(m) + x),
            static_cast<double>(std::sqrt(area * 0.31830988618379067154L) - x)};
}

struct PlateCase {
    const char* name;
    CapacitorPlates plates;
};

class PlateCapacitorTemplate : public testing::TestWithParam<PlateCase> {};

TEST_P(PlateCapacitorTemplate, CentresThePlateOnItsDielectric)
{
    const CapacitorPlates& plates = GetParam().plates;
    const Drawing drawing = plateCapacitorTemplate(plates, {});
    const Rect dielectric = boundsOf(pieceOf(drawing, "dielectric").paths.front());
    EXPECT_EQ(pieceOf(drawing, "dielectric").paths.front().kind, LineKind::Reference);
    const Path& cut = cutPathOf(pieceOf(drawing, "capacitor-plate"));
    const Rect plate = boundsOf(cut);
    EXPECT_DOUBLE_EQ(dielectric.width, plates.dielectricWidth * 10);
    EXPECT_DOUBLE_EQ(dielectric.height, plates.dielectricLength * 10);
    EXPECT_NEAR(plate.width, plates.plateWidth * 10, 1e-9);
    EXPECT_NEAR(plate.height, plates.plateLength * 10, 1e-9);

    const double margins[] = {plate.left - dielectric.left, plate.top - dielectric.top,
                              dielectric.left + dielectric.width - plate.left - plate.width,
                              dielectric.top + dielectric.height - plate.top - plate.height};
    for (const double margin : margins)
        EXPECT_NEAR(margin, plates.margin * 10, 1e-9);
    for (const Arc& corner : edgesOf<Arc>(cut))
        EXPECT_DOUBLE_EQ(corner.radius, plates.cornerRadius * 10);
    EXPECT_EQ(edgesOf<Arc>(cut).size(), plates.cornerRadius > 0 ? 4u : 0u);

    const Path& disk = cutPathOf(pieceOf(drawing, "disk-plate"));
    EXPECT_DOUBLE_EQ(edgesOf<Arc>(disk).front().radius, plates.diskRadius * 10);
    const Rect diskBox = boundsOf(disk);
    EXPECT_GT(diskBox.top, dielectric.top + dielectric.height) << "on its own";
}

INSTANTIATE_TEST_SUITE_P(Plates, PlateCapacitorTemplate,
                         testing::Values(PlateCase{"Defaults", computed(0.25, 3.293, 10, 10, 0, 38, 0.359)},
                                         PlateCase{"RoundedCorners", computed(0.25, 3.293, 10, 10, 1, 38, 0.359)},
                                         PlateCase{"Oblong", computed(0.25, 3.293, 10, 30, 0.5, 100, 0.359)},
                                         PlateCase{"NoExtraMargin", computed(1, 1, 10, 10, 0, 2.2125, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlateCapacitorTemplateLabels, SayCutTwoAndTheMargin)
{
    const Drawing drawing = plateCapacitorTemplate(computed(0.25, 3.293, 10, 10, 0, 38, 0.359), {});
    const auto& texts = pieceOf(drawing, "capacitor-plate").texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Capacitor plate 5.00 x 5.00 cm, corner radius 0.00 cm: cut 2 (one per face)");
    EXPECT_EQ(texts[1].text, "centred on the dielectric 10.00 x 10.00 cm (reference), 2.50 cm from each of its edges");
}

struct RefusalCase {
    const char* name;
    CapacitorPlates plates;
    const char* message;
};

class PlateCapacitorTemplateRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PlateCapacitorTemplateRefusal, SaysWhy)
{
    try {
        plateCapacitorTemplate(GetParam().plates, {});
        FAIL() << "drawn";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Undrawable);
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlateCapacitorTemplateRefusal,
    testing::Values(
        RefusalCase{"LargerThanItsDielectric", computed(0.25, 3.293, 10, 10, 0, 200, 0.359),
                    "Cannot draw the template: the capacitor plate, 12.38 x 12.38 cm, is larger than its dielectric, "
                    "10.00 x 10.00 cm"},
        RefusalCase{"NegativePlate", computed(0.25, 3.293, 10, 10, 0, 0.1, 0.359),
                    "Cannot draw the template: the capacitor plate width is -0.27 cm, and every size must be more "
                    "than 0"},
        RefusalCase{"NoDielectric", computed(0.25, 3.293, 0, 10, 0, 38, 0.359),
                    "Cannot draw the template: the dielectric plate width is 0.00 cm, and every size must be more "
                    "than 0"},
        RefusalCase{"CornerBeyondHalfThePlate", computed(0.25, 3.293, 10, 10, 3, 38, 0.359),
                    "Cannot draw the template: the corner radius, 3.00 cm, is more than half the capacitor plate's "
                    "smaller side, 2.89 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
