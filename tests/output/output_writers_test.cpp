/*
 * Sweeps a calculator over two texts of one input, hands the rows to a writer and reads the
 * written text back with a separate parser, so that a lost digit or a value in the wrong column
 * shows. The parameterised tests do this for CSV and JSON Lines, once per entry of calculators(),
 * and take their rows from sampleRows. The plain tests at the end pin single cases with literal
 * expectations: number text, bytes that are not UTF-8, and bare lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/sweep.h"
#include "output/csv_writer.h"
#include "output/json_lines_writer.h"
#include "output/lines_writer.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Record = std::vector<std::string>;

// An RFC 4180 reader: quoted fields with doubled quotes, records ending in LF.
std::vector<Record> readCsv(const std::string& text)
{
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one: ++i steps over the second, so "a""b"
            // reads as a"b. A lone quote ends the quoted part and is not kept.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == '\n') {
            // A moved-from string or vector holds an unspecified value, so both are cleared before
            // they collect again.
            record.push_back(std::move(field));
            field.clear();
            if (c == '\n') {
                records.push_back(std::move(record));
                record.clear();
            }
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record ends in LF";
    return records;
}

// The last edit box that `calc` reads with its default texts and choices: a
// box that a radio group leaves aside is not read.
const FieldInfo& lastFieldRead(const Calculator& calc)
{
    class Reads : public LineList {
    public:
        // Keeps the name and drops the value: what counts is which inputs the run reports.
        void addInput(std::string_view name, double) override { names.emplace_back(name); }
        std::vector<std::string> names;
    } reads;
    calc.run(calc.defaults(), reads);
    // The search runs backwards through calc.fields, so it finds the last box in the table's
    // order, whatever order the run read them in.
    const auto read = std::ranges::find_if(calc.fields.rbegin(), calc.fields.rend(), [&](const FieldInfo& f) {
        return std::ranges::find(reads.names, f.name) != reads.names.end();
    });
    EXPECT_NE(read, calc.fields.rend()) << calc.name << " reads no box";
    // EXPECT_NE records a failure and carries on, so rend() can still arrive here and must not be
    // dereferenced.
    return read == calc.fields.rend() ? calc.fields.back() : *read;
}

// Every calculator with its defaults, then with a refused text in the last box it reads.
std::vector<CalculationRow> sampleRows(const Calculator& calc)
{
    std::vector<CalculationRow> rows;
    const FieldInfo& field = lastFieldRead(calc);
    const std::string last(field.name);
    // The refused text comes second, so the faulted row is the last one; the closing check of the
    // CSV test relies on that order.
    Sweep(calc, calc.defaults(), {{last, last + "=@", std::vector<std::string>{std::string(field.defaultText), "1,5"}}})
        .run([&](const CalculationRow& row) {
            rows.push_back(row);
            return true;
        });
    return rows;
}

// Holds no state of its own. The parameter is a pointer, which the pointer overload of PrintTo in
// case_name.h prints by name.
class OutputWriters : public testing::TestWithParam<const Calculator*> {};

TEST_P(OutputWriters, CsvReadsBackToTheSameDoubles)
{
    const Calculator& calc = *GetParam();
    const auto rows = sampleRows(calc);
    std::ostringstream out;
    CsvWriter writer(out);
    writer.begin(calc);
    for (const CalculationRow& row : rows)
        writer.write(row);

    const auto records = readCsv(out.str());
    // ASSERT and not EXPECT for the sizes: the indexing that follows would run past the end if a
    // record or a column were missing.
    ASSERT_EQ(records.size(), rows.size() + 1);
    const Record& header = records[0];
    const std::size_t inputs = calc.fields.size() + calc.choices.size();
    // The columns are fields, choices, quantities, cases, fault, warnings. With 3 fields, 1
    // choice, 5 quantities and 2 cases that makes 4 + 5 + 2 + 2 = 13, and quantity q stands at 4 +
    // q. The case columns are counted here but not compared.
    ASSERT_EQ(header.size(), inputs + calc.quantities.size() + calc.cases.size() + 2);
    for (std::size_t f = 0; f < calc.fields.size(); ++f)
        EXPECT_EQ(header[f], nameWithUnit(calc.fields[f].readable(), calc.fields[f].unit));
    for (std::size_t c = 0; c < calc.choices.size(); ++c)
        EXPECT_EQ(header[calc.fields.size() + c], calc.choices[c].readable());
    EXPECT_EQ(header[header.size() - 2], "fault");
    EXPECT_EQ(header.back(), "warnings");
    for (std::size_t q = 0; q < calc.quantities.size(); ++q) {
        const std::string unit(calc.quantities[q].unit);
        EXPECT_EQ(header[inputs + q], std::string(calc.quantities[q].name) + (unit.empty() ? "" : " [" + unit + "]"));
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Record& record = records[r + 1];
        ASSERT_EQ(record.size(), header.size());
        for (std::size_t i = 0; i < inputs; ++i) {
            // A field without a number must show the text as typed, such as 1,5 in the refused
            // row; a choice without one must leave its cell empty. textInputs is indexed for
            // fields alone.
            if (rows[r].inputs[i]) {
                // Exact equality, with no tolerance: the cell must hold enough digits to give back
                // the same double.
                EXPECT_EQ(std::strtod(record[i].c_str(), nullptr), *rows[r].inputs[i]) << header[i];
            } else if (i < calc.fields.size()) {
                EXPECT_EQ(record[i], rows[r].textInputs[i]) << header[i];
            } else {
                EXPECT_EQ(record[i], "");
            }
        }
        for (std::size_t q = 0; q < calc.quantities.size(); ++q) {
            const std::string& cell = record[inputs + q];
            if (rows[r].quantities[q]) {
                // strtod returns a double, so the quantity is cast to double first; precision
                // beyond that is not tested here.
                EXPECT_EQ(std::strtod(cell.c_str(), nullptr), static_cast<double>(*rows[r].quantities[q])) << cell;
            } else {
                EXPECT_EQ(cell, "");
            }
        }
        EXPECT_EQ(record[record.size() - 2], rows[r].fault);
        EXPECT_EQ(record.back(), "");
    }
    // The message holds a comma, so this also shows that the writer quotes the cell: readCsv would
    // split an unquoted one in two.
    EXPECT_EQ(records.back()[records.back().size() - 2], "'1,5' is not a valid number");
}

TEST_P(OutputWriters, JsonParsesBackToTheRow)
{
    const Calculator& calc = *GetParam();
    const auto rows = sampleRows(calc);
    std::ostringstream out;
    JsonLinesWriter writer(out);
    for (const CalculationRow& row : rows)
        writer.write(row);

    std::istringstream lines(out.str());
    std::size_t r = 0;
    // r counts the lines read. The ASSERT keeps a surplus line from indexing past rows, and the
    // check after the loop catches a missing one.
    for (std::string line; std::getline(lines, line); ++r) {
        ASSERT_LT(r, rows.size());
        const auto object = nlohmann::json::parse(line);
        const CalculationRow& row = rows[r];
        EXPECT_EQ(object["calculator"], calc.name);
        EXPECT_EQ(object["lines"].get<std::vector<std::string>>(), row.lines);
        for (std::size_t i = 0; i < calc.fields.size(); ++i) {
            const std::string name = nameWithUnit(calc.fields[i].readable(), calc.fields[i].unit);
            // An input with neither a number nor a text must have no key at all, rather than a
            // null or an empty string.
            EXPECT_EQ(object["inputs"].contains(name), row.inputs[i] || !row.textInputs[i].empty()) << name;
            if (row.inputs[i]) {
                // get throws on the wrong JSON type, so a number written as a string fails here,
                // as does a refused text written as a number below.
                EXPECT_EQ(object["inputs"][name].get<double>(), *row.inputs[i]);
            } else if (!row.textInputs[i].empty()) {
                EXPECT_EQ(object["inputs"][name].get<std::string>(), row.textInputs[i]);
            }
        }
        for (std::size_t q = 0; q < calc.quantities.size(); ++q) {
            const std::string name(calc.quantities[q].name);
            EXPECT_EQ(object["quantities"].contains(name), row.quantities[q].has_value()) << name;
            if (row.quantities[q]) {
                EXPECT_EQ(object["quantities"][name]["value"].get<double>(), static_cast<double>(*row.quantities[q]));
                EXPECT_EQ(object["quantities"][name]["unit"], calc.quantities[q].unit);
            }
        }
        if (row.faulted()) {
            EXPECT_EQ(object["fault"], row.fault);
        } else {
            EXPECT_TRUE(object["fault"].is_null());
        }
    }
    EXPECT_EQ(r, rows.size());
}

// GoogleTest accepts letters, digits and underscores in a case name and no name twice, so the
// names of the calculators have to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryCalculator, OutputWriters, testing::ValuesIn(calculators().begin(), calculators().end()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(OutputWriters, ShortestNumberText)
{
    std::string text;
    appendShortest(text, 0.1L);
    EXPECT_EQ(text, "0.1");
    // appendShortest adds to the text it is given, so the first number has to go.
    text.clear();
    appendShortest(text, 1e400L);
    // 1e400 is above the largest double, about 1.8e308, so strtod would give infinity; strtold is
    // needed to read it back.
    EXPECT_EQ(std::strtold(text.c_str(), nullptr), 1e400L) << "beyond the double range the value itself";
}

TEST(OutputWriters, JsonReplacesBytesThatAreNotUtf8)
{
    CalculationRow row;
    const Calculator& gap = *findCalculator("gap");
    row.calculator = &gap;
    row.inputs.assign(4, std::nullopt);
    row.quantities.assign(gap.quantities.size(), std::nullopt);
    row.cases.assign(gap.cases.size(), {});
    // The byte 0xFF occurs in no valid UTF-8 text. It must come out as U+FFFD, the bytes EF BF BD;
    // written as it is, it would make the parse throw.
    row.fault = "'\xff' is not a valid number";
    std::ostringstream out;
    JsonLinesWriter(out).write(row);
    EXPECT_EQ(nlohmann::json::parse(out.str())["fault"], "'\xef\xbf\xbd' is not a valid number");
}

TEST(OutputWriters, LinesAreTheLogsLines)
{
    CalculationRow row;
    row.lines = {"", "a", "b"};
    std::ostringstream out;
    std::ostringstream err;
    LinesWriter(out, err).write(row);
    // The empty line gets its LF too, which gives the blank line at the start.
    EXPECT_EQ(out.str(), "\na\nb\n");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace voltaro
