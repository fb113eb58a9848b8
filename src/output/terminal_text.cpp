/*
 * Rewrites text for a terminal in one pass over its bytes: ASCII is copied or turned into an
 * escape, and from 0x80 on either a whole UTF-8 sequence is copied or one byte is replaced. The
 * two public functions differ only in whether a line feed is kept.
 */
#include "output/terminal_text.h"

#include <array>

namespace voltaro {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence `text` starts with; 0 if it is not one.
std::size_t utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check, so `text` must not be empty; escaped() calls with at least one byte
    // left.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The range for the second byte, which some leads narrow: E0 9F BF is refused, since 9F is
    // below A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        else if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut short at the end is not read beyond it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

std::string escaped(std::string_view text, bool keepLineBreaks)
{
    static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string to;
    to.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8Length(text.substr(i));
            if (length == 0) {
                to += replacementCharacter;
                // Past the bad byte only, so what follows is judged afresh: E2 41 gives U+FFFD and
                // then "A".
                ++i;
            } else {
                to += text.substr(i, length);
                i += length;
            }
            continue;
        }
        ++i;
        // The named escapes come before the general one, which would also match them; 0x1B, with
        // none of its own, becomes \x1B from its nibbles 1 and B.
        if (c == '\n' && keepLineBreaks)
            to += '\n';
        else if (c == '\n')
            to += "\\n";
        else if (c == '\t')
            to += "\\t";
        else if (c == '\r')
            to += "\\r";
        else if (c < 0x20 || c == 0x7F)
            to += {'\\', 'x', hex[c >> 4], hex[c & 0xF]};
        else
            to += static_cast<char>(c);
    }
    return to;
}

}  // namespace

std::string terminalText(std::string_view text)
{
    return escaped(text, false);
}

std::string terminalLines(std::string_view text)
{
    return escaped(text, true);
}

}  // namespace voltaro
