// The history of calculations: each press kept as a record beside the session's
// log, and the History window that lists them and puts one back.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <ctime>
#include <map>
#include <set>

#include "app/calculators/radio_group.h"
#include "app/history/history_window.h"
#include "app/main/session_recorder.h"
#include "app/voltaro_fixture.h"
#include "core/log/session_folder.h"
#include "output/history_files.h"
#include "support/case_name.h"
#include "support/history_folder.h"

namespace voltaro {
namespace {

using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::writeBytes;

// Works on two kinds of history file in logs(): the one the running session writes when buttons
// are pressed, and a made-up one of yesterday that stands for an earlier session. Tests that need
// an older record call keepYesterdaysCalculation() before openHistory(), since the window reads
// the files as it opens.
class HistoryTest : public testing_support::VoltaroTest {
protected:
    // The records of this session's history file, once what is gathered is written.
    std::vector<HistoryRecord> sessionRecords() const
    {
        windows_->sessionLog->write();
        std::vector<HistoryRecord> records;
        std::error_code ec;
        // The error_code forms keep a folder that cannot be opened from throwing: the loop is then
        // not entered and the result is empty, which reads as "no calculation kept". Yesterday's
        // file has a session file's name too, so it has to be left out by its path.
        for (std::filesystem::directory_iterator entry(logs(), ec), end; !ec && entry != end; entry.increment(ec))
            if (isSessionFileName(entry->path().filename().string(), historyExtension) &&
                entry->path() != yesterdaysFile())
                for (HistoryRecord& record : readHistoryFile(entry->path()))
                    records.push_back(std::move(record));
        return records;
    }

    // Only the name has a fixed date. The record inside takes its time from the clock, in
    // keepYesterdaysCalculation().
    std::filesystem::path yesterdaysFile() const { return logs() / "2026-12-15_20-00-00.jsonl"; }

    // A spark gap calculation of yesterday evening, kept by the session of then:
    // texts and a choice that differ from the window's defaults.
    void keepYesterdaysCalculation() const
    {
        const Calculator& gap = *findCalculator("gap");
        Inputs typed = gap.defaults();
        typed.setText("Edit1", "2.5");
        // The spaces are there on purpose: a history that trimmed its texts, or kept the number
        // instead of what was typed, would not give " 7 " back.
        typed.setText("Edit2", " 7 ");
        typed.setChoice("RadioGroup1", 1);
        RowRecorder recorder(gap);
        // The record is dated 86,400 seconds back, so that a run on the 16th keeps one of the
        // 15th, whatever day the tests run.
        const std::time_t now = std::time(nullptr);
        makeSessionLogFolder(logs());
        writeBytes(yesterdaysFile(),
                   historyRecordLine(historyTime(now - 24 * 3600), typed, recorder.run(typed)) + '\n');
    }

    // The History window as History... opens it, its reading under way.
    THistory& startHistory()
    {
        control<QAction>("Form0", "History1").trigger();
        auto* history = window("Form0").findChild<THistory*>();
        // A function that returns a reference cannot use ASSERT_NE, which needs a void return, so
        // a missing window is thrown and GoogleTest reports it as a failure.
        if (!history)
            throw std::logic_error("History... opened no window");
        QApplication::setActiveWindow(history);
        return *history;
    }

