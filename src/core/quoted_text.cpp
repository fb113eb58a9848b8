#include "core/quoted_text.h"

namespace voltaro {

std::string quotedText(std::string_view text)
{
    constexpr std::size_t shownCharacters = 40;
    constexpr std::size_t longestCharacter = 4;  // bytes; further continuation bytes count as characters
    std::size_t characters = 0;
    std::size_t end = 0;
    for (std::size_t bytesInCharacter = longestCharacter; end < text.size(); ++end, ++bytesInCharacter) {
        const bool continuation = (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
        if (continuation && bytesInCharacter < longestCharacter)
            continue;
        if (characters++ == shownCharacters)
            break;
        bytesInCharacter = 0;
    }
    std::string shown(text.substr(0, end));
    if (end < text.size())
        shown += "...";
    return "'" + shown + "'";
}

}  // namespace voltaro
