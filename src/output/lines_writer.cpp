#include "output/lines_writer.h"

#include <ostream>

#include "output/terminal_text.h"

namespace voltaro {

void LinesWriter::write(const CalculationRow& row)
{
    for (const std::string& line : row.lines)
        out_ << terminalLines(line) << '\n';
}

void LinesWriter::heading(std::string_view line)
{
    out_ << terminalLines(line) << '\n';
}

}  // namespace voltaro
