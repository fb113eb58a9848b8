#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/calculation.h"
#include "core/calculator.h"
#include "core/sweep/decimal_range.h"
#include "core/sweep/listed_texts.h"

namespace voltaro {

// More rows than this are refused before the first is calculated.
inline constexpr std::uint64_t mostSweepRows = 10'000'000;

// The refusal of a sweep of `rows` rows, more than mostSweepRows; without a
// count, of "more than 10,000,000 rows".
std::string tooManyRowsMessage(std::optional<std::uint64_t> rows);

// An edit box or radio group that takes several texts in turn.
struct SweptField {
    std::string name;      // "Edit2" or "separation"
    std::string argument;  // as the user gave it, for messages: "Edit2=0.5:20:0.5"
    std::variant<DecimalRange, std::vector<std::string>, ListedTexts> values;

    std::uint64_t size() const;
    std::string text(std::uint64_t i) const;
};

// One calculator run on every combination of its swept fields' texts, the
// others keeping their texts; the first field varies slowest. Rows are made one
// at a time, so memory does not grow with their number.
class Sweep {
public:
    // Throws Error(SweepCannotStart) when a field is not the calculator's, is swept twice,
    // has no values, a radio group takes a text that is not an item index, or
    // the rows are more than mostSweepRows.
    Sweep(const Calculator& calculator, Inputs base, std::vector<SweptField> fields);

    std::uint64_t rows() const { return rows_; }
    const Calculator& calculator() const { return calculator_; }
    const std::vector<SweptField>& fields() const { return fields_; }

    // Calculates the rows in order, passing each to `onRow`, which returns false
    // to stop there. The row is valid only during the call.
    void run(const std::function<bool(const CalculationRow&)>& onRow) const;
    // Passes the inputs of each row in order to `onInputs` instead of
    // calculating, until it returns false.
    void eachInputs(const std::function<bool(const Inputs&)>& onInputs) const;

private:
    void set(Inputs& in, const SweptField& field, std::uint64_t i) const;

    const Calculator& calculator_;
    Inputs base_;
    std::vector<SweptField> fields_;
    std::uint64_t rows_;
};

}  // namespace voltaro
