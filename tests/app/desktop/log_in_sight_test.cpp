#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBlock>
#include <QtTest/QTest>

#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

// Under a window manager with a panel (tests/display/CMakeLists.txt runs these
// under openbox with tint2), the windows that the main window's "More..."
// menu and the calculator windows open leave the log's last line in sight:
// after each opens and its calculation appends to the log, no window stacked
// above the main window covers that line, as the window manager has placed
// and framed them.
class LogInSight : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xwininfo").isEmpty() ||
            !run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            GTEST_SKIP() << "needs X11 with a window manager, xprop and xwininfo";
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window("Form0")));
    }

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    static QString id(const QWidget& window) { return "0x" + QString::number(window.winId(), 16); }

    // The outer frame of `window` as the X server has it (the client's place
    // and size, and the frame the window manager put around it), in the
    // program's pixels, which a scale factor makes larger than the screen's.
    static QRect frameOf(const QWidget& window)
    {
        const QRect native = nativeFrameOf(window);
        const qreal scale = window.devicePixelRatio();
        return QRectF(QPointF(native.topLeft()) / scale, QSizeF(native.size()) / scale).toAlignedRect();
    }

    static QRect nativeFrameOf(const QWidget& window)
    {
        const QString info = run("xwininfo", {"-id", id(window)});
        const auto number = [&info](const char* name) {
            return QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
        };
        const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                           number("Height"));
        // left, right, top, bottom
        const QStringList extents = run("xprop", {"-id", id(window), "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
        if (extents.size() != 4)
            return client;
        return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                               extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    }

    // The program's windows stacked above the main window, bottom to top.
    static QList<QWidget*> above(const QWidget& main)
    {
        const QString stacking = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
        QList<QWidget*> found;
        const qsizetype mainAt = stacking.indexOf(id(main));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main && window->isVisible() && stacking.indexOf(id(*window)) > mainAt)
                found << window;
        return found;
    }

    // Where the last line the log holds shows on the screen.
    QRect lastLine() const
    {
        QTextBlock block = memo().document()->lastBlock();
        while (block.isValid() && block.text().isEmpty())
            block = block.previous();
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect end = memo().cursorRect(cursor);
        const QRect line(0, end.top(), memo().viewport()->width(), end.height());
        return {memo().viewport()->mapToGlobal(line.topLeft()), line.size()};
    }

    // A window that the log's five own calculator windows, which open at their
    // designed places, are not.
    static bool isNewer(const QWidget& window)
    {
        const CalculatorWindowRow* row = findCalculatorWindow(window.objectName().toStdString());
        return !row || row->mainWindowButton.empty();
    }

    void expectLastLineInSight(const std::string& after)
    {
        // Until the window manager has placed and framed what opened.
        QTest::qWait(200);
        QGuiApplication::sync();
        const QRect line = lastLine();
        ASSERT_TRUE(memo().viewport()->rect().contains(memo().viewport()->mapFromGlobal(line.center())))
            << "the log does not show its last line, after " << after;
        const QRect available = window("Form0").screen()->availableGeometry();
        for (const QWidget* shown : above(window("Form0"))) {
            const QRect frame = frameOf(*shown);
            const std::string name = shown->windowTitle().toStdString();
            EXPECT_TRUE(available.contains(frame)) << name << " off the screen, after " << after;
            if (isNewer(*shown)) {
                EXPECT_FALSE(frame.intersects(line)) << name << " covers the log's last line, after " << after;
            }
        }
        const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
        if (!folder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(folder));
            window("Form0").screen()->grabWindow(0).save(
                QDir(folder).filePath(QString::fromStdString("log_in_sight_after_" + after + ".png")), "PNG");
        }
    }

    void calculateIn(const CalculatorWindowRow& row)
    {
        control<QPushButton>(std::string(row.name), std::string(row.calculateButtons.front().button)).click();
    }
};

TEST_F(LogInSight, AsEachNewerWindowOpensAndCalculates)
{
    const CalculatorWindowRow* firstNewer = nullptr;
    for (const CalculatorWindowRow& row : calculatorTable()) {
        if (!row.mainWindowButton.empty())
            continue;
        if (!firstNewer)
            firstNewer = &row;
        openFromMainWindow(row);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(std::string(row.name)))) << row.name;
        calculateIn(row);
        expectLastLineInSight(std::string(row.name));
    }
    ASSERT_NE(firstNewer, nullptr);

    const std::string plotted(firstNewer->name);
    window(plotted).raise();
    window(plotted).activateWindow();
    control<QPushButton>(plotted, std::string(firstNewer->plotButton)).click();
    calculateIn(*firstNewer);
    expectLastLineInSight("Plot");

    const CalculatorWindowRow& leyden = *findCalculatorWindow("Form2");
    openFromMainWindow(leyden);
    control<QPushButton>("Form2", std::string(leyden.cuttingTemplateButton)).click();
    calculateIn(leyden);
    expectLastLineInSight("CuttingTemplate");

    control<QAction>("Form0", "History1").trigger();
    calculateIn(*firstNewer);
    expectLastLineInSight("History");
}

}  // namespace
}  // namespace voltaro
