#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace voltaro {

// Replaces the contents of `file` by `bytes` so that no failure can leave it
// half written: the bytes go to a new file in the same folder, reach the disk,
// and only then take the old file's name. An existing file keeps its owner and
// permissions where the system allows; a symbolic link keeps pointing at it;
// another hard link to it keeps the old contents.
// Refused, as "File access denied": a file this user may not write, as writing
// it in place would be; a symbolic link that the system would not follow, one
// in a sticky folder that anyone may write to, of neither this user nor the
// folder's owner; a file in a folder this user may not write, since the
// new file cannot be made there; a file of another user that only root could
// give the new file to.
// A device or a pipe is written to as it is; a named pipe that no program
// reads is refused at once.
// Throws the design file error of the step that failed (see ioError); the old
// file is then as it was, and the new one is gone, or, if the process is
// killed, is a temporary file that the next save of the same file removes.
// Returns the file written: the target of a symbolic link.
std::filesystem::path saveAtomically(const std::filesystem::path& file, std::string_view bytes);

// How the name of every temporary file of a save of `target` starts: the
// folder's other files are never taken for one.
std::string temporaryNamePrefix(const std::filesystem::path& target);

}  // namespace voltaro
