#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace voltaro {

// Opens `file` (flags as for open) without waiting for a program at the other
// end of a named pipe, which would wait for ever when there is none; reads and
// writes then wait as usual. Returns the descriptor, or -1 with errno set.
inline int openWithoutWaiting(const std::filesystem::path& file, int flags)
{
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// An open file descriptor, closed when the handle goes, so that no failure
// leaves a design file open.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    // Closes now, for the caller to see the error a close can report; returns
    // the close's result.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Opens `file` for reading without waiting for a pipe's writer, and fills
// `info` with what it is. Throws the I/O error of a file that cannot be opened
// or stated, or that is a folder.
FileHandle openForReading(const std::filesystem::path& file, struct stat& info);

// Reads what comes, up to the size of `buffer`, reading again when a signal
// interrupts; 0 at the end. Throws the I/O error of a read of `file` that fails.
std::size_t readSome(const FileHandle& in, std::span<char> buffer, const std::filesystem::path& file);

// Opens `file` for reading and hands its bytes to `take` as they come, until
// it ends or `take` returns false. A named pipe that no program writes to is
// refused at once; a folder, and a file that cannot be opened or read, throw
// their I/O error. The file is closed again whatever happens.
void readChunks(const std::filesystem::path& file, const std::function<bool(std::string_view)>& take);

// Writes all of `bytes`, writing again after a signal or a partial write.
// Throws the I/O error of a write that fails, naming `file`.
void writeAll(const FileHandle& out, std::string_view bytes, const std::filesystem::path& file);

}  // namespace voltaro
