#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// A number a calculator reports besides its lines, named for programs that
// read it: "terminal_capacitance" in "pF".
struct QuantityInfo {
    std::string_view name;  // lower case, stable
    std::string_view unit;  // as the log writes it; empty when none
};

// A result that takes one of several shapes, such as the flat shape of a Leyden
// jar's plate, and the names of those shapes.
struct CaseInfo {
    std::string_view name;                 // "external_plate_shape"
    std::vector<std::string_view> values;  // "annular_sector", "rectangle"
};

// A number's name as a column of a table or a file writes it: "spark_voltage [V]",
// or the name alone when it has no unit.
inline std::string nameWithUnit(std::string_view name, std::string_view unit)
{
    return unit.empty() ? std::string(name) : std::string(name) + " [" + std::string(unit) + "]";
}

}  // namespace voltaro
