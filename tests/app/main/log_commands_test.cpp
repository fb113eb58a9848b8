// The commands of the results log's context menu: save, print, clear, and the
// earlier sessions' logs.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <cstring>
#include <functional>
#include <vector>

#include "app/voltaro_fixture.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::fileBytes;
using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// Fixture for tests that trigger a menu command and script the user's part. An Answer is a
// callback that gets the dialog just shown and must close it, and the answers are passed in the
// order in which the dialogs appear.
class LogCommands : public testing_support::VoltaroTest {
protected:
    QAction& command(const char* name) const { return control<QAction>("Form0", name); }
    ResultsLog& log() { return windows_->mainWindow->log(); }

    // Inserts through a copy of the memo's cursor, so the text lands in the document without
    // passing through ResultsLog. No line break is added, which lets a test leave the last line
    // unfinished.
    void userTypes(const QString& text)
    {
        QTextCursor cursor = memo().textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    // One answer is needed for each dialog the command leads to, in order: a save over an existing
    // file, for example, takes the file dialog, the question about replacing and perhaps an error
    // box.
    void run(const char* name, std::vector<Answer> answers)
    {
        answering(std::move(answers), [&] { command(name).trigger(); });
    }

    // The path is captured by value because the answer runs later, when the dialog is up. A name
    // without extension goes in as it is, so the dialog's own suffix rule still applies to it.
    static Answer pick(const std::filesystem::path& file)
    {
        return [file](QWidget& shown) {
            auto& dialog = dynamic_cast<QFileDialog&>(shown);
            // Typed into the name box, as a user would: selectFile leaves a box that has the focus alone.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(file.string()));
            // QFileDialog declares accept() protected while QDialog has it public, hence the cast.
            // The call is virtual, so QFileDialog's own handling of the typed name still runs.
            static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
        };
    }

    static Answer cancel()
    {
        return [](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); };
    }

    // Reads a message box into `seen` and presses `button`.
    static Answer press(QMessageBox::StandardButton button, testing_support::ShownBox& seen)
    {
        // `seen` is held by reference and must outlive the dialog. The box is read before the
        // click, because the click closes it.
        return [button, &seen](QWidget& shown) {
            auto& box = dynamic_cast<QMessageBox&>(shown);
            // The values are positional and must follow the member order of ShownBox. The leading
            // true records that a box came up at all, which a test can check apart from its text.
            seen = {true, box.text(), box.windowTitle(), box.icon(), box.standardButtons(), box.windowModality()};
            box.button(button)->click();
        };
    }

    static Answer press(QMessageBox::StandardButton button)
    {
        // `button` must be one that the box has, since QMessageBox::button() returns null for a
        // standard button it lacks.
        return [button](QWidget& shown) { dynamic_cast<QMessageBox&>(shown).button(button)->click(); };
    }

    // The entries of the context menu that `open` pops up, each with the shortcut
    // it shows; an entry whose shortcut the menu would not show fails the test.
    static QStringList contextMenuShownBy(const std::function<void()>& open)
    {
        // The list is returned straight after open(), so it is filled only if open() runs the
        // event loop while the menu is up. A timer does the reading because this function is
        // itself waiting inside open() at that moment.
        QStringList shown;
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            // A tick before the menu is up finds no popup and does nothing; the next one tries
            // again.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    if (!action->shortcut().isEmpty()) {
                        EXPECT_TRUE(action->isShortcutVisibleInContextMenu()) << action->text().toStdString();
                    }
                    // A separator becomes "-", an entry without shortcut its text, and one with a
                    // shortcut the text, a tab and the keys, as in "Print log...\tCtrl+P".
                    shown << (action->isSeparator()          ? QStringLiteral("-")
                              : action->shortcut().isEmpty() ? action->text()
                                                             : action->text() + u'\t' + action->shortcut().toString());
                }
                // Closing the menu lets open() return. It comes after the loop because the actions
                // are read from the open menu.
                menu->close();
            }
        });
        // Started before open(), which would otherwise wait on a menu that nobody closes.
        reader.start(1);
        open();
        return shown;
    }

    TempFolder folder_;
};

