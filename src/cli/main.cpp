#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/interruption.h"

int main(int argc, char** argv)
{
    // Rows go out through the stream's own buffer, not one stdio call each.
    std::ios::sync_with_stdio(false);
    voltaro::stopOnInterrupt();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return voltaro::runCommandLine(args, std::cout, std::cerr, std::cin);
}
