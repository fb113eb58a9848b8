#include "core/design/file_handle.h"

#include <poll.h>

#include <cerrno>
#include <vector>

#include "core/design/io_error.h"

namespace voltaro {
namespace {

// A named pipe that no program has opened for writing reads as ended at once.
// The system reports a hang-up only once a writer has come and gone, which
// tells that pipe from one whose writer sent nothing.
bool noWriterCame(int fd)
{
    pollfd pipe{fd, POLLIN, 0};
    return ::poll(&pipe, 1, 0) >= 0 && (pipe.revents & POLLHUP) == 0;
}

}  // namespace

FileHandle openForReading(const std::filesystem::path& file, struct stat& info)
{
    FileHandle in(openWithoutWaiting(file, O_RDONLY));
    if (!in.isOpen())
        throw ioError(errno, file);
    if (::fstat(in.fd(), &info) != 0)
        throw ioError(errno, file);
    if (S_ISDIR(info.st_mode))
        throw ioError(EISDIR, file);
    return in;
}

std::size_t readSome(const FileHandle& in, std::span<char> buffer, const std::filesystem::path& file)
{
    for (;;) {
        const ssize_t got = ::read(in.fd(), buffer.data(), buffer.size());
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ioError(errno, file);
    }
}

void readChunks(const std::filesystem::path& file, const std::function<bool(std::string_view)>& take)
{
    struct stat info {};
    const FileHandle in = openForReading(file, info);
    std::vector<char> chunk(64 * 1024);
    bool readAny = false;
    for (;;) {
        const std::size_t got = readSome(in, chunk, file);
        if (got == 0 && !readAny && S_ISFIFO(info.st_mode) && noWriterCame(in.fd()))
            throw pipeWithoutWriter();
        if (got == 0 || !take({chunk.data(), got}))
            return;
        readAny = true;
    }
}

void writeAll(const FileHandle& out, std::string_view bytes, const std::filesystem::path& file)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(out.fd(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw ioError(errno, file);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace voltaro
