#pragma once

#include <string>
#include <vector>

namespace voltaro::testing_support {

// The lines the Van de Graaff calculator appends with its window's default texts.
inline const std::vector<std::string> vanDeGraaffWorkedExample{
    "",
    "Van de Graaff generator calculations",
    "Maximum voltage: 202.5 kV",
    "Terminal voltage: 202.5 kV",
    "Belt length:  96.9 cm",
    "Charging current:   3.09 µA",
    "Terminal capacitance:   7.51 pF",
    "Stored energy: 0.1539 J",
    "Terminal charge: 1.5201 µC",
    "Electrical power: 0.6254 W",
    "Pulley rotation speed 1948.82 rpm",
    "Charging time   0.49 s",
    "Maximum load  65566.9 MOhms",
};

}  // namespace voltaro::testing_support
