#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "core/sweep/listed_texts.h"

namespace voltaro {

// The texts of NAME=@FILE, one a line of `file`, read as they arrive (see
// ListedTexts). Throws Error(SweepCannotStart) naming `argument` for what the list holds,
// and Error(Io) for a file that cannot be read; a named pipe that no program
// writes to is refused at once.
ListedTexts readTextList(const std::filesystem::path& file, const std::string& argument);

// The same from a stream: NAME=@-.
ListedTexts readTextList(std::istream& in, const std::string& argument);

}  // namespace voltaro
