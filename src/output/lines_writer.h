#pragma once

#include <iosfwd>

#include "output/row_writer.h"

namespace voltaro {

// The lines each calculation appends to the log, one per line, as the log
// shows them; its warnings, which the log does not show, go to `err`, each
// after "voltaro-calc: warning: ".
class LinesWriter : public RowWriter {
public:
    LinesWriter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void write(const CalculationRow& row) override;
    void heading(std::string_view line) override;

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace voltaro