TEST_F(LogCommands, TheContextMenuHasQtsEntriesThenTheLogsOwn)
{
    // The first part of the expectation is taken from Qt itself, so it follows the entries and
    // wording of the Qt in use and the state of the memo.
    const std::unique_ptr<QMenu> standard(memo().createStandardContextMenu());
    QStringList expected;
    // Only the text is taken here, while contextMenuShownBy adds a tab and the keys for an action
    // with a shortcut. The two lists agree as long as Qt's own actions have no QAction shortcut
    // set.
    for (QAction* action : standard->actions())
        expected << (action->isSeparator() ? "-" : action->text());
    expected << "-"
             << "Save log as...\tCtrl+S"
             << "Print log...\tCtrl+P"
             << "Clear log"
             << "Earlier logs..."
             << "History...\tCtrl+H"
             << "-"
             << "Open project...\tCtrl+Shift+O"
             << "Save project...\tCtrl+Shift+S";

    // Emitting the signal skips the mouse and keyboard handling, which ContextMenuKey covers. The
    // point is in the memo's own coordinates.
    EXPECT_EQ(contextMenuShownBy([this] { emit memo().customContextMenuRequested(QPoint(20, 20)); }), expected);
}

// One way to ask for the menu by keyboard. `name` becomes the end of the test's name, so it may
// hold only letters, digits and underscores.
struct ContextMenuKeyCase {
    const char* name;
    std::function<void(QPlainTextEdit&)> press;
};

class ContextMenuKey : public LogCommands, public ::testing::WithParamInterface<ContextMenuKeyCase> {};

TEST_P(ContextMenuKey, OpensTheLogsContextMenu)
{
    QWidget& main = window("Form0");
    // Key shortcuts are matched for the active window, so a key sent earlier could go unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const QStringList shown = contextMenuShownBy([this] { GetParam().press(memo()); });
    // Asserted, not merely expected, because last() must not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    // The last entry is one of the log's own, so this tells the log's menu from the plain one that
    // QPlainTextEdit would show by itself.
    EXPECT_EQ(shown.last(), "Save project...\tCtrl+Shift+S");
}

