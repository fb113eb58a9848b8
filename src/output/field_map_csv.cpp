/*
 * Writes a square map of n by n points into one CSV string.
 */
#include "output/field_map_csv.h"

#include "output/csv_writer.h"

namespace voltaro {

std::string fieldMapCsv(const field::FieldMap& map)
{
    std::string csv = "r [cm],z [cm],potential [kV],field [kV/cm]\n";
    // Room for four numbers of 15 characters, each with its separator; longer ones only make the
    // string grow. The factors are widened first because n * n could overflow an int.
    csv.reserve(csv.size() + static_cast<std::size_t>(map.n) * static_cast<std::size_t>(map.n) * 64);
    for (int row = 0; row < map.n; ++row)
        for (int column = 0; column < map.n; ++column) {
            appendShortest(csv, map.r(column));
            csv += ',';
            appendShortest(csv, map.z(row));
            csv += ',';
            appendShortest(csv, map.potential(column, row));
            csv += ',';
            appendShortest(csv, map.field(column, row));
            csv += '\n';
        }
    return csv;
}

}  // namespace voltaro
