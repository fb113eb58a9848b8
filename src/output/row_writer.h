#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>

#include "core/calculation.h"
#include "core/calculator.h"

namespace voltaro {

// Writes calculations one after another in one output format.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    // Before the first row, such as a header.
    virtual void begin(const Calculator& /*calculator*/) {}
    virtual void write(const CalculationRow& row) = 0;
    // A line that says what the next row is, for a reader of lines only: the
    // solved field's text before the calculation on it.
    virtual void heading(std::string_view /*line*/) {}
    // The rows to come are solves for the field at `position` in the
    // calculator's fields: a format that leaves out an input not read names it
    // all the same.
    virtual void solving(std::size_t /*position*/) {}
};

// The formats --format takes, the first being the default.
std::span<const std::string_view> outputFormats();
// A writer of `format` (one of outputFormats()) to `out`, and to `err` what the
// format has no place for; nullptr for any other name.
std::unique_ptr<RowWriter> makeRowWriter(std::string_view format, std::ostream& out, std::ostream& err);

}  // namespace voltaro
