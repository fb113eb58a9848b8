/*
 * Writes only the row's lines; a row without any prints nothing.
 */
#include "cli/lines_writer.h"

#include <ostream>

namespace voltaro {

void LinesWriter::write(const CalculationRow& row)
{
    for (const std::string& line : row.lines)
        out_ << line << '\n';
}

}  // namespace voltaro
