#include "core/design/file_handle.h"

#include <cerrno>

#include "core/design/io_error.h"

namespace voltaro {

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

}  // namespace voltaro
