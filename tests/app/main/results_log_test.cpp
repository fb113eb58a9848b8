/*
 * Checks how the results log adds lines to a text box that the user may edit at the same time.
 * What addLine puts before and after a text depends on whether the box ends in a line break at
 * that moment, so the tests first bring the box into a given state and then compare its whole
 * text. Selection, undo history and scrolling are checked as well. Most tests use a bare text box;
 * the last one uses the started program, whose box already holds the introduction.
 */
#include "app/main/results_log.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

class ResultsLogTest : public ::testing::Test {
protected:
    // The user's own editing of the box, as typing would do it.
    void userTypes(const QString& text)
    {
        QTextCursor cursor = memo.textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    void userDeletesLastCharacter()
    {
        QTextCursor cursor = memo.textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }

    QPlainTextEdit memo;
    // Declared after the memo it works on, so it is built later and destroyed earlier.
    ResultsLog log{memo};
};

TEST_F(ResultsLogTest, AnEmptyLogGetsTheLineAndALineBreak)
{
    log.addLine("x");
    EXPECT_EQ(memo.toPlainText(), "x\n");
}

TEST_F(ResultsLogTest, AfterAFinalLineBreakAnEmptyTextIsAnEmptyLine)
{
    userTypes("intro\n");
    log.addLine("");
    log.addLine("x");
    EXPECT_EQ(memo.toPlainText(), "intro\n\nx\n");
}

TEST_F(ResultsLogTest, WithoutAFinalLineBreakTheTextStartsANewLine)
{
    userTypes("intro\n");
    userTypes("abc");
    // The box ends in "abc", so the empty text becomes just the line break that ends that line.
    // The next call finds a break at the end and writes "x\n".
    log.addLine("");
    EXPECT_EQ(memo.toPlainText(), "intro\nabc\n");
    log.addLine("x");
    EXPECT_EQ(memo.toPlainText(), "intro\nabc\nx\n");
}

TEST_F(ResultsLogTest, AfterTheUserDeletedTheFinalLineBreakEachLineStartsWithOne)
{
    userTypes("intro\nabc\n");
    userDeletesLastCharacter();
    // Without a break at the end, x is written as "\nx". That again leaves none at the end, so y
    // gets the same treatment.
    log.addLine("x");
    EXPECT_EQ(memo.toPlainText(), "intro\nabc\nx");
    log.addLine("y");
    EXPECT_EQ(memo.toPlainText(), "intro\nabc\nx\ny");
}

TEST_F(ResultsLogTest, CrLfInsideATextGivesFurtherLines)
{
    log.addLine("\r\nRadius: 25.00 cm");
    EXPECT_EQ(memo.toPlainText(), "\nRadius: 25.00 cm\n");
}

TEST_F(ResultsLogTest, KeepsTheMicroSign)
{
    log.addLine("Charging current:   3.09 \u00b5A");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("Charging current:   3.09 \u00b5A\n"));
}

TEST_F(ResultsLogTest, ASelectionIsCancelledAndItsTextLeftAlone)
{
    userTypes("first line\nsecond line\n");
    QTextCursor selection = memo.textCursor();
    // Positions 2 to 8 select "rst li", which an insertion at the memo's own cursor would replace.
    selection.setPosition(2);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    memo.setTextCursor(selection);

    log.addLine("x");

    EXPECT_EQ(memo.toPlainText(), "first line\nsecond line\nx\n");
    EXPECT_FALSE(memo.textCursor().hasSelection());
    // characterCount() includes the closing paragraph mark: 25 characters of text give 26, and the
    // last cursor position is 25.
    EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1);
}

TEST_F(ResultsLogTest, TheInsertionCannotBeUndone)
{
    userTypes("typed");
    log.addLine("x");
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), "typed\nx");
}

TEST_F(ResultsLogTest, ScrollsToShowTheNewestLine)
{
    // Small enough that 200 lines cannot fit, so the log has to scroll.
    memo.resize(300, 100);
    memo.show();
    for (int i = 0; i < 200; ++i)
        log.addLine("line");
    QApplication::processEvents();
    EXPECT_GT(memo.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect()));
}

using MainWindowLog = testing_support::VoltaroTest;

TEST_F(MainWindowLog, TheFirstLinesGoDirectlyBelowTheIntroduction)
{
    windows_->mainWindow->log().addLine("");
    windows_->mainWindow->log().addLine("x");
    // The last empty item is what follows the line break after x.
    EXPECT_EQ(linesAfter(10), QStringList({"", "x", ""}));
}

}  // namespace
}  // namespace voltaro
