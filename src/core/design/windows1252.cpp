/*
 * Converts between UTF-8 and one-byte Windows-1252 a character at a time, with the code point as
 * the middle step. Decoding has an answer for every byte and cannot fail. Encoding gives up the
 * whole text at the first character it cannot read or place, so a caller never gets a partial
 * result. Both directions use the same table, which keeps them inverse to each other.
 */
#include "core/design/windows1252.h"

#include <array>

namespace voltaro {
namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> upperControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? upperControlRange[byte - 0x80] : byte;
}

std::optional<unsigned char> byteOf(char32_t c)
{
    // The range 0x80 to 0x9F is left to the table search: U+0081 is found there and keeps its
    // number, while U+0080 is not and has no byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < upperControlRange.size(); ++i)
        if (upperControlRange[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

void appendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example 0xE9 becomes 0xC3 0xA9: the top bits give 3, the low six 0x29.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough, since the largest code point in the table is 0x2122. 0x20AC
        // becomes 0xE2 0x82 0xAC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Takes one character off the front of `text`; nothing when the bytes there
// are not UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> takeUtf8(std::string_view& text)
{
    // The text must not be empty; the caller's loop sees to that.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    struct Form {
        unsigned char firstLead, lastLead;
        std::size_t length;
        char32_t least;  // smaller code points in this length are overlong
    };
    // Lead bytes 0x80 to 0xC1 and those from 0xF5 up fit no form and are refused.
    constexpr std::array<Form, 3> forms{Form{0xC2, 0xDF, 2, 0x80}, Form{0xE0, 0xEF, 3, 0x800},
                                        Form{0xF0, 0xF4, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : forms)
        if (lead >= f.firstLead && lead <= f.lastLead)
            form = &f;
    if (!form)
        return std::nullopt;
    const std::size_t length = form->length;
    // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = lead & (0x7F >> length);
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < form->least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    text.remove_prefix(length);
    return c;
}

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(characterOf(static_cast<unsigned char>(byte)), text);
    return text;
}

std::optional<std::string> utf8ToWindows1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const std::optional<char32_t> c = takeUtf8(text);
        if (!c)
            return std::nullopt;
        const std::optional<unsigned char> byte = byteOf(*c);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace voltaro
