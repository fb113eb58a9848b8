#pragma once

#include <string>
#include <string_view>

namespace voltaro {

// A typed text as an error message quotes it: in single quotes, cut after 40
// characters with "..." so that a long text keeps the message box small.
std::string quotedText(std::string_view text);

}  // namespace voltaro
