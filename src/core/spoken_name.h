#pragma once

#include <string>
#include <string_view>

namespace voltaro {

// A number's name as a reader says it: "Spark voltage" for "spark_voltage".
std::string spokenName(std::string_view name);
// A number's name within a sentence: "spark voltage" for "spark_voltage".
std::string spokenPhrase(std::string_view name);
// An edit box's label within a sentence, without the unit its value is said
// with: "sphere radius" for "Sphere radius (cm)", "ball radius R" for "Ball
// radius R (cm)"; a first word in capitals stays so.
std::string labelPhrase(std::string_view label);
// With its unit, as a chart's axis or key shows it: "Spark voltage (V)".
std::string spokenNameWithUnit(std::string_view name, std::string_view unit);

}  // namespace voltaro
