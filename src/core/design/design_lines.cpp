/*
 * Cuts a stream of byte chunks into lines with a small state machine that may stop and resume at
 * any byte. The current line, a pending CR and the end mark live in members between calls of take,
 * so chunk borders do not show in the result. Bytes are kept raw until texts decodes them.
 */
#include "core/design/design_lines.h"

#include "core/design/windows1252.h"
#include "core/errors.h"

namespace voltaro {
namespace {

constexpr char endOfFile = 26;

}  // namespace

bool DesignLines::take(std::string_view bytes)
{
    while (!complete()) {
        // A CR can end one chunk and its LF begin the next: "a\r" then "\nb" gives the lines a and
        // b, with no empty line between.
        if (afterCr_) {
            if (bytes.empty())
                return true;
            afterCr_ = false;
            if (bytes.front() == '\n')
                bytes.remove_prefix(1);
        }
        const auto end = bytes.find_first_of(std::string_view("\r\n\x1a"));
        const std::string_view piece = bytes.substr(0, end);
        // Checked before appending, so a kept line never grows past the limit, even for a moment.
        if (raw_[line_].size() + piece.size() > longestDesignLine)
            throw Error(ErrorKind::Io, longLineMessage(line_ + 1));
        raw_[line_].append(piece);
        if (end == std::string_view::npos)
            return true;
        const char mark = bytes[end];
        bytes.remove_prefix(end + 1);
        if (mark == endOfFile) {
            ended_ = true;
        } else {
            ++line_;
            afterCr_ = mark == '\r';
        }
    }
    return false;
}

DesignTexts DesignLines::texts() const
{
    DesignTexts texts;
    for (std::size_t i = 0; i < raw_.size(); ++i)
        texts[i] = windows1252ToUtf8(raw_[i]);
    return texts;
}

std::string longLineMessage(std::size_t number)
{
    return "Line " + std::to_string(number) + " of the design file is longer than " +
           std::to_string(longestDesignLine) + " characters";
}

}  // namespace voltaro
