#pragma once

#include <iosfwd>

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

private:
    std::ostream& out_;
};

}  // namespace voltaro
