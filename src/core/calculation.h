#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/errors.h"
#include "core/line_sink.h"

namespace voltaro {

// Everything one calculation reported, by position in its calculator's lists:
// what a table, a file or a plot needs without reading lines back.
struct CalculationRow {
    const Calculator* calculator = nullptr;
    // By position in `fields`, then in `choices`; empty where not read.
    std::vector<std::optional<double>> inputs;
    // By position in `fields`: what a box that holds no number was read as; empty for the others.
    std::vector<std::string> textInputs;
    // By position in `quantities`; empty where not reached.
    std::vector<std::optional<long double>> quantities;
    // By position in `cases`; empty where not reached.
    std::vector<std::string_view> cases;
    std::vector<std::string> lines;
    // Why a builder cannot make what it gives, as LineSink::addWarning has them.
    std::vector<std::string> warnings;
    // The message of the error that stopped it; empty when it ran to its end.
    std::string fault;
    // The edit box whose text was not a number, when that stopped it.
    std::string refusedField;

    bool faulted() const { return !fault.empty(); }
};

// Where the calculations pressed in windows go: each one handed over whole,
// once it has run (the results log, and from it the session's files).
class CalculationSink {
public:
    virtual ~CalculationSink() = default;
    // `typed`: the texts and choices it read, as typed; `row`: all it reported.
    virtual void addCalculation(const Inputs& typed, const CalculationRow& row) = 0;
};

// Runs calculations of one calculator, each into a row that it reuses: the one
// way every feature runs a calculator (a window's press, sweeps, the solver,
// plots, the command line).
class RowRecorder : private LineSink {
public:
    // Everything the calculator appends and reports goes to `alsoTo` as well,
    // as it comes, when it is given.
    explicit RowRecorder(const Calculator& calculator, LineSink* alsoTo = nullptr);

    // Runs the calculator on `in`; a fault or refused text ends up in the row,
    // and in error().
    const CalculationRow& run(const Inputs& in);
    // The error that stopped the last run, if one did.
    const std::optional<Error>& error() const { return error_; }
    // A row that stopped before calculating, for a design file error.
    const CalculationRow& failed(std::string message);

private:
    void clear();
    void addLine(std::string_view text) override;
    void addInput(std::string_view name, double value) override;
    void addTextInput(std::string_view name, std::string_view text) override;
    void addQuantity(const QuantityInfo& quantity, long double value) override;
    void addCase(const CaseInfo& kind, std::string_view value) override;
    void addWarning(std::string_view reason) override;

    CalculationRow row_;
    LineSink* alsoTo_;
    std::optional<Error> error_;
    std::size_t linesUsed_ = 0;
    std::size_t nextQuantity_ = 0;  // quantities come in their list's order
};

}  // namespace voltaro
