#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace voltaro {

// One text per line of `in`, without its line end (LF or CR LF); a last line
// without a line end counts too.
std::vector<std::string> readTextList(std::istream& in);

}  // namespace voltaro
