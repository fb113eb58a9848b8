// The toroid from the command line, checked against the isolated torus's exact
// series in toroidal coordinates, across units, and solved backwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/field/torus_series.h"
#include "support/command_line_run.h"

namespace voltaro {
namespace {

using testing_support::calc;
using testing_support::linesOf;
using testing_support::Result;

// The values of one CSV row, keyed by its header; numbers only.
std::vector<std::pair<std::string, std::string>> csvRow(const std::string& out)
{
    const auto lines = linesOf(out);
    EXPECT_EQ(lines.size(), 2u) << out;
    std::vector<std::pair<std::string, std::string>> row;
    if (lines.size() != 2)
        return row;
    std::size_t h = 0;
    std::size_t v = 0;
    for (;;) {
        const auto hEnd = lines[0].find(',', h);
        const auto vEnd = lines[1].find(',', v);
        row.emplace_back(lines[0].substr(h, hEnd - h), lines[1].substr(v, vEnd - v));
        if (hEnd == std::string::npos || vEnd == std::string::npos)
            break;
        h = hEnd + 1;
        v = vEnd + 1;
    }
    return row;
}

double csvValue(const std::vector<std::pair<std::string, std::string>>& row, const std::string& column)
{
    for (const auto& [name, value] : row)
        if (name == column)
            return std::strtod(value.c_str(), nullptr);
    ADD_FAILURE() << "no column " << column;
    return 0;
}

// The issue's own check: the 20 cm toroid with a 4 cm tube, isolated, against
// the series (capacitance within 0.05 %, the breakout voltage, 30 kV/cm over
// the highest surface field, within 0.2 %).
TEST(ToroidCommand, AgreesWithTheExactSeries)
{
    const Result r = calc({"toroid", "--format", "csv", "outer_diameter=20", "tube_diameter=4", "surroundings=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = csvRow(r.out);
    const testing_support::TorusSeries series(20, 4);
    EXPECT_NEAR(csvValue(row, "capacitance [pF]") / series.capacitance(), 1, 5e-4);
    EXPECT_NEAR(csvValue(row, "breakout_voltage [kV]") * series.highestField() / 30, 1, 2e-3);
    EXPECT_NEAR(csvValue(row, "tube_diameter [cm]"), 4, 0);
}

// The 12 × 42.5 inch toroid typed in inches, centimetres and millimetres.
TEST(ToroidCommand, GivesTheSameNumbersInEveryUnit)
{
    const Result inches =
        calc({"toroid", "--format", "csv", "outer_diameter=42.5in", "tube_diameter=12\"", "height=60 in"});
    ASSERT_EQ(inches.status, 0) << inches.err;
    EXPECT_EQ(csvValue(csvRow(inches.out), "outer_diameter [cm]"), 107.95);
    for (const std::vector<std::string_view>& other :
         {std::vector<std::string_view>{"outer_diameter=107.95", "tube_diameter=30.48cm", "height=152.4"},
          std::vector<std::string_view>{"outer_diameter=1079.5mm", "tube_diameter=304.8 mm", "height=1524mm"}}) {
        std::vector<std::string_view> args{"toroid", "--format", "csv"};
        args.insert(args.end(), other.begin(), other.end());
        const Result r = calc(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, inches.out) << other[0];
    }
}

// The value of `quantity` on the heading line of a solve's one solution, and the field's text.
struct Solved {
    std::string text;
    double value;
};

Solved onlySolution(const Result& r, const std::string& field, const std::string& quantity)
{
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> headings;
    for (const std::string& line : linesOf(r.out))
        if (line.find(" gives ") != std::string::npos)
            headings.push_back(line);
    EXPECT_EQ(headings.size(), 1u) << r.out;
    if (headings.size() != 1)
        return {"", 0};
    // "tube_diameter = 9.41 cm gives breakout_voltage 300 kV"
    const std::string& heading = headings.front();
    EXPECT_TRUE(heading.starts_with(field + " = ")) << heading;
    const std::string text = heading.substr(field.size() + 3, heading.find(' ', field.size() + 3) - field.size() - 3);
    EXPECT_NE(heading.find(" gives " + quantity + " "), std::string::npos) << heading;
    return {text, std::strtod(text.c_str(), nullptr)};
}

// Which tube breaks out at 300 kV: a calculation on the field's every digit gives 300 kV back.
TEST(ToroidCommand, SolvesTheTubeThatBreaksOutAt300Kilovolts)
{
    const Result r =
        calc({"toroid", "--solve", "breakout_voltage=300", "--vary", "tube_diameter=1:29", "surroundings=1"});
    const Solved tube = onlySolution(r, "tube_diameter", "breakout_voltage");
    ASSERT_GT(tube.value, 1);
    // The solution's own calculation, on the text with every digit, is the lines below the heading.
    const auto lines = linesOf(r.out);
    std::string exact;
    for (const std::string& line : lines)
        if (line.starts_with("Toroid and corona ring: outer diameter 60 cm, tube diameter "))
            exact = line.substr(line.find("tube diameter ") + 14);
    ASSERT_FALSE(exact.empty()) << r.out;
    const Result check =
        calc({"toroid", "--format", "csv", "surroundings=1", "tube_diameter=" + exact.substr(0, exact.find(' '))});
    EXPECT_NEAR(csvValue(csvRow(check.out), "breakout_voltage [kV]"), 300, 300 * 1e-6);
    // A fatter tube holds more.
    const Result fatter =
        calc({"toroid", "--format", "csv", "surroundings=1", "tube_diameter=" + std::to_string(tube.value * 1.1)});
    EXPECT_GT(csvValue(csvRow(fatter.out), "breakout_voltage [kV]"), 300);
}

// The height at which the floor adds 10 % to the isolated toroid's capacitance.
TEST(ToroidCommand, SolvesTheHeightAtWhichTheFloorAddsTenPercent)
{
    const double isolated =
        csvValue(csvRow(calc({"toroid", "--format", "csv", "surroundings=1"}).out), "capacitance [pF]");
    const std::string target = std::to_string(1.1 * isolated);
    // From a gap of a tenth of the tube radius (7.5 cm) up to 10 m.
    const Result r = calc({"toroid", "--solve", "capacitance=" + target, "--vary", "height=8.25:1000"});
    const Solved height = onlySolution(r, "height", "capacitance");
    ASSERT_GT(height.value, 8.25);
    const double nearer =
        csvValue(csvRow(calc({"toroid", "--format", "csv", "height=" + std::to_string(height.value * 0.99)}).out),
                 "capacitance [pF]");
    const double further =
        csvValue(csvRow(calc({"toroid", "--format", "csv", "height=" + std::to_string(height.value * 1.01)}).out),
                 "capacitance [pF]");
    EXPECT_GT(nearer, 1.1 * isolated);
    EXPECT_LT(further, 1.1 * isolated);
}

}  // namespace
}  // namespace voltaro
