#pragma once

#include <stdexcept>
#include <string>

namespace voltaro {

// A solve that cannot start: a quantity or field the calculator does not have,
// a radio group to vary, a range that is no range. The message says which.
class SolveError : public std::runtime_error {
public:
    explicit SolveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace voltaro
