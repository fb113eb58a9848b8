/*
 * Runs the command line inside the test process on string streams, so a test can compare its
 * status and both outputs as plain values.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace voltaro::testing_support {

// What one run of voltaro-calc left behind.
struct Result {
    int status;
    std::string out;
    std::string err;
};

inline Result calc(std::vector<std::string_view> args, const std::string& standardInput = {})
{
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(standardInput);
    const int status = runCommandLine(args, out, err, in);
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the LF and still yields a last line without one: "a\n\nb" gives "a", "" and
    // "b", and an empty text gives no lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace voltaro::testing_support
