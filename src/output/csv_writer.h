#pragma once

#include <iosfwd>
#include <string>

#include "output/row_writer.h"

namespace voltaro {

// RFC 4180 with LF line ends: a header of the input names, the quantity names
// with their units in brackets, the case names, "fault" and "warnings" (each
// warning of the calculation, "; " between two), then one record per
// calculation. Numbers are the shortest texts that read back to the same double;
// what a calculation did not reach stays empty.
class CsvWriter : public RowWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}
    void begin(const Calculator& calculator) override;
    void write(const CalculationRow& row) override;

private:
    std::ostream& out_;
    std::string record_;  // reused, so that a row costs no allocation
    std::string warnings_;
};

// The shortest text that reads back as `value` rounded to a double; beyond the
// double range, the shortest that reads back as `value` itself.
void appendShortest(std::string& to, long double value);

}  // namespace voltaro
