#pragma once

#include <string>
#include <string_view>

#include "core/calculator.h"

namespace voltaro {

// What standard error says of a calculation that stopped with `fault`: the
// message box's text ("Floating point division by zero."), but a text that is
// not a number names its box as --help does, for the user to mend:
// "voltaro-calc: separation: '5cm' is not a valid number". `refusedField` is
// that box's name, empty for every other fault; `row` goes before the
// message, as a sweep names its rows ("ball_radius=2: ").
std::string faultText(const Calculator& calc, std::string_view fault, std::string_view refusedField,
                      std::string_view row = {});

// What standard error says of an error met on `file`: "voltaro-calc:
// /plans/a.vdg: File not found."
std::string fileErrorText(std::string_view file, std::string_view message);

}  // namespace voltaro
