/*
 * Shortens text for error messages by counting UTF-8 characters, not bytes.
 */
#include "core/quoted_text.h"

namespace voltaro {

std::string quotedText(std::string_view text)
{
    constexpr std::size_t shownCharacters = 40;
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Stops only at the 41st starting byte, so the 40th character keeps its continuation bytes
        // and a text of exactly 40 gets no dots.
        if (startsCharacter && characters++ == shownCharacters)
            break;
    }
    std::string shown(text.substr(0, end));
    if (end < text.size())
        shown += "...";
    return "'" + shown + "'";
}

}  // namespace voltaro
