#include "app/results_log.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace voltaro {

ResultsLog::ResultsLog(QPlainTextEdit& memo) : memo_(memo) {}

void ResultsLog::AddLine(std::string_view text)
{
    QTextDocument& document = *memo_.document();
    // Only the last block is looked at, so an append costs the same however
    // long the log has grown. It is empty when the text is empty or ends
    // with a line break.
    const bool atLineStart = document.lastBlock().length() == 1;

    QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // Undoing an earlier edit across text the undo stack never saw would
    // scramble the log, so the stack goes with the insertion.
    document.setUndoRedoEnabled(false);
    end.insertText(atLineStart ? line + u'\n' : u'\n' + line);
    document.setUndoRedoEnabled(true);

    memo_.setTextCursor(end);
    memo_.ensureCursorVisible();
}

}  // namespace voltaro
