#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// Design files hold one byte per character in Windows-1252. The five bytes that
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// control characters of the same number, so every byte survives a round trip.

// The UTF-8 text of Windows-1252 bytes.
std::string windows1252ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; nothing when the text holds a
// character that has no byte there, or is not valid UTF-8.
std::optional<std::string> utf8ToWindows1252(std::string_view text);

}  // namespace voltaro
