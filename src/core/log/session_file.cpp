/*
 * Gathers a session's lines in memory, moves them to a file on request, and reads the end of such
 * a file back. addLine only extends pending_; write() opens the file if none is held yet, then
 * drains pending_, which keeps whatever did not reach the disk. The steps below write() report
 * failure by throwing, and write() turns the first such error into its return value.
 */
#include "core/log/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/design/io_error.h"
#include "core/log/session_folder.h"

namespace voltaro {
namespace {

// Sessions started in one second: more than this many is not a clock but a fault.
constexpr int namesTried = 100;

}  // namespace

SessionFile::SessionFile(std::filesystem::path folder, const std::tm& start, SessionFileKind kind)
    : folder_(std::move(folder)), start_(start), kind_(kind), name_(sessionFileName(start, 1, kind.extension))
{
}

void SessionFile::addLine(std::string_view text)
{
    for (;;) {
        const auto end = text.find("\r\n");
        pending_.append(text.substr(0, end));
        pending_ += '\n';
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 2);
    }
}

std::optional<Error> SessionFile::write()
{
    if (pending_.empty())
        return std::nullopt;
    try {
        // A failed open leaves file_ empty, so the next write tries to make the file again.
        if (!file_)
            open();
        writePending();
        return std::nullopt;
    } catch (const Error& error) {
        // exchange sets failed_ and gives its former value, so only the first failure gets past
        // this line. Nothing clears the flag, not even a later write that succeeds.
        if (std::exchange(failed_, true))
            return std::nullopt;
        return Error(ErrorKind::Io,
                     std::string(kind_.description) + " cannot be kept in " + path().string() + ": " + error.message());
    }
}

void SessionFile::open()
{
    makeSessionLogFolder(folder_);
    for (int number = 1; number <= namesTried; ++number) {
        name_ = sessionFileName(start_, number, kind_.extension);
        // O_EXCL makes a taken name fail with EEXIST instead of sharing another session's file,
        // and the loop then tries the next number. Any other error would meet the next name too,
        // so it ends the loop.
        const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file_.emplace(fd);
            removeOldSessionFiles(folder_, path(), sessionFilesKept);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    // Kept before the calls below, which may change errno.
    const int failure = errno;
    name_ = sessionFileName(start_, 1, kind_.extension);
    throw ioError(failure, path());
}

void SessionFile::writePending()
{
    std::size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t count = ::write(file_->fd(), pending_.data() + written, pending_.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int failure = errno;
            // Drops only the bytes already in the file, so the next write goes on from the very
            // byte where this one stopped and repeats nothing.
            pending_.erase(0, written);
            throw ioError(failure, path());
        }
        written += static_cast<std::size_t>(count);
    }
    pending_.clear();
}

SessionFileEnd readSessionFileEnd(const std::filesystem::path& file, std::size_t mostBytes)
{
    // Only a file: a pipe chosen by name could hold the program up.
    struct stat info {};
    const FileHandle in = openForReading(file, info);
    if (!S_ISREG(info.st_mode))
        throw Error(ErrorKind::Io, "Not a log file");

    // From the byte before the part read, to see whether a line starts there.
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const bool cut = size > mostBytes;
    // For 1000 bytes and a limit of 100, reading starts at 899. If that byte is an LF, the cut
    // below removes it alone and all of the last 100 bytes stay, with leftOut at 900.
    const std::uint64_t start = cut ? size - mostBytes - 1 : 0;
    if (start > 0 && ::lseek(in.fd(), static_cast<off_t>(start), SEEK_SET) < 0)
        throw ioError(errno, file);
    SessionFileEnd end;
    std::string& text = end.text;
    std::vector<char> chunk(64 * 1024);
    // A file that grows meanwhile is read no further than its size then.
    while (text.size() < size - start) {
        const std::size_t wanted = std::min<std::uint64_t>(chunk.size(), size - start - text.size());
        const std::size_t got = readSome(in, {chunk.data(), wanted}, file);
        if (got == 0)
            break;
        text.append(chunk.data(), got);
    }
    if (cut) {
        const auto lineEnd = text.find('\n');
        // Without an LF in the part read, no line is known to start there, so all of it is left
        // out.
        const std::size_t leftOut = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        text.erase(0, leftOut);
        end.leftOut = start + leftOut;
    }
    return end;
}

std::string readSessionFile(const std::filesystem::path& file, std::size_t mostBytes)
{
    const SessionFileEnd end = readSessionFileEnd(file, mostBytes);
    std::string shown;
    if (end.leftOut > 0)
        shown =
            "[Only the end of this log is shown: its first " + std::to_string(end.leftOut) + " bytes are left out.]\n";
    shown += end.text;
    if (!shown.empty() && shown.back() != '\n')
        shown += "\n[The line above was cut short: the log could not be written whole.]\n";
    return shown;
}

}  // namespace voltaro
