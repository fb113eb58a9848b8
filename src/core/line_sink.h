#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// Where a calculator appends its lines: the results log of the main window, or
// standard output of the command-line companion. Texts are UTF-8.
class LineSink {
public:
    virtual ~LineSink() = default;
    // Appends `text` as a new last line. An empty text gives an empty line; a
    // CR LF inside the text starts a further line.
    virtual void AddLine(std::string_view text) = 0;
};

// The lines that one AddLine of `text` shows in the log.
std::vector<std::string> splitLines(std::string_view text);

// Keeps the lines in memory, each CR LF inside a text starting a further line.
class LineList : public LineSink {
public:
    void AddLine(std::string_view text) override;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace voltaro
