#pragma once

#include <iosfwd>

#include "output/row_writer.h"

namespace voltaro {

// The lines each calculation appends to the log, one per line, as the log shows them.
class LinesWriter : public RowWriter {
public:
    explicit LinesWriter(std::ostream& out) : out_(out) {}
    void write(const CalculationRow& row) override;
    void heading(std::string_view line) override;

private:
    std::ostream& out_;
};

}  // namespace voltaro
