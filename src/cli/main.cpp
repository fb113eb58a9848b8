/*
 * Connects the standard streams to the command line and returns its exit status.
 */
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/interruption.h"
#include "cli/line_output.h"

int main(int argc, char** argv)
{
    // Standard input and errors through the streams' own buffers, not stdio's.
    std::ios::sync_with_stdio(false);
    // Comes before the worker thread starts, so that Ctrl-C is already noted when the work begins.
    voltaro::stopOnInterrupt();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    voltaro::LineOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    return voltaro::runUntilInterrupted([&] { return voltaro::runCommandLine(args, out, std::cerr, std::cin); }, out);
}
