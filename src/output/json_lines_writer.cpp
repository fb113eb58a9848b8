/*
 * Writes each row as one JSON object on its own line, passing on the position last given to
 * solving().
 */
#include "output/json_lines_writer.h"

#include <ostream>

#include "output/calculation_json.h"

namespace voltaro {

void JsonLinesWriter::write(const CalculationRow& row)
{
    out_ << jsonLine(calculationJson(row, solved_)) << '\n';
}

}  // namespace voltaro
