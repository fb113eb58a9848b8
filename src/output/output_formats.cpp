/*
 * Keeps the format names beside the choice of their writers: a name added to the array needs its
 * branch in makeRowWriter(), or it gets nullptr.
 */
#include <array>

#include "output/csv_writer.h"
#include "output/json_lines_writer.h"
#include "output/lines_writer.h"
#include "output/row_writer.h"

namespace voltaro {

std::span<const std::string_view> outputFormats()
{
    // Static, because the span returned only points at the array.
    static constexpr std::array<std::string_view, 3> names{"lines", "csv", "json"};
    return names;
}

std::unique_ptr<RowWriter> makeRowWriter(std::string_view format, std::ostream& out, std::ostream& err)
{
    if (format == "lines")
        return std::make_unique<LinesWriter>(out, err);
    if (format == "csv")
        return std::make_unique<CsvWriter>(out);
    if (format == "json")
        return std::make_unique<JsonLinesWriter>(out);
    return nullptr;
}

}  // namespace voltaro
