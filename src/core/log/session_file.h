#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/design/file_handle.h"
#include "core/errors.h"
#include "core/line_sink.h"
#include "core/log/session_folder.h"

namespace voltaro {

// What a session file keeps: its extension, and the words that name it when
// it cannot be written.
struct SessionFileKind {
    std::string_view extension;
    std::string_view description;
};
inline constexpr SessionFileKind logFile{logExtension, "The results log"};
inline constexpr SessionFileKind historyFile{historyExtension, "The history of calculations"};

// The lines a session appends to its results log, kept in a file of their own
// so that they outlive the program: UTF-8, each line ended by LF. An append
// only gathers the line in memory; write() takes the gathered lines to the
// file, so that an append never waits for the disk.
class SessionFile : public LineSink {
public:
    // The file of a session started at `start` (local time), in `folder`. Nothing
    // is made before the first write: a session that appends nothing leaves no
    // file, and takes no place among the files kept (those of its kind).
    SessionFile(std::filesystem::path folder, const std::tm& start, SessionFileKind kind = logFile);

    void addLine(std::string_view text) override;

    // Writes the gathered lines, if any. The first write makes the folder and the file
    // and then removes the oldest session files beyond sessionFilesKept. What
    // could not be written stays gathered for the next write. Returns the error
    // of the first write of the session that fails, and nothing for the later
    // ones, so that a full disk is reported once, however often it is met.
    std::optional<Error> write();

    // The session's file; it exists once a write has made it.
    std::filesystem::path path() const { return folder_ / name_; }

private:
    void open();
    void writePending();

    std::filesystem::path folder_;
    std::tm start_;
    SessionFileKind kind_;
    std::string name_;
    std::optional<FileHandle> file_;
    std::string pending_;
    bool failed_ = false;
};

// The most of a session file that is read: about a hundred thousand lines.
inline constexpr std::size_t mostSessionBytesShown = 8 * 1024 * 1024;

// The whole lines of the last `mostBytes` bytes of a session file, and how
// many bytes before them are left out. Throws the design file error of the
// step that failed; a folder, a device or a pipe is refused.
struct SessionFileEnd {
    std::string text;
    std::uint64_t leftOut = 0;
};
SessionFileEnd readSessionFileEnd(const std::filesystem::path& file, std::size_t mostBytes);

// The text of a session file, to be shown as it stands. Of a file larger than
// `mostBytes`, only the lines in its last `mostBytes` bytes, after a line
// saying so. A last line without its line end, which a full disk can leave, is
// followed by a line saying it was cut short. Throws the design file error of
// the step that failed; a folder, a device or a pipe is refused.
std::string readSessionFile(const std::filesystem::path& file, std::size_t mostBytes = mostSessionBytesShown);

}  // namespace voltaro