    // The same once the history is read.
    THistory& openHistory()
    {
        THistory& history = startHistory();
        QSignalSpy finished(&history, &THistory::readingFinished);
        // The spy is set up after the window has opened, so isReading() is asked first. If the
        // reading were already over, the signal would not come again and the wait would last its
        // full minute.
        if (history.isReading() && !finished.wait(60'000))
            throw std::runtime_error("the history was not read within a minute");
        return history;
    }

    // What the list shows, from the top: a record as its time and first texts, a note as it stands.
    static QStringList listed(const QTreeWidget& list)
    {
        // Hidden rows are skipped, so the result follows the search. A record gives for example
        // "2026-12-15 20:00:00 ball_radius=1": column 0, then column 2 up to its first space.
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (!list.topLevelItem(i)->isHidden())
                rows << list.topLevelItem(i)->text(0) + u' ' + list.topLevelItem(i)->text(2).section(u' ', 0, 0);
        return rows;
    }

    template <typename Control>
    static Control& in(const QWidget& window, const char* name)
    {
        // Finds a child by its object name and type. A wrong name ends the test with that name in
        // the message instead of a null pointer being followed.
        auto* found = window.findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            throw std::invalid_argument(std::string("no ") + name);
        return *found;
    }
};

struct PressCase {
    std::string window;
    std::string button;
    // Points at the table's own calculator, which lets the test compare by address with what the
    // history reader found.
    const Calculator* calculator;
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.window << " " << c.button;
}

// Makes one case for each calculate button, so a window with two such buttons gives two. The cases
// come from the calculator table, and a row added there is tested with no change here.
std::vector<PressCase> pressCases()
{
    std::vector<PressCase> cases;
    for (const CalculatorWindowRow& row : calculatorTable())
        for (const CalculateButton& button : row.calculateButtons)
            cases.push_back({std::string(row.name), std::string(button.button), button.calculator});
    return cases;
}

class CalculationPressed : public HistoryTest, public ::testing::WithParamInterface<PressCase> {};

// Compares the record read back from disk with two other witnesses of the same press: the
// controls, which still hold what was calculated with, and the lines the press added to the log.
TEST_P(CalculationPressed, AddsARecordOfItsTextsChoicesAndLines)
{
    const PressCase& c = GetParam();
    const Calculator& calc = *c.calculator;
    window(c.window).show();
    const qsizetype before = logLines().size() - 1;
    control<QPushButton>(c.window, c.button).click();
    const QStringList appended = linesAfter(before);

    const std::vector<HistoryRecord> records = sessionRecords();
    // Exactly one: a press that is kept twice fails here, as does one that is not kept.
    ASSERT_EQ(records.size(), 1u);
    const HistoryRecord& record = records.front();
    EXPECT_EQ(record.calculator, &calc);
    // A record has its texts in the order of the calculator's fields, and its choices in the order
    // of the calculator's choices, so index i means the same on both sides.
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        EXPECT_EQ(record.texts[i], control<QLineEdit>(c.window, std::string(calc.fields[i].name)).text().toStdString());
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        EXPECT_EQ(record.choices[i], itemIndex(control<QGroupBox>(c.window, std::string(calc.choices[i].name))));
    QStringList kept;
    for (const std::string& line : record.lines)
        kept << QString::fromStdString(line);
    // The last of the appended log lines is no part of the record, hence the size less one.
    EXPECT_EQ(kept, appended.mid(0, appended.size() - 1));
    EXPECT_EQ(record.fault, "");
    // Only the first 10 characters, the date, are compared, because the clock may have moved on by
    // a second or more since the press.
    EXPECT_EQ(record.time.substr(0, 10), historyTime(std::time(nullptr)).substr(0, 10));
}

// Gives names such as "Form4_Button1". The window belongs in the name because several windows have
// a Button1, and GoogleTest wants each name in a suite to be different.
INSTANTIATE_TEST_SUITE_P(Buttons, CalculationPressed, ::testing::ValuesIn(pressCases()),
                         [](const auto& info) { return info.param.window + "_" + info.param.button; });

// A calculation that fails is kept as well: the text stays as typed, comma included, and the
// message goes into the record's fault, which is empty after a press that succeeds.
TEST_F(HistoryTest, ARefusedTextIsKeptWithItsFault)
{
    window("Form4").show();
    control<QLineEdit>("Form4", "Edit2").setText(QStringLiteral("6,75"));
    EXPECT_TRUE(clickExpectingBox(control<QPushButton>("Form4", "Button1")).shown);

    const std::vector<HistoryRecord> records = sessionRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().texts[1], "6,75");
    EXPECT_EQ(records.front().fault, "'6,75' is not a valid number");
}

TEST_F(HistoryTest, OpenPutsYesterdaysCalculationBackIntoItsWindowPressingNothing)
{
    keepYesterdaysCalculation();
    const QString logBefore = memo().toPlainText();
    THistory& history = openHistory();
    auto& list = in<QTreeWidget>(history, "Calculations");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    // The first row is current as soon as the reading ends, which is why the test can press Open
    // without choosing a row.
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    const QDate yesterday = QDate::currentDate().addDays(-1);
    EXPECT_EQ(list.currentItem()->text(0).left(10), yesterday.toString(Qt::ISODate));
    EXPECT_EQ(list.currentItem()->text(1), "Ball spark gap in normal air");

    in<QPushButton>(history, "OpenButton").click();

    EXPECT_TRUE(window("Form4").isVisible());
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit1").text(), "2.5");
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit2").text(), " 7 ");
    // Edit3 was not changed in keepYesterdaysCalculation(), so the record holds its default; the
    // two boxes above and the choice below differ from theirs.
    EXPECT_EQ(control<QLineEdit>("Form4", "Edit3").text(), "30000");
    EXPECT_EQ(itemIndex(control<QGroupBox>("Form4", "RadioGroup1")), 1);
    // Putting a calculation back must not run it: a press would have added lines to the log and a
    // record to this session's file.
    EXPECT_EQ(memo().toPlainText(), logBefore);
    EXPECT_TRUE(sessionRecords().empty());
}

TEST_F(HistoryTest, ListsNewestFirstAndFindsByCalculatorAndText)
{
    keepYesterdaysCalculation();
    window("Form1").show();
    control<QPushButton>("Form1", "Button1").click();
    THistory& history = openHistory();
    auto& list = in<QTreeWidget>(history, "Calculations");
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "Van de Graaff generator");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "Ball spark gap in normal air");
    // Shown whole, though the first record listed has a shorter name.
    EXPECT_GE(list.columnWidth(1), list.fontMetrics().horizontalAdvance(list.topLevelItem(1)->text(1)));
    // Gives the calculators of the rows still visible. A search hides rows without removing them,
    // so topLevelItemCount() stays 2 throughout.
    const auto shown = [&list] {
        QStringList calculators;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (!list.topLevelItem(i)->isHidden())
                calculators << list.topLevelItem(i)->text(1);
        return calculators;
    };

