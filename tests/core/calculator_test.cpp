/*
 * Checks the rules that hold for the table of calculators rather than for one calculation. The
 * table tests run once for each entry of calculators() and check that its names are distinct and
 * well formed, that lookups lead back to its own entries, and that its headline can be plotted and
 * searched. A separate test pins the headlines of six calculators. The tests only read the table,
 * so they may run in any order.
 */
#include "core/calculator.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace voltaro {
namespace {

using testing_support::PrintTo;

class CalculatorTable : public testing::TestWithParam<const Calculator*> {};

// A CSV header, a JSON object and the command line each name inputs, quantities
// and cases side by side, so one name may stand for one of them only.
TEST_P(CalculatorTable, EveryNameStandsForOneThing)
{
    const Calculator& calc = *GetParam();
    std::map<std::string, std::string, std::less<>> meaning;
    // emplace leaves an existing entry alone and returns it, so a second claim passes just when it
    // has the same meaning. A field whose two names are equal claims twice as the same edit box
    // and passes; a quantity under that name would fail.
    const auto claim = [&](std::string_view name, const std::string& what) {
        const auto [it, inserted] = meaning.emplace(std::string(name), what);
        EXPECT_TRUE(inserted || it->second == what) << name << " names both " << it->second << " and " << what;
    };
    for (const FieldInfo& f : calc.fields) {
        claim(f.name, "edit box " + std::string(f.name));
        claim(f.readable(), "edit box " + std::string(f.name));
    }
    for (const ChoiceInfo& c : calc.choices) {
        claim(c.name, "radio group " + std::string(c.name));
        claim(c.readable(), "radio group " + std::string(c.name));
    }
    for (const QuantityInfo& q : calc.quantities)
        claim(q.name, "quantity " + std::string(q.name));
    for (const CaseInfo& kind : calc.cases)
        claim(kind.name, "case " + std::string(kind.name));
}

TEST_P(CalculatorTable, ReadableNamesAreLowerCaseWords)
{
    const auto isReadable = [](std::string_view name) {
        // Empty names are ruled out first, because front() needs a character. So terminal_radius
        // passes and Eradius fails at its capital.
        return !name.empty() && name.front() >= 'a' && name.front() <= 'z' &&
               std::all_of(name.begin(), name.end(),
                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
    };
    const Calculator& calc = *GetParam();
    for (const FieldInfo& f : calc.fields)
        EXPECT_TRUE(isReadable(f.readable())) << f.readable();
    for (const ChoiceInfo& c : calc.choices)
        EXPECT_TRUE(isReadable(c.readable())) << c.readable();
}

// The plot opens on the headline and its Solve row searches the field's range:
// both must be the calculator's own, the defaults inside the range.
TEST_P(CalculatorTable, HeadlineIsAFieldAndAQuantityOfItsOwnWithTheDefaultInItsRange)
{
    const Calculator& calc = *GetParam();
    const FieldInfo* field = calc.field(calc.headline.field);
    ASSERT_NE(field, nullptr) << calc.name;
    EXPECT_NE(field->name, calc.itemList.field) << calc.name << ": a list is no number to vary";
    EXPECT_NE(calc.quantity(calc.headline.quantity), nullptr) << calc.name;
    const std::optional<FieldRange> range = calc.searchRange(field->name, calc.defaults());
    ASSERT_TRUE(range) << calc.name;
    // The bounds below are strict, so a default at either end of the range fails. stod throws on a
    // text without a number, which fails the test as well.
    const double start = std::stod(std::string(field->defaultText));
    EXPECT_LT(range->low, start) << calc.name;
    EXPECT_GT(range->high, start) << calc.name;
}

TEST_P(CalculatorTable, FieldsAreFoundByEitherName)
{
    const Calculator& calc = *GetParam();
    for (const FieldInfo& f : calc.fields) {
        // Addresses are compared, so the lookup must return the table's own entry, not an equal
        // copy.
        EXPECT_EQ(calc.field(f.name), &f);
        EXPECT_EQ(calc.field(f.readable()), &f);
    }
    for (const ChoiceInfo& c : calc.choices) {
        EXPECT_EQ(calc.choice(c.name), &c);
        EXPECT_EQ(calc.choice(c.readable()), &c);
    }
}

// The questions builders ask first, as the plot and the second buttons ask them.
TEST(Headline, NamesTheBuildersQuestion)
{
    struct Question {
        const char* calculator;
        const char* field;  // readable name
        const char* quantity;
    };
    // The last two turn a question round: there the voltage is the field and the size is the
    // result.
    for (const Question& q :
         {Question{"vdg", "terminal_radius", "maximum_voltage"}, Question{"spheregap", "spacing", "breakdown_voltage"},
          Question{"terminal", "radius", "onset_voltage"}, Question{"dielectric", "thickness", "working_voltage"},
          Question{"terminal_radius", "voltage", "radius"}, Question{"dielectric_thickness", "voltage", "thickness"}}) {
        const Calculator* calc = findCalculator(q.calculator);
        ASSERT_NE(calc, nullptr) << q.calculator;
        ASSERT_NE(calc->field(calc->headline.field), nullptr) << q.calculator;
        // headline.field may hold either name, so the lookup brings it to the readable one.
        EXPECT_EQ(calc->field(calc->headline.field)->readable(), q.field) << q.calculator;
        EXPECT_EQ(calc->headline.quantity, q.quantity) << q.calculator;
    }
}

// The suite is built from the table itself, so a new calculator is tested without a change here.
// Its name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(EveryCalculator, CalculatorTable,
                         testing::ValuesIn(calculators().begin(), calculators().end()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltaro
