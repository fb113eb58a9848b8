/*
 * Loads and saves the edit box texts by joining the parts that do the work. A load streams the
 * file's chunks through DesignLines, which splits and decodes them. A save encodes the texts into
 * one buffer and hands it to saveAtomically in a single call.
 */
#include "core/design/design_file.h"

#include "core/design/atomic_save.h"
#include "core/design/design_lines.h"
#include "core/design/file_handle.h"
#include "core/design/windows1252.h"
#include "core/quoted_text.h"

namespace voltaro {

DesignTexts readDesign(const std::filesystem::path& file)
{
    DesignLines lines;
    readChunks(file, [&](std::string_view bytes) { return lines.take(bytes); });
    return lines.texts();
}

std::filesystem::path writeDesign(const std::filesystem::path& file, const DesignTexts& texts)
{
    // The whole file is built in memory first, so a refusal of the last text still leaves the disk
    // untouched.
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
        // The limit counts encoded bytes, one per character: a euro sign counts 1 here, though it
        // takes 3 bytes in UTF-8.
        if (encoded->size() > longestDesignLine)
            throw Error(ErrorKind::Io, longLineMessage(i + 1), std::string(designFields[i]));
        bytes += *encoded;
        bytes += "\r\n";
    }
    return saveAtomically(file, bytes);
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
