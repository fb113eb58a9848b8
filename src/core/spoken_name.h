#pragma once

#include <string>
#include <string_view>

namespace voltaro {

// A number's name as a reader says it: "Spark voltage" for "spark_voltage".
std::string spokenName(std::string_view name);
// With its unit, as a chart's axis or key shows it: "Spark voltage (V)".
std::string spokenNameWithUnit(std::string_view name, std::string_view unit);

}  // namespace voltaro
