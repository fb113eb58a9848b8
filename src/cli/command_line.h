#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace voltaro {

// voltaro-calc CALC [NAME=TEXT]...: runs one calculator with the default texts
// of its window, changed by the NAME=TEXT arguments, and prints the lines it
// appends to the log. With --load FILE the Van de Graaff edit boxes come from a
// design file first; --save FILE writes them to one instead of calculating.
// With --template FILE.svg it writes the calculation's cutting template instead.
// Returns the exit status: 0 done, 1 a fault, refused text or file error (its
// message on `err`), 2 a usage error.
int runCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace voltaro
