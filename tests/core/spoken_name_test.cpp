/*
 * Checks how a quantity's identifier and unit become the label that people read. A table of cases
 * pins the wording through spokenNameWithUnit, and a second test runs the same function over the
 * quantities of the registered calculators to show that no two labels within one calculator
 * collide.
 */
#include "core/spoken_name.h"

#include <gtest/gtest.h>

#include <set>

#include "core/calculator.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct SpokenCase {
    const char* name;
    std::string_view quantity;
    std::string_view unit;
    std::string spoken;
};

class SpokenNameTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenNameTest, ReadsAsTheLogSaysIt)
{
    EXPECT_EQ(spokenNameWithUnit(GetParam().quantity, GetParam().unit), GetParam().spoken);
}

// Underscores become blanks, the first letter becomes a capital and the unit follows in
// parentheses. An empty unit leaves out the parentheses too, and an empty name with no unit gives
// an empty text.
INSTANTIATE_TEST_SUITE_P(Names, SpokenNameTest,
                         testing::Values(SpokenCase{"WithAUnit", "spark_voltage", "V", "Spark voltage (V)"},
                                         SpokenCase{"Several", "external_top_diameter", "cm",
                                                    "External top diameter (cm)"},
                                         SpokenCase{"WithoutUnit", "dielectric_constant", "", "Dielectric constant"},
                                         SpokenCase{"Empty", "", "", ""}),
                         [](const auto& info) { return info.param.name; });

// A chart's key tells every curve of a calculator apart.
TEST(SpokenName, DiffersForEveryQuantityOfACalculator)
{
    for (const Calculator* calculator : calculators()) {
        // The set starts anew for each calculator, so two calculators may share a label; insert
        // reports false in second when the label is already there.
        std::set<std::string> spoken;
        for (const QuantityInfo& quantity : calculator->quantities)
            EXPECT_TRUE(spoken.insert(spokenNameWithUnit(quantity.name, quantity.unit)).second)
                << calculator->name << ": " << quantity.name;
    }
}

}  // namespace
}  // namespace voltaro
