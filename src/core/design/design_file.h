#pragma once

#include <filesystem>
#include <string>

#include "core/design/design_texts.h"
#include "core/errors.h"

namespace voltaro {

// A Van de Graaff design file (.vdg): the six texts of designFields, one line
// each, in Windows-1252. File errors throw Error(ErrorKind::Io) with the
// message the message box shows ("File not found", "Disk full", ...).

// Reads the texts of a design file. Reading is lenient (see DesignLines):
// missing lines are empty, lines after the sixth are ignored; it stops after
// the sixth line, and refuses a line longer than longestDesignLine as soon as
// it passes it, so a file without end costs no more than six lines. A named
// pipe that no program writes to is refused at once. The file is closed again
// whatever happens.
DesignTexts readDesign(const std::filesystem::path& file);

// Writes the texts, each ended by CR LF, replacing the file whole or not at all
// (see saveAtomically). A text that Windows-1252 cannot hold, or one longer
// than longestDesignLine (with the message a load would give), is refused
// before anything is written, with an Error(Io) naming its edit box. Returns
// the file written: the target of a symbolic link.
std::filesystem::path writeDesign(const std::filesystem::path& file, const DesignTexts& texts);

// The full path of a chosen file name.
std::string fullPath(const std::filesystem::path& file);

// The line a save appends to the log: "Design saved in file " and the full path.
std::string designSavedLine(const std::filesystem::path& file);

}  // namespace voltaro
