#pragma once

#include <string_view>

#include "core/line_sink.h"

class QPlainTextEdit;

namespace voltaro {

// The results log: every calculator's lines, appended at the end of the main
// window's text box, which the user may also edit freely.
class ResultsLog : public LineSink {
public:
    explicit ResultsLog(QPlainTextEdit& memo);

    // Starts a new line unless the text already ends with a line break, moves
    // the insertion point to the end and scrolls there. A selection is
    // cancelled, its text left alone; the insertion cannot be undone.
    void AddLine(std::string_view text) override;

    // True when the text is empty or ends with a line break. Only the last
    // block is looked at, so it costs the same however long the log has grown.
    bool endsWithLineBreak() const;

private:
    QPlainTextEdit& memo_;
};

}  // namespace voltaro
