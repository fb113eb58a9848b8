/*
 * Cuts text at each CR LF and appends the pieces to a list; a text that ends in CR LF gives an
 * empty last line.
 */
#include "core/line_sink.h"

namespace voltaro {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (;;) {
        const auto end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 2);
    }
}

void LineList::addLine(std::string_view text)
{
    for (auto& line : splitLines(text))
        lines_.push_back(std::move(line));
}

}  // namespace voltaro
