#pragma once

#include <string>
#include <string_view>

namespace voltaro {

// `text` as one line of a terminal or a script: control characters written as
// \n, \t, \r or \xHH, bytes that are not UTF-8 as U+FFFD.
std::string terminalText(std::string_view text);

// The same, keeping the line breaks a log line is made of.
std::string terminalLines(std::string_view text);

}  // namespace voltaro
