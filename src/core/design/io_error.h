#pragma once

#include <filesystem>

#include "core/errors.h"

namespace voltaro {

// The design file error for the system error `errnum` met while working on
// `file`: "File not found", "Invalid filename", "File access denied", "Too many
// open files", "Disk full", "Too many levels of symbolic links", or "I/O error
// N" with the system's number.
Error ioError(int errnum, const std::filesystem::path& file);

// A named pipe that no program has open at the other end: "No program is
// writing to the pipe" on load, "No program is reading from the pipe" on save.
Error pipeWithoutWriter();
Error pipeWithoutReader();

}  // namespace voltaro
