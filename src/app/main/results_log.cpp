#include "app/main/results_log.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace voltaro {

ResultsLog::ResultsLog(QPlainTextEdit& memo) : memo_(memo), introduction_(memo.toPlainText()) {}

void ResultsLog::addCalculation(const Inputs& typed, const CalculationRow& row)
{
    if (copy_)
        copy_->addCalculation(typed, row);
}

bool ResultsLog::endsWithLineBreak() const
{
    return memo_.document()->lastBlock().length() == 1;  // the block holds only its end mark
}

void ResultsLog::addLine(std::string_view text)
{
    QTextDocument& document = *memo_.document();
    const bool atLineStart = endsWithLineBreak();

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
    if (copy_)
        copy_->addLine(text);
}

std::string ResultsLog::text() const
{
    // The raw text keeps the no-break spaces that the plain text turns into blanks.
    QString text = memo_.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text.toStdString();
}

void ResultsLog::clear()
{
    memo_.setPlainText(introduction_);
    memo_.moveCursor(QTextCursor::End);
}

void ResultsLog::print(QPagedPaintDevice& device) const
{
    memo_.print(&device);
}

}  // namespace voltaro