    auto& find = in<QLineEdit>(history, "FindText");
    // Matches the choice 1 that keepYesterdaysCalculation() set in RadioGroup1.
    find.setText(QStringLiteral("ARRANGEMENT=1"));
    EXPECT_EQ(shown(), QStringList{"Ball spark gap in normal air"});
    // The search has hidden row 0, which was current, so the current row must move to one that can
    // be seen. Otherwise Open would put back a calculation that is not shown.
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
    find.setText(QStringLiteral("Maximum load"));  // in the lines only
    EXPECT_EQ(shown(), QStringList{"Van de Graaff generator"});
    find.setText(QStringLiteral("no such text"));
    EXPECT_TRUE(shown().isEmpty());
    // With no row left to open, the button has to be disabled.
    EXPECT_FALSE(in<QPushButton>(history, "OpenButton").isEnabled());
    // The search is emptied before a calculator is chosen; left in place, "no such text" would go
    // on hiding both rows.
    find.clear();

    auto& calculator = in<QComboBox>(history, "CalculatorChoice");
    calculator.setCurrentIndex(calculator.findText(QStringLiteral("Ball spark gap in normal air")));
    EXPECT_EQ(shown(), QStringList{"Ball spark gap in normal air"});
    EXPECT_EQ(in<QLabel>(history, "Count").text(), "1 of 2 calculations");
}

TEST_F(HistoryTest, CopyPutsTheCalculationsLinesOnTheClipboard)
{
    window("Form4").show();
    const qsizetype before = logLines().size() - 1;
    control<QPushButton>("Form4", "Button1").click();
    const QStringList appended = linesAfter(before);
    THistory& history = openHistory();
    in<QPushButton>(history, "CopyButton").click();
    // The clipboard gets all the appended lines, with the last one that a record's own lines leave
    // out, so the pasted text equals what the log shows.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), appended.join(u'\n'));
}

TEST_F(HistoryTest, IsOfferedByTheMoreMenuBelowTheCalculators)
{
    const auto* menu = control<QPushButton>("Form0", "MoreButton").findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 4);
    // Counted from the end, so that calculators added above the separator do not shift the places:
    // separator, History..., then two more entries.
    EXPECT_TRUE(entries[entries.size() - 4]->isSeparator());
    EXPECT_EQ(entries[entries.size() - 3], &control<QAction>("Form0", "History1"));
}

