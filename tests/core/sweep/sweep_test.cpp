/*
 * Checks a sweep, which runs one calculator over every combination of the values given for some of
 * its fields. Each SweptField holds a field name, the argument quoted in errors, and either listed
 * texts or a DecimalRange. The Sweep constructor checks the fields and the number of rows and
 * throws before anything is calculated; run() then hands the rows one by one to a callback that
 * decides whether to go on. Several tests compare rows with a separate run of the same calculator,
 * so a sweep must give what single calculations give.
 */
#include "core/sweep/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/calculator_run.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/van_de_graaff.h"
#include "core/errors.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Texts = std::vector<std::string>;

SweptField list(const std::string& name, Texts texts)
{
    return {name, name + "=@list", std::move(texts)};
}

// The argument text is given both to the field and to the range, so an error quotes the same
// argument whichever of the two raises it.
SweptField range(const std::string& name, const std::string& rangeText)
{
    return {name, name + "=" + rangeText, DecimalRange(rangeText, name + "=" + rangeText)};
}

// Copies each row out so that it can be checked after run() has returned. The callback returns
// true throughout, so the sweep runs to its end.
std::vector<CalculationRow> rowsOf(const Sweep& sweep)
{
    std::vector<CalculationRow> rows;
    sweep.run([&](const CalculationRow& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

TEST(Sweep, EveryCombinationTheFirstFieldSlowest)
{
    // Two values times three make six rows. Edit2 goes through 1, 2, 3 while Edit1 stays at 1, and
    // then again while Edit1 is 2, like the digits of a counter.
    const Sweep sweep(sparkGap, sparkGap.defaults(), {list("Edit1", {"1", "2"}), range("Edit2", "1:3:1")});
    ASSERT_EQ(sweep.rows(), 6u);
    const auto rows = rowsOf(sweep);
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::pair<double, double>> expected{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].inputs[0], expected[i].first) << i;
        EXPECT_EQ(rows[i].inputs[1], expected[i].second) << i;
        EXPECT_EQ(rows[i].inputs[2], 30000) << "a field not swept keeps its text";
    }
}

TEST(Sweep, EachRowIsTheCalculationOfItsTexts)
{
    const Sweep sweep(sparkGap, sparkGap.defaults(), {range("RadioGroup1", "0:1:1"), range("Edit2", "0.5:1.5:0.5")});
    const std::vector<std::pair<const char*, const char*>> texts{{"0", "0.5"}, {"0", "1"}, {"0", "1.5"},
                                                                 {"1", "0.5"}, {"1", "1"}, {"1", "1.5"}};
    const auto rows = rowsOf(sweep);
    ASSERT_EQ(rows.size(), texts.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Calculates the same texts on their own, outside the sweep, so that anything carried over
        // from the row before would show as a difference.
        const auto alone =
            testing_support::run(sparkGap, {{"RadioGroup1", texts[i].first}, {"Edit2", texts[i].second}});
        EXPECT_EQ(rows[i].lines, alone.lines);
        EXPECT_EQ(rows[i].quantities[0], alone.quantity("spark_voltage"));
        EXPECT_EQ(rows[i].cases[0], alone.cases.at("gap_type"));
    }
}

TEST(Sweep, GoesOnPastAFaultingRowWhoseLaterColumnsStayEmpty)
{
    // Four kinds of row in one sweep: "3" is plain, "0" is a number that leads to a division by
    // zero, "x" is no number, and "4" shows that the earlier faults leave no trace.
    const Sweep sweep(vanDeGraaff, vanDeGraaff.defaults(), {list("Ewidth", {"3", "0", "x", "4"})});
    const auto rows = rowsOf(sweep);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].faulted());
    EXPECT_EQ(rows[1].fault, testing_support::divisionByZero);
    // The lines written before the division stay in the row, so a fault part way through keeps the
    // results reached up to that point.
    EXPECT_EQ(rows[1].lines.size(), 11u);
    EXPECT_TRUE(rows[1].quantities[8].has_value()) << "pulley_rotation_speed, before the fault";
    EXPECT_FALSE(rows[1].quantities[9].has_value()) << "charging_time, at the fault";
    EXPECT_EQ(rows[2].fault, "'x' is not a valid number");
    // The field before Ewidth had already been read when "x" was refused, so its value is kept,
    // while the refused field itself has none.
    EXPECT_EQ(rows[2].inputs[0], 6.75);
    EXPECT_FALSE(rows[2].inputs[1].has_value());
    EXPECT_TRUE(rows[2].lines.empty());
    EXPECT_FALSE(rows[3].faulted());
    EXPECT_EQ(rows[3].lines, testing_support::run(vanDeGraaff, {{"Ewidth", "4"}}).lines);
}

