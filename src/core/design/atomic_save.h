#pragma once

#include <filesystem>
#include <string_view>

namespace voltaro {

// Replaces the contents of `file` by `bytes` so that no failure can leave it
// half written: the bytes go to a new file in the same folder, reach the disk,
// and only then take the old file's name. An existing file keeps its owner and
// permissions where the system allows; a symbolic link keeps pointing at it.
// A file this user may not write is refused, as writing it in place would be.
// A device or a pipe is written to as it is.
// Throws the design file error of the step that failed (see ioError); the old
// file is then as it was and the new one is gone.
void saveAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace voltaro