INSTANTIATE_TEST_SUITE_P(Keyboard, ContextMenuKey,
                         ::testing::Values(ContextMenuKeyCase{"ShiftF10",
                                                              [](QPlainTextEdit& memo) {
                                                                  QTest::keyClick(&memo, Qt::Key_F10,
                                                                                  Qt::ShiftModifier);
                                                              }},
                                           // What the platform sends for the Menu key.
                                           ContextMenuKeyCase{"MenuKey",
                                                              [](QPlainTextEdit& memo) {
                                                                  // The event needs the same spot twice, in the memo's
                                                                  // coordinates and in those of the screen. The
                                                                  // Keyboard reason marks it as not coming from a
                                                                  // mouse click.
                                                                  QContextMenuEvent event(
                                                                      QContextMenuEvent::Keyboard, QPoint(20, 20),
                                                                      memo.mapToGlobal(QPoint(20, 20)));
                                                                  // sendEvent delivers at once and does not take
                                                                  // ownership, so an event on the stack is fine here;
                                                                  // postEvent would need one on the heap.
                                                                  QCoreApplication::sendEvent(&memo, &event);
                                                              }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogCommands, CtrlSAndCtrlPInTheMainWindowSaveAndPrint)
{
    QWidget& main = window("Form0");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QString seen;
    // Notes which kind of dialog came up, then cancels it so that nothing is saved or printed. The
    // same answer serves both keys, and the second run overwrites `seen`.
    const Answer note = [&seen](QWidget& shown) {
        seen = shown.metaObject()->className();
        dynamic_cast<QDialog&>(shown).reject();
    };
    answering({note}, [&] { QTest::keyClick(&memo(), Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(seen, "QFileDialog");
    // The dialog had taken the activation, and the second shortcut needs the main window active
    // again.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    answering({note}, [&] { QTest::keyClick(&memo(), Qt::Key_P, Qt::ControlModifier); });
    // Part of the class name is enough, so a print dialog class with a longer name passes as well.
    EXPECT_TRUE(seen.contains("PrintDialog")) << seen.toStdString();
}

TEST_F(LogCommands, SaveWritesTheTextByteForByteAsUtf8WithLineFeeds)
{
    // Taken before anything is added, so the expected file can be built from it whatever the
    // introduction says.
    const QString introduction = memo().toPlainText();
    log().addLine("");
    log().addLine("Charging current:   3.09 \u00b5A");
    // The no-break space is deliberate: QTextDocument's toPlainText() turns it into an ordinary
    // space, so a save built on that would not match the bytes expected below.
    userTypes(QString::fromUtf8("typed\u00a0by the user"));
    // The memo ends in "user" without a line break here, so the log first starts a new line. The
    // text's own CR LF then gives an empty line, and x follows: "user\n\nx".
    log().addLine("\r\nx");

    run("Savelogas1", {pick(folder_ / "log.txt")});

    // The user's text had no line break at its end, so the last line has none either.
    EXPECT_EQ(fileBytes(folder_ / "log.txt"), introduction.toStdString() + "\nCharging current:   3.09 \u00b5A\n"
                                                                           "typed\u00a0by the user\n\nx");
}

// One name typed into the save dialog and the name of the file that must result.
struct LogNameCase {
    const char* name;
    bool allFiles;  // the user picks "All files" before typing
    const char* typed;
    const char* saved;
};

class LogName : public LogCommands, public ::testing::WithParamInterface<LogNameCase> {};

TEST_P(LogName, TheTextFilterAddsTxtToANameWithoutExtension)
{
    const LogNameCase& c = GetParam();
    // Wraps pick() because the filter has to be chosen before the name is accepted: it decides
    // whether ".txt" is added.
    const Answer chooseFilter = [this, &c](QWidget& shown) {
        if (c.allFiles) {
            auto* types = shown.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            // One step down from the filter the dialog opens with. The assertion after it stops
            // the case if "All files" is not the next entry.
            QTest::keyClick(types, Qt::Key_Down);
            ASSERT_EQ(types->currentText(), "All files (*)");
        }
        pick(folder_ / c.typed)(shown);
    };
    run("Savelogas1", {chooseFilter});
    // The whole folder is compared, so a second file beside the expected one would fail the test
    // too.
    EXPECT_EQ(namesIn(folder_.path()), Names({c.saved}));
}

// With the text filter "log" becomes "log.txt", but "log.md" keeps the extension it has. Under
// "All files" the name "log" stays bare.
INSTANTIATE_TEST_SUITE_P(LogCommands, LogName,
                         ::testing::Values(LogNameCase{"TextFilter", false, "log", "log.txt"},
                                           LogNameCase{"TextFilterOtherExtension", false, "log.md", "log.md"},
                                           LogNameCase{"AllFiles", true, "log", "log"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogCommands, SaveIntoAMissingFolderReportsItAsTheDesignFileDoes)
{
    testing_support::ShownBox seen;
    // The folder "missing" is not created, so the file cannot be written. The second answer is for
    // the box that reports this.
    run("Savelogas1", {pick(folder_ / "missing/log.txt"), press(QMessageBox::Ok, seen)});
    EXPECT_EQ(seen.text, "Invalid filename.");
    EXPECT_EQ(seen.caption, "Voltaro");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A tiny tmpfs of the test's own, so that a save meets a really full disk.
// Mounting needs root; elsewhere this skips.
class LogOnAFullDisk : public LogCommands {
protected:
    void SetUp() override
    {
        // The base goes first, so the program's windows exist even when the mount fails and the
        // test is skipped. TearDown runs after a skip as well.
        LogCommands::SetUp();
        // 64k is room for sixteen blocks of 4096 bytes, so the disk fills up at once.
        if (::mount("voltaro-test", disk_.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override
    {
        // Unmounts only what SetUp mounted, and does so before disk_ is destroyed with the
        // fixture, since a folder cannot be removed while something is mounted on it. MNT_DETACH
        // works even if a file there is still open.
        if (mounted_)
            ::umount2(disk_.path().c_str(), MNT_DETACH);
        LogCommands::TearDown();
    }

    // Writes 4096-byte blocks until the disk takes no more, at most sixteen on 64k. A file that a
    // test needs on the disk must be written before this call.
    void fillUp()
    {
        const int fd = ::open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Checked before close(), which may change errno. Any other error would mean that the loop
        // ended for a reason other than a full disk.
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    TempFolder disk_;
    bool mounted_ = false;
};

TEST_F(LogOnAFullDisk, SaveKeepsTheOldFile)
{
    // Written before fillUp(), while there is still room for it.
    writeBytes(disk_ / "log.txt", "old log\n");
    fillUp();
    // With pages of 4096 bytes the old file holds one page. 8000 characters need two, so the new
    // log would not fit even into the old one's space.
    log().addLine(std::string(8000, 'x'));

    testing_support::ShownBox seen;
    // The file exists, so the dialog asks whether to replace it, and Yes answers that. The last
    // answer reads the report of the failed save.
    run("Savelogas1", {pick(disk_ / "log.txt"), press(QMessageBox::Yes), press(QMessageBox::Ok, seen)});

    EXPECT_EQ(seen.text, "Disk full.");
    EXPECT_EQ(fileBytes(disk_ / "log.txt"), "old log\n");
    // Checks that the failed save leaves no partial or temporary file behind.
    EXPECT_EQ(namesIn(disk_.path()), (Names{"filler", "log.txt"}));
}

TEST_F(LogCommands, ClearAsksAndCancelKeepsEverything)
{
    log().addLine("x");
    userTypes("typed");
    // Holds both a line from the log and text from the user, so the comparison at the end covers
    // the two kinds.
    const QString before = memo().toPlainText();

    testing_support::ShownBox seen;
    run("Clearlog1", {press(QMessageBox::Cancel, seen)});

    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Voltaro");
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(memo().toPlainText(), before);
}

TEST_F(LogCommands, ClearLeavesTheIntroductionAndTheNextLineGoesBelowIt)
{
    const QString introduction = memo().toPlainText();
    log().addLine("x");
    userTypes("typed");

    run("Clearlog1", {press(QMessageBox::Ok)});

    EXPECT_EQ(memo().toPlainText(), introduction);
    // The undo history must be empty as well, or undoing could bring the cleared text back.
    EXPECT_FALSE(memo().document()->isUndoAvailable());
    log().addLine("y");
    // The introduction takes ten lines. The empty item after "y" is what follows the line break
    // that addLine puts behind it.
    EXPECT_EQ(linesAfter(10), QStringList({"y", ""}));
}

TEST_F(LogCommands, PrintShowsThePrintDialogAndCancelPrintsNothing)
{
    QString seen;
    run("Printlog1", {[&seen](QWidget& shown) {
            seen = shown.metaObject()->className();
            dynamic_cast<QDialog&>(shown).reject();
        }});
    EXPECT_TRUE(seen.contains("PrintDialog")) << seen.toStdString();
}

// The text of each page of a PDF, or nothing when pdftotext is missing.
QStringList pdfPages(const QString& pdf)
{
    QProcess pdftotext;
    // -layout keeps the lines as they stand on the page, which the wrapping check relies on, and
    // the final "-" sends the text to standard output.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    // When the program is missing it never starts, waitForFinished returns false, and the empty
    // list tells the caller to skip.
    if (!pdftotext.waitForFinished(30'000) || pdftotext.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. That piece is dropped below, or it would count as a page without a number.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST_F(LogCommands, PrintsTheTextWrappedWithPageNumbers)
{
    // Far more lines than an A4 page holds at a usual text size, so the output has to run onto a
    // second page.
    for (int i = 1; i <= 150; ++i)
        log().addLine("Line " + std::to_string(i));
    std::string longLine;
    for (int i = 1; i <= 60; ++i)
        longLine += "word" + std::to_string(i) + " ";
    log().addLine(longLine + "end");

    const QString pdf = QString::fromStdString((folder_ / "log.pdf").string());
    {
        // The writer lives in a block of its own so that it is gone, and the PDF complete, before
        // pdftotext opens the file.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        log().print(writer);
    }
    const QStringList pages = pdfPages(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext cannot read " << pdf.toStdString();

    ASSERT_GE(pages.size(), 2);
    QString all;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages[page].trimmed().split(u'\n');
        // After trimming, the last line of the page must be the number alone. Pages count from 1,
        // so index 0 must end in "1".
        EXPECT_EQ(lines.back().trimmed(), QString::number(page + 1)) << "page " << page + 1;
        all += pages[page];
    }
    EXPECT_TRUE(all.contains("Line 1\n")) << all.toStdString();
    EXPECT_TRUE(all.contains("Line 150\n"));
    // Wrapped, not cut: every word is there, on more than one line.
    const qsizetype first = all.indexOf("word1 ");
    const qsizetype last = all.indexOf("word60 end");
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);
    // A line break between the first word and the end shows that the long line was wrapped.
    EXPECT_TRUE(all.mid(first, last - first).contains(u'\n'));
    // The word boundaries keep "word10" from passing for "word1".
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("\\bword%1\\b").arg(i)))) << i;
}

TEST_F(LogCommands, EarlierLogsShowsTheChosenFileReadOnlyInAWindowOfItsOwn)
{
    // The session file is written only once there are lines, so the folder may not exist yet.
    std::filesystem::create_directories(logs());
    writeBytes(logs() / "2026-01-02_10-00-00.log", "Earlier line\n\u00b5A\n");
    log().addLine("this session");

    QString folderShown;
    QStringList filters;
    // The folder and filters are read first, because pick() closes the dialog.
    run("Earlierlogs1", {[&](QWidget& shown) {
            auto& dialog = dynamic_cast<QFileDialog&>(shown);
            folderShown = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            pick(logs() / "2026-01-02_10-00-00.log")(shown);
        }});

    EXPECT_EQ(folderShown.toStdString(), logs().string());
    EXPECT_EQ(filters, QStringList{"Logs (*.log)"});
    QWidget* earlier = nullptr;
    // The command returns no window, so the new one is looked up by object name among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "EarlierLog" && w->isVisible())
            earlier = w;
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(earlier->windowTitle(), "Earlier log 2026-01-02_10-00-00.log");
    auto* text = earlier->findChild<QPlainTextEdit*>("LogText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Earlier line\n\u00b5A\n"));

    // This session's own file was written first, to be shown whole.
    Names names = namesIn(logs());
    // The older file and this session's. Taking the last name as the session's relies on it
    // sorting after 2026-01-02.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(fileBytes(logs() / names.back()), "this session\n");

    earlier->close();
    QApplication::processEvents();
    // Qt holds back deferred deletions until control returns to the right event loop level, so
    // processEvents() alone may leave the closed window alive. Sending them explicitly makes the
    // check below dependable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "EarlierLog");
}

TEST_F(LogCommands, EarlierLogsCancelledShowsNothing)
{
    run("Earlierlogs1", {cancel()});
    // Hidden windows count here too, so a window built but not shown would also fail.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "EarlierLog");
}

}  // namespace
}  // namespace voltaro
