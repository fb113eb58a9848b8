#pragma once

#include <stdexcept>
#include <string>

namespace voltaro {

// A sweep that cannot start: a field it does not have, a range that is no
// range, more rows than a sweep may have. The message names the argument.
class SweepError : public std::runtime_error {
public:
    explicit SweepError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace voltaro
