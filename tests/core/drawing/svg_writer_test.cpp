/*
 * Checks the SVG text written for a drawing by reading it back with string searches and regular
 * expressions. The helpers cut one piece's group out of the text and collect its arc radii, so
 * that the tests can compare written numbers with those the drawing was made from. The Leyden jar
 * drawing covers sheet size and exact radii, the two-disk drawing covers circles, line styles and
 * escaping. Saving is checked by the file's bytes and by the Error raised for a missing folder.
 */
#include "core/drawing/svg_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "core/drawing/disks_template.h"
#include "core/drawing/leyden_template.h"
#include "core/errors.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::TempFolder;

// The default Leyden jar's plates.
LeydenJarPlates defaultPlates()
{
    // The fourth and fifth numbers follow from the first two: 7.06875 * 5 / (7.06875 - 6.553125) =
    // 68.5454... and 6.553125 * 5 / 0.515625 = 63.5454.... Changing one of them alone breaks that
    // relation.
    const UnrolledPlate external{7.06875, 6.553125, true, 68.54545454545455, 63.54545454545455, 18.5625,
                                 20.50,   22.11,    0};
    const UnrolledPlate internal{6.56875, 6.053125, true, 63.69696969696970, 58.69696969696970, 18.5625,
                                 18.93,   20.55,    0};
    return {external, internal, 5};
}

// The text of the group `id` in `svg`.
std::string group(const std::string& svg, const std::string& id)
{
    // The text ends at the first closing tag, so a group nested inside would cut it short. An
    // absent group gives an empty string, by which the tests tell that a piece is missing.
    const auto begin = svg.find("<g id=\"" + id + "\">");
    if (begin == std::string::npos)
        return {};
    return svg.substr(begin, svg.find("</g>", begin) - begin);
}

// The radii of the arcs of `text`'s paths.
std::vector<double> arcRadii(const std::string& text)
{
    std::vector<double> radii;
    // Expects rotation 0 and single spaces between the numbers; another spacing would match
    // nothing and leave the list empty.
    const std::regex arcCommand(R"re( A ([0-9.e+-]+) ([0-9.e+-]+) 0 [01] [01] )re");
    for (std::sregex_iterator it(text.begin(), text.end(), arcCommand), end; it != end; ++it) {
        // Equal radii, compared as text, make the arc circular and not elliptical.
        EXPECT_EQ((*it)[1], (*it)[2]);
        radii.push_back(std::stod((*it)[1]));
    }
    return radii;
}

TEST(SvgWriter, WritesOneSheetInMillimetresWithAGroupPerPiece)
{
    const Drawing drawing = leydenJarTemplate(defaultPlates(), {{"Cup side length (cm)", 16}});
    const std::string svg = svgText(drawing);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(
        svg, size, std::regex(R"re(width="([0-9.]+)mm" height="([0-9.]+)mm" viewBox="0 0 ([0-9.]+) ([0-9.]+)")re")))
        << svg.substr(0, 300);
    // Compared exactly: the written digits must read back as the very same double.
    EXPECT_EQ(std::stod(size[1]), drawing.width);
    EXPECT_EQ(std::stod(size[2]), drawing.height);
    // A view box with as many units as the sheet has millimetres makes one user unit one
    // millimetre.
    EXPECT_EQ(size[1], size[3]);
    EXPECT_EQ(size[2], size[4]);
    for (const char* id : {"external-plate", "internal-plate", "check-bar"})
        EXPECT_FALSE(group(svg, id).empty()) << id;

    // Radii exactly as drawn, the top edge's the calculation's |rout| in millimetres.
    const std::vector<double> external = arcRadii(group(svg, "external-plate"));
    ASSERT_EQ(external.size(), 2u);
    // Multiplied in long double and rounded to double once, so that no extra rounding shifts the
    // expected value.
    EXPECT_EQ(external[0], static_cast<double>(68.54545454545455L * 10));
    EXPECT_EQ(external[1], static_cast<double>(63.54545454545455L * 10));
}

TEST(SvgWriter, WritesCirclesAsTwoArcsOfTheirRadius)
{
    const std::string svg = svgText(twoDisksTemplate({100, 80, 26.75, DiskPlacement::OppositeCorners}, {}));
    for (const char* id : {"source-plate", "disk-1", "disk-2"})
        EXPECT_FALSE(group(svg, id).empty()) << id;
    // An SVG arc that ends where it starts draws nothing, so a full circle needs two. The radius
    // of 26.75 cm becomes 267.5 mm in both.
    EXPECT_EQ(arcRadii(group(svg, "disk-1")), (std::vector<double>{267.5, 267.5}));
    EXPECT_NE(group(svg, "source-plate").find("stroke-dasharray"), std::string::npos) << "a reference line";
    EXPECT_EQ(group(svg, "disk-1").find("stroke-dasharray"), std::string::npos) << "a cut line";
}

TEST(SvgWriter, EscapesTextsAndSavesAFileThatXmllintAccepts)
{
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed (libxml2-utils)";
    const TempFolder folder;
    // The label and the title hold characters that XML reserves; left unescaped, they would make
    // xmllint fail.
    Drawing drawing =
        twoDisksTemplate({100, 50, 25, DiskPlacement::OppositeCorners}, {{"Plate <largest> & size", 100}});
    drawing.title = "Two disks & \"more\" <here>";
    const auto file = folder / "disks.svg";
    saveSvg(file, drawing);
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);
    EXPECT_EQ(testing_support::fileBytes(file), svgText(drawing));
}

TEST(SvgWriter, ReportsAFolderThatIsNotThere)
{
    const TempFolder folder;
    try {
        saveSvg(folder / "missing" / "t.svg", twoDisksTemplate({100, 50, 25, DiskPlacement::OppositeCorners}, {}));
        FAIL() << "saved";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Io);
        EXPECT_EQ(error.message(), "Invalid filename");
    }
}

}  // namespace
}  // namespace voltaro
