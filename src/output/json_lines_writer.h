#pragma once

#include <iosfwd>
#include <optional>

#include "output/row_writer.h"

namespace voltaro {

// JSON Lines: one object per calculation, {"calculator", "inputs", "quantities"
// (each {"value", "unit"}), "cases", "lines", "fault" (null when none),
// "warnings" (a list of texts, empty when none)}, holding
// only what the calculation reached. Numbers are doubles; a text that is not
// valid UTF-8 has its bad bytes replaced by U+FFFD.
class JsonLinesWriter : public RowWriter {
public:
    explicit JsonLinesWriter(std::ostream& out) : out_(out) {}
    void write(const CalculationRow& row) override;
    void solving(std::size_t position) override { solved_ = position; }

private:
    std::ostream& out_;
    std::optional<std::size_t> solved_;
};

}  // namespace voltaro
