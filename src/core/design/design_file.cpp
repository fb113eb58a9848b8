#include "core/design/design_file.h"

#include <poll.h>
#include <sys/stat.h>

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

// A named pipe that no program has opened for writing reads as ended at once.
// The system reports a hang-up only once a writer has come and gone, which
// tells that pipe from one whose writer sent nothing.
bool noWriterCame(int fd)
{
    pollfd pipe{fd, POLLIN, 0};
    return ::poll(&pipe, 1, 0) >= 0 && (pipe.revents & POLLHUP) == 0;
}

}  // namespace

DesignTexts readDesign(const std::filesystem::path& file)
{
    struct stat info {};
    const FileHandle in = openForReading(file, info);

    DesignLines lines;
    std::vector<char> chunk(chunkSize);
    bool readAny = false;
    for (;;) {
        const std::size_t got = readSome(in, chunk, file);
        if (got == 0 && !readAny && S_ISFIFO(info.st_mode) && noWriterCame(in.fd()))
            throw pipeWithoutWriter();
        if (got == 0 || !lines.take({chunk.data(), got}))
            return lines.texts();
        readAny = true;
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
        if (encoded->size() > longestDesignLine)
            throw Error(ErrorKind::Io, longLineMessage(i + 1), std::string(designFields[i]));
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
