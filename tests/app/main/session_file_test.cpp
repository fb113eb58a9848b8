// The results log's lines reaching the session file of a started Voltaro.
#include <QMessageBox>
#include <QtTest/QTest>

#include "app/main/session_recorder.h"
#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

using testing_support::fileBytes;
using testing_support::namesIn;

// Runs the log together with the recorder that writes its lines to a file. Destroying windows_
// stands for the end of the program, so tests that reset it must not use the log or memo
// afterwards.
class SessionFileOfTheLog : public testing_support::VoltaroTest {
protected:
    LineSink& log() { return windows_->mainWindow->log(); }

    // The text of the one session file, or nothing while there is none.
    std::string sessionFileText() const
    {
        std::error_code ec;
        if (!std::filesystem::is_directory(logs(), ec))
            return {};
        // More than one file also gives an empty text, so a second session file makes the
        // comparisons fail.
        const auto names = namesIn(logs());
        return names.size() == 1 ? fileBytes(logs() / names.front()) : std::string();
    }
};

TEST_F(SessionFileOfTheLog, StartingWritesNothing)
{
    // What the write timer and the program's end would do.
    windows_->sessionLog->write();
    windows_.reset();
    // Not even the folder may be created when there are no lines to keep.
    EXPECT_FALSE(std::filesystem::exists(stateHome_ / "voltaro"));
}

TEST_F(SessionFileOfTheLog, AppendedLinesReachItWithinTwoSeconds)
{
    log().addLine("");
    log().addLine("Charging current:   3.09 \u00b5A");
    log().addLine("\r\nx");
    // The empty text gives a bare line break, and the CR LF before x becomes a single line feed,
    // so x has an empty line above it.
    const std::string expected = "\nCharging current:   3.09 \u00b5A\n\nx\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sessionFileText() == expected; }, 2000)) << sessionFileText();
}

TEST_F(SessionFileOfTheLog, WhatTheUserTypesIsNotAnAppendedLine)
{
    // Goes into the memo directly, past the log. The memo then ends without a line break, yet the
    // file gets its usual "x\n".
    memo().appendPlainText("typed");
    log().addLine("x");
    windows_.reset();
    EXPECT_EQ(sessionFileText(), "x\n");
}

TEST_F(SessionFileOfTheLog, QuittingWritesTheLastLinesAtOnce)
{
    log().addLine("last");
    bool writtenAtQuit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window("Form0"),
                     [&] { writtenAtQuit = sessionFileText() == "last\n"; });
    // Queued now but run once exec() is processing events, since exit() has no effect before the
    // loop has started.
    QTimer::singleShot(0, &window("Form0"), [] { QCoreApplication::exit(0); });
    QApplication::exec();
    // The recorder's own handler ran first, having been connected first.
    EXPECT_TRUE(writtenAtQuit);
}

TEST_F(SessionFileOfTheLog, ClosingTheProgramWritesTheLastLines)
{
    log().addLine("last");
    windows_.reset();
    EXPECT_EQ(sessionFileText(), "last\n");
}

TEST_F(SessionFileOfTheLog, AFailingWriteIsReportedOnceAndItsLinesWrittenLater)
{
    // A plain file under the folder's name makes it impossible to create the log folder, so
    // writing fails even for root.
    testing_support::writeBytes(stateHome_ / "voltaro", "a file where the folder should be");
    QStringList shown;
    QTimer reader;
    // The box is opened by the recorder's timer and not by a command, so a timer here waits for it
    // and presses OK.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    expectingDialog_ = true;
    reader.start(10);

    log().addLine("one");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 2000));
    log().addLine("two");
    // What the write timer does, at once.
    windows_->sessionLog->write();
    // The second write fails as well, but the user must not see another box for the same trouble.
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    const QString prefix = QString::fromStdString("The results log cannot be kept in " + logs().string() + "/");
    EXPECT_TRUE(shown[0].startsWith(prefix) && shown[0].endsWith(".log: Invalid filename.")) << shown[0].toStdString();

    std::filesystem::remove(stateHome_ / "voltaro");
    log().addLine("three");
    // The folder can now be created. The lines of both failed writes must come first and in order,
    // without loss or repetition.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sessionFileText() == "one\ntwo\nthree\n"; }, 2000)) << sessionFileText();
    reader.stop();
    expectingDialog_ = false;
}

}  // namespace
}  // namespace voltaro
