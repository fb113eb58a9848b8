#include "cli/line_output.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/interruption.h"

namespace voltaro {
namespace {

// A pipe takes a write of up to PIPE_BUF bytes whole or not at all, so that an
// interrupted write leaves nothing half written; a file takes larger ones.
std::size_t pieceSize(int fd)
{
    struct stat info {};
    const bool pipe = ::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
    return pipe ? PIPE_BUF : 64 * 1024;
}

bool writableNow(int fd)
{
    pollfd out{fd, POLLOUT, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) != 0;
}

}  // namespace

LineOutput::LineOutput(int fd) : fd_(fd), buffer_(pieceSize(fd))
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

LineOutput::int_type LineOutput::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const std::size_t waiting = static_cast<std::size_t>(pptr() - pbase());
    const void* lastLineEnd = ::memrchr(pbase(), '\n', waiting);
    // A line longer than a piece goes out in pieces.
    const std::size_t whole =
        lastLineEnd ? static_cast<std::size_t>(static_cast<const char*>(lastLineEnd) - pbase()) + 1 : waiting;
    if (!writeOut(whole))
        return traits_type::eof();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int LineOutput::sync()
{
    return writeOut(static_cast<std::size_t>(pptr() - pbase())) ? 0 : -1;
}

bool LineOutput::writeOut(std::size_t count)
{
    std::size_t written = 0;
    while (written < count) {
        // After Ctrl-C nothing may wait for a reader.
        if (interrupted() && !writableNow(fd_)) {
            errno = EINTR;
            return false;
        }
        const ssize_t got = ::write(fd_, pbase() + written, count - written);
        if (got < 0 && errno == EINTR && !interrupted())
            continue;
        if (got < 0)
            return false;
        written += static_cast<std::size_t>(got);
    }
    const std::size_t rest = static_cast<std::size_t>(pptr() - pbase()) - count;
    std::memmove(buffer_.data(), pbase() + count, rest);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(rest));
    return true;
}

}  // namespace voltaro
