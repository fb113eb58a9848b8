/*
 * Feeds the bytes of a file or a stream to a ListedTexts chunk by chunk, then calls finish()
 * before returning it.
 */
#include "cli/text_list.h"

#include <istream>
#include <vector>

#include "core/design/file_handle.h"

namespace voltaro {

ListedTexts readTextList(const std::filesystem::path& file, const std::string& argument)
{
    ListedTexts texts(argument);
    readChunks(file, [&](std::string_view bytes) {
        texts.take(bytes);
        return true;
    });
    texts.finish();
    return texts;
}

ListedTexts readTextList(std::istream& in, const std::string& argument)
{
    ListedTexts texts(argument);
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read can come up short or empty, so gcount() gives the number of valid bytes.
        texts.take({chunk.data(), static_cast<std::size_t>(in.gcount())});
    }
    texts.finish();
    return texts;
}

}  // namespace voltaro
