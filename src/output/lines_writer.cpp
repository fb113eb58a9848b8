/*
 * Splits a calculation between two streams, its lines to one and its warnings to the other, both
 * escaped for a terminal.
 */
#include "output/lines_writer.h"

#include <ostream>

#include "output/terminal_text.h"

namespace voltaro {

void LinesWriter::write(const CalculationRow& row)
{
    for (const std::string& line : row.lines)
        out_ << terminalLines(line) << '\n';
    if (row.warnings.empty())
        return;
    // Flushed first, so that the lines come ahead of their warnings where both streams end in one
    // terminal.
    out_.flush();
    for (const std::string& warning : row.warnings)
        err_ << "voltaro-calc: warning: " << terminalText(warning) << '\n';
}

void LinesWriter::heading(std::string_view line)
{
    out_ << terminalLines(line) << '\n';
}

}  // namespace voltaro
