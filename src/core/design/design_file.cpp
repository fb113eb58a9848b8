#include "core/design/design_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/design/atomic_save.h"
#include "core/design/design_lines.h"
#include "core/design/file_handle.h"
#include "core/design/io_error.h"
#include "core/design/windows1252.h"
#include "core/quoted_text.h"

namespace voltaro {
namespace {

constexpr std::size_t chunkSize = 64 * 1024;

}  // namespace

DesignTexts readDesign(const std::filesystem::path& file)
{
    const FileHandle in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen())
        throw ioError(errno, file);
    struct stat info {};
    if (::fstat(in.fd(), &info) != 0)
        throw ioError(errno, file);
    if (S_ISDIR(info.st_mode))
        throw ioError(EISDIR, file);

    DesignLines lines;
    std::vector<char> chunk(chunkSize);
    for (;;) {
        const ssize_t got = ::read(in.fd(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ioError(errno, file);
        if (got == 0 || !lines.take({chunk.data(), static_cast<std::size_t>(got)}))
            return lines.texts();
    }
}

void writeDesign(const std::filesystem::path& file, const DesignTexts& texts)
{
    std::string bytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::string> encoded = utf8ToWindows1252(texts[i]);
        if (!encoded) {
            const std::string field(designFields[i]);
            throw Error(ErrorKind::Io,
                        "The text of " + field + " cannot be saved: " + quotedText(texts[i]) +
                            " has a character outside Windows-1252",
                        field);
        }
        bytes += *encoded;
        bytes += "\r\n";
    }
    saveAtomically(file, bytes);
}

std::string fullPath(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? file.string() : absolute.lexically_normal().string();
}

std::string designSavedLine(const std::filesystem::path& file)
{
    return "Design saved in file " + fullPath(file);
}

}  // namespace voltaro
