#pragma once

#include <string>

namespace voltaro {

// The shortest decimal text that the field rule reads back to `value`: "0.1",
// "15000". For a double that no text reads back to, the shortest text that a
// correctly rounded reading gives it from.
std::string shortestFieldText(double value);

}  // namespace voltaro