TEST_F(HistoryTest, TabReachesEveryControlEachLabelAndButtonHasAMnemonicAndEscapeCloses)
{
    keepYesterdaysCalculation();
    // Escape may delete the window as well as hide it. The QPointer turns null in that case, and
    // the last check accepts either outcome.
    const QPointer<QWidget> history = &openHistory();
    std::set<QWidget*> reached;
    // Fifty presses are meant to go round the whole window, and the set ignores repeats. A control
    // that kept Tab for itself would hold the focus, and the controls after it would be missing
    // from the set.
    for (int i = 0; i < 50; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    std::set<QKeySequence> mnemonics;
    for (QLabel* label : history->findChildren<QLabel*>())
        if (label->buddy()) {
            // Labels and buttons share one set, so insert() fails when two of them claim the same
            // Alt key. Labels without a buddy are passed over, as their mnemonic would have no
            // control to go to.
            EXPECT_TRUE(mnemonics.insert(QKeySequence::mnemonic(label->text())).second) << label->text().toStdString();
            EXPECT_TRUE(reached.contains(label->buddy())) << label->text().toStdString();
        }
    for (QPushButton* button : history->findChildren<QPushButton*>()) {
        EXPECT_TRUE(mnemonics.insert(QKeySequence::mnemonic(button->text())).second) << button->text().toStdString();
        EXPECT_TRUE(reached.contains(button)) << button->text().toStdString();
    }
    EXPECT_TRUE(reached.contains(&in<QTreeWidget>(*history, "Calculations")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(!history || !history->isVisible());
}

// Earlier sessions whose files hold more lines of other JSON than the reading
// takes without a record, each ending in a few records.
class CrowdedHistoryTest : public HistoryTest {
protected:
    // Four files of three records give 12 calculations and, with one note for each file, 16 rows.
    static constexpr std::size_t files = 4;
    static constexpr std::size_t recordsEach = 3;

    void SetUp() override
    {
        // The base comes first, and the files are written before a test opens the window, since
        // the window starts to read when it opens.
        HistoryTest::SetUp();
        // The filler is 100,000 bytes longer than the reading goes without meeting a record, so
        // each file is given up before its beginning is reached.
        testing_support::writeCrowdedHistory(logs(), files, mostHistoryBytesWithoutARecord + 100'000, recordsEach);
    }

    // Newest first: each session's records, then the note on where its file was left.
    static QStringList expected()
    {
        QStringList rows;
        // Counts an unsigned index down: the test sees 4, the body 3, and so on to 0 without
        // wrapping round. The highest session is the newest.
        for (std::size_t session = files; session-- > 0;) {
            // Within a session the records come as i = 2, 1, 0, which gives ball_radius 3, 2, 1.
            for (std::size_t i = recordsEach; i-- > 0;)
                rows << QString::fromStdString(testing_support::recordTime(session, i)).left(19).replace(u'T', u' ') +
                            QStringLiteral(" ball_radius=%1").arg(1 + i % 10);
            rows << QStringLiteral("Reading %1 stopped after 1 MiB without a calculation: its first ")
                        .arg(QString::fromStdString(testing_support::sessionName(session)));
        }
        return rows;
    }

    // `listed` with each note cut after "its first ", where the size starts.
    static QStringList withNotesCut(QStringList rows)
    {
        // The size depends on how long the file came out, so it is cut off; 10 is the length of
        // "its first ". A note without these words is cut to 9 characters and fails the
        // comparison.
        for (QString& row : rows)
            if (row.startsWith(u"Reading "))
                row = row.left(row.indexOf(u"its first ") + 10);
        return rows;
    }
};

TEST_F(CrowdedHistoryTest, ListsTheRecordsNewestFirstAndSaysWhereEachFileWasLeft)
{
    THistory& history = openHistory();
    auto& list = in<QTreeWidget>(history, "Calculations");
    EXPECT_EQ(withNotesCut(listed(list)), expected());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    // The notes are rows but no calculations: the label says 12 while the list has 16 rows.
    EXPECT_EQ(in<QLabel>(history, "Count").text(), QStringLiteral("%1 calculations").arg(files * recordsEach));
    // The note tells how much of the file is left, all before the other lines
    // read, in a unit that reads well (not "0.0953674 MiB").
    const QString note = list.topLevelItem(recordsEach)->text(0);
    // Wants two or three digits before the point, so 10 to 999 KiB. The 100,000 bytes of filler
    // beyond the limit make about 97.7 KiB.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(" [1-9][0-9]{1,2}(\\.[0-9]+)? KiB are not read\\.$")).match(note).hasMatch())
        << note.toStdString();
    EXPECT_FALSE(list.topLevelItem(recordsEach)->flags() & Qt::ItemIsSelectable);

    // A note is passed over from the keyboard and found by no search.
    list.setFocus();
    // Rows 0 to 2 are records and row 3 is the note. Three presses from row 0 go to 1, 2 and then
    // 4, which is recordsEach + 1.
    for (std::size_t i = 0; i < recordsEach; ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(recordsEach + 1));
    in<QLineEdit>(history, "FindText").setText(QStringLiteral("ball_radius=2"));
    // Each session has one record with ball_radius=2, the one with i = 1, so 4 of 12 are counted.
    EXPECT_EQ(in<QLabel>(history, "Count").text(),
              QStringLiteral("%1 of %2 calculations").arg(files).arg(files * recordsEach));
}

// Before the first batch can come, as the window stands the moment it opens.
TEST_F(CrowdedHistoryTest, FindsAmongTheRecordsAsTheyArrive)
{
    THistory& history = startHistory();
    ASSERT_TRUE(history.isReading());
    EXPECT_TRUE(history.isVisible());
    EXPECT_EQ(in<QLabel>(history, "Count").text(), "0 calculations, reading...");
    // The search is set while the list is still empty, so it can only work if it is applied to
    // rows as they are added.
    in<QLineEdit>(history, "FindText").setText(QStringLiteral("ball_radius=2"));

    QSignalSpy finished(&history, &THistory::readingFinished);
    ASSERT_TRUE(finished.wait(60'000));
    QStringList wanted;
    // Of each session its ball_radius=2 record and its note are expected: a search does not hide
    // the notes, though they do not count as found.
    for (const QString& row : expected())
        if (row.endsWith(u"=2") || row.startsWith(u"Reading "))
            wanted << row;
    EXPECT_EQ(withNotesCut(listed(in<QTreeWidget>(history, "Calculations"))), wanted);
    EXPECT_EQ(in<QLabel>(history, "Count").text(),
              QStringLiteral("%1 of %2 calculations").arg(files).arg(files * recordsEach));
}

TEST_F(CrowdedHistoryTest, ClosedWhileReadingListsNoMoreAndOpensAgainWhole)
{
    THistory& history = startHistory();
    ASSERT_TRUE(history.isReading());
    history.close();
    EXPECT_FALSE(history.isReading());
    auto& list = in<QTreeWidget>(history, "Calculations");
    const int listedWhenClosed = list.topLevelItemCount();
    // Batches already in the event queue are delivered here, after the close, and must add no
    // rows.
    QCoreApplication::processEvents();  // what was sent before the close
    EXPECT_EQ(list.topLevelItemCount(), listedWhenClosed);

    openHistory();
    // The same list is looked at again, so the window has to outlive its closing. Rows left from
    // the broken-off reading must be gone, or they would be listed twice.
    EXPECT_EQ(withNotesCut(listed(list)), expected());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
}

// The program ends with the window reading: the reading stops before the window goes.
TEST_F(CrowdedHistoryTest, TheProgramMayEndWhileItReads)
{
    // Nothing waits for the reading, so the fixture takes the window down in the middle of it. The
    // test passes when that neither hangs nor crashes.
    EXPECT_TRUE(startHistory().isReading());
}

// Makes a picture for people to look at rather than checking behaviour, and is skipped unless the
// environment variable names a folder.
TEST_F(HistoryTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VOLTARO_SCREENSHOTS names no folder";
    // An older session's file that the reading left, to show its note.
    testing_support::writeCrowdedHistory(logs(), 1, mostHistoryBytesWithoutARecord + 1000, 2);
    keepYesterdaysCalculation();
    window("Form1").show();
    control<QPushButton>("Form1", "Button1").click();
    THistory& history = openHistory();
    history.raise();
    // The picture is taken from the screen, so the window has to be there and painted first;
    // grabbed earlier it could come out blank.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
    QApplication::processEvents();

    const QPixmap shot = history.screen()->grabWindow(history.winId());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("history.png")), "PNG"));
}

}  // namespace
}  // namespace voltaro
