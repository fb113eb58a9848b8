#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/line_sink.h"

class QPagedPaintDevice;
class QPlainTextEdit;

namespace voltaro {

// The results log: every calculator's lines, appended at the end of the main
// window's text box, which the user may also edit freely. What the box holds
// when the log is made is its introduction.
class ResultsLog : public LineSink {
public:
    explicit ResultsLog(QPlainTextEdit& memo);

    // Hands each appended text and each calculation to `copy` as well (the
    // session's files), or, when null, to nothing more.
    void copyTo(LineSink* copy) { copy_ = copy; }

    // Starts a new line unless the text already ends with a line break, moves
    // the insertion point to the end and scrolls there. A selection is
    // cancelled, its text left alone; the insertion cannot be undone.
    void addLine(std::string_view text) override;
    void addCalculation(const Inputs& typed, const CalculationRow& row) override;

    // True when the text is empty or ends with a line break. Only the last
    // block is looked at, so it costs the same however long the log has grown.
    bool endsWithLineBreak() const;

    // The text as it stands, UTF-8 with LF line ends.
    std::string text() const;

    // Leaves the introduction alone in the box, as it was at the start. This
    // cannot be undone.
    void clear();

    // Prints the text wrapped at the width of the page, with page numbers.
    void print(QPagedPaintDevice& device) const;

private:
    QPlainTextEdit& memo_;
    QString introduction_;
    LineSink* copy_ = nullptr;
};

}  // namespace voltaro