TEST(Sweep, StopsWhenAskedTo)
{
    const Sweep sweep(sparkGap, sparkGap.defaults(), {range("Edit2", "1:1000:1")});
    int rows = 0;
    // The callback returns true for the first two rows and false at the third, so the count must
    // stop at 3 out of a possible 1000.
    sweep.run([&](const CalculationRow&) { return ++rows < 3; });
    EXPECT_EQ(rows, 3);
}

TEST(Sweep, NoSweptFieldIsOneRow)
{
    // With no swept fields there is exactly one combination, the texts passed in, so the sweep
    // gives one row rather than none.
    const Sweep sweep(leydenJar, leydenJar.defaults(), {});
    const auto rows = rowsOf(sweep);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].lines, testing_support::run(leydenJar).lines);
    EXPECT_EQ(rows[0].cases[0], "annular_sector");
}

struct RefusalCase {
    const char* name;
    std::vector<SweptField> fields;
    const char* message;
};

class SweepRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Only the constructor is called and run() never is, so a refusal has to come before any row is
// calculated.
TEST_P(SweepRefusalTest, RefusesBeforeTheFirstRow)
{
    try {
        Sweep(sparkGap, sparkGap.defaults(), GetParam().fields);
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepCannotStart);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// A choice field takes only whole item indexes written plainly, so "1.0" is refused. The row limit
// applies to the product: 10,000 times 1,001 is 10,010,000, which the message gives exactly. Two
// ranges of 1e30 + 1 values have a product far beyond 64 bits; the message then says "more than"
// the limit, and the multiplication must not wrap round to an allowed count.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SweepRefusalTest,
    testing::Values(
        RefusalCase{
            "UnknownField", {list("Eradius", {"1"})}, "'Eradius=@list': calculator 'gap' has no field 'Eradius'"},
        RefusalCase{
            "SweptTwice", {list("Edit1", {"1"}), range("Edit1", "1:2:1")}, "'Edit1=1:2:1': Edit1 is swept twice"},
        RefusalCase{"NoValues", {list("Edit1", {})}, "'Edit1=@list': no values"},
        RefusalCase{"ItemBeyondTheGroup",
                    {range("RadioGroup1", "1:2:1")},
                    "'RadioGroup1=1:2:1': RadioGroup1 takes an item index from 0 to 1, not '2'"},
        RefusalCase{"ItemThatIsNoIndex",
                    {list("RadioGroup1", {"0", "1.0"})},
                    "'RadioGroup1=@list': RadioGroup1 takes an item index from 0 to 1, not '1.0'"},
        RefusalCase{
            "MoreValuesThanItems", {range("RadioGroup1", "0:1e9:1")}, "'RadioGroup1=0:1e9:1': RadioGroup1 has 2 items"},
        RefusalCase{"MoreThanTenMillionRows",
                    {range("Edit1", "1:10000:1"), range("Edit2", "1:1001:1")},
                    "a sweep of 10,010,000 rows is refused: at most 10,000,000 rows at a time"},
        RefusalCase{"RowsBeyondAnyCount",
                    {range("Edit1", "0:1e30:1"), range("Edit2", "0:1e30:1")},
                    "a sweep of more than 10,000,000 rows is refused: at most 10,000,000 rows at a time"},
        RefusalCase{"RangeBeyondAnyCount",
                    {range("Edit1", "0:1e30:1")},
                    "a sweep of more than 10,000,000 rows is refused: at most 10,000,000 rows at a time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sweep, TenMillionRowsAreAllowed)
{
    // 10,000 times 1,000 is exactly the limit, which is therefore still allowed. The sweep is only
    // built and never run, which keeps the test quick.
    EXPECT_EQ(Sweep(sparkGap, sparkGap.defaults(), {range("Edit1", "1:10000:1"), range("Edit2", "1:1000:1")}).rows(),
              10'000'000u);
}

}  // namespace
}  // namespace voltaro
