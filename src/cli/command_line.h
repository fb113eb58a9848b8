#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace voltaro {

// voltaro-calc CALC [--format FORMAT] [NAME=TEXT | NAME=FROM:TO:STEP | NAME=@FILE]...:
// runs one calculator with the default texts of its window, changed by the
// NAME=TEXT arguments, once for each combination of the swept fields, and
// writes each calculation in FORMAT (the lines it appends to the log by
// default). With --load FILE the Van de Graaff edit boxes come from a design
// file first; --save FILE writes them to one instead of calculating. NAME=@-
// reads its texts from `in`. With --template FILE.svg it writes the
// calculation's cutting template instead.
// Returns the exit status: 0 done, 1 a fault, refused text or file error in any
// calculation (its message on `err`), 2 a usage error, 130 stopped by Ctrl-C.
int runCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, std::istream& in);

}  // namespace voltaro
