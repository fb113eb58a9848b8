#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "core/errors.h"

namespace voltaro::testing_support {

// The messages of the three floating-point faults.
inline constexpr const char* divisionByZero = "Floating point division by zero";
inline constexpr const char* invalidOperation = "Invalid floating point operation";
inline constexpr const char* overflow = "Floating point overflow";

using Lines = std::vector<std::string>;
// Edit box or radio group name to text or item index.
using Changes = std::map<std::string, std::string>;

// What one press of a calculator's button left behind.
struct Run {
    std::vector<std::string> lines;  // appended, in order
    std::vector<std::pair<std::string, double>> inputs;
    std::vector<std::pair<std::string, long double>> quantities;
    std::map<std::string, std::string> cases;
    std::vector<std::string> warnings;
    std::string message;  // the error's message; empty when it ran to its end
    std::string field;    // the box whose text was refused

    // The value of a reported quantity; fails the test when it was not reported.
    long double quantity(std::string_view name) const
    {
        for (const auto& [reported, value] : quantities)
            if (reported == name)
                return value;
        ADD_FAILURE() << "no quantity " << name;
        return 0;
    }
};

// Keeps everything a calculator reports.
class RunRecord : public LineList {
public:
    explicit RunRecord(Run& run) : run_(run) {}
    void addInput(std::string_view name, double value) override { run_.inputs.emplace_back(name, value); }
    void addQuantity(const QuantityInfo& quantity, long double value) override
    {
        run_.quantities.emplace_back(quantity.name, value);
    }
    void addCase(const CaseInfo& kind, std::string_view value) override
    {
        run_.cases.insert_or_assign(std::string(kind.name), std::string(value));
    }
    void addWarning(std::string_view reason) override { run_.warnings.emplace_back(reason); }

private:
    Run& run_;
};

inline Inputs inputsWith(const Calculator& calc, const Changes& changes)
{
    Inputs in = calc.defaults();
    for (const auto& [name, value] : changes) {
        if (calc.choice(name))
            in.setChoice(name, std::stoi(value));
        else
            in.setText(name, value);
    }
    return in;
}

// Runs `calc` with its default texts, changed by `changes`.
inline Run run(const Calculator& calc, const Changes& changes = {})
{
    Run result;
    RunRecord sink(result);
    try {
        calc.run(inputsWith(calc, changes), sink);
    } catch (const Error& error) {
        result.message = error.message();
        result.field = error.field();
    }
    result.lines = sink.lines();
    return result;
}

// Keeps each text as it was passed to addLine, line breaks inside it included.
class TextList : public LineSink {
public:
    void addLine(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// The texts that `calc` passes to addLine with its default texts.
inline std::vector<std::string> addedTexts(const Calculator& calc)
{
    TextList sink;
    calc.run(calc.defaults(), sink);
    return sink.texts;
}

// A calculation that stops at a step with a fault or a refused text.
struct FaultCase {
    const char* name;
    Changes changes;
    std::size_t linesBefore;  // lines appended before it stopped
    std::string message;
    const char* lastLine = nullptr;  // the last of them, when given
    const char* field = nullptr;     // the box refused, when given ("" for none)
};

// One row of the fault table, keyed by calculator: each calculator's test file
// adds its rows (faultsOf), and one test runs them all (calculator_faults_test.cpp).
struct CalculatorFault {
    const Calculator* calculator;
    FaultCase fault;
};

inline void PrintTo(const CalculatorFault& c, std::ostream* os)
{
    *os << c.calculator->name << ' ' << c.fault.name;
}

inline std::vector<CalculatorFault> faultsOf(const Calculator& calc, const std::vector<FaultCase>& faults)
{
    std::vector<CalculatorFault> rows;
    for (const FaultCase& fault : faults)
        rows.push_back({&calc, fault});
    return rows;
}

class CalculatorFaultTest : public testing::TestWithParam<CalculatorFault> {};

inline std::string faultName(const testing::TestParamInfo<CalculatorFault>& info)
{
    return info.param.fault.name;
}

// `calc` changed by `c.changes` stops with its message after its lines, having
// reported its inputs in the order of its boxes and its quantities in the
// order it lists them.
inline void expectStopsAt(const Calculator& calc, const FaultCase& c)
{
    const Run result = run(calc, c.changes);
    EXPECT_EQ(result.message, c.message);
    ASSERT_EQ(result.lines.size(), c.linesBefore);
    if (c.lastLine) {
        EXPECT_EQ(result.lines.empty() ? "" : result.lines.back(), c.lastLine);
    }
    if (c.field) {
        EXPECT_EQ(result.field, c.field);
    }

    std::size_t next = 0;
    for (const auto& [name, value] : result.quantities) {
        while (next < calc.quantities.size() && calc.quantities[next].name != name)
            ++next;
        EXPECT_LT(next, calc.quantities.size()) << name << " is not listed, or out of order";
        ++next;
    }
    for (const auto& [name, value] : result.inputs)
        EXPECT_TRUE(calc.field(name) || calc.choice(name)) << name;
}

}  // namespace voltaro::testing_support
