#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <ostream>

#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

// The calculator windows belong to the main window, which taskbars show alone,
// but are windows of their own that window managers stack as the user clicks.
// On X11 this is read back from the window properties that window managers and
// taskbars read.
class ShownCalculatorWindows : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        for (const CalculatorWindowRow& row : calculatorTable())
            openFromMainWindow(row);
        for (const std::string& name : calculators)
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(name))) << name;
    }

    static bool onX11() { return QGuiApplication::platformName() == "xcb"; }

    // xprop's line for `property` of `window`, or of the root window.
    static QString property(const QWidget& window, const char* property)
    {
        return xprop({"-id", QString::number(window.winId()), property});
    }

    static QString rootProperty(const char* property) { return xprop({"-root", property}); }

    static QString xprop(const QStringList& arguments)
    {
        QProcess xprop;
        xprop.start("xprop", arguments);
        xprop.waitForFinished();
        return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    }

    static QString hex(const QWidget& window) { return "0x" + QString::number(window.winId(), 16); }

    static std::vector<std::string> windowNamesWithMain() { return testing_support::windowNames(); }

    const std::vector<std::string> calculators = testing_support::calculatorWindowNames();
};

TEST_F(ShownCalculatorWindows, AreWindowsOfTheirOwnThatBelongToTheMainWindow)
{
    const QWindow* main = window("Form0").windowHandle();
    EXPECT_EQ(main->transientParent(), nullptr);
    for (const std::string& name : calculators) {
        EXPECT_TRUE(window(name).isWindow()) << name;
        EXPECT_EQ(window(name).windowHandle()->transientParent(), main) << name;
    }
}

// A window transient for the main window would stay above it, hiding the log.
TEST_F(ShownCalculatorWindows, AreNotTransientForTheMainWindowOnX11)
{
    if (!onX11() || QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "needs X11 and xprop";
    for (const std::string& name : windowNamesWithMain())
        EXPECT_FALSE(property(window(name), "WM_TRANSIENT_FOR").contains("window id")) << name;
}

TEST_F(ShownCalculatorWindows, StayOffTheTaskbarOnX11)
{
    if (!onX11() || QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "needs X11 and xprop";
    EXPECT_FALSE(property(window("Form0"), "_NET_WM_STATE").contains("SKIP_TASKBAR"));
    for (const std::string& name : calculators)
        EXPECT_TRUE(property(window(name), "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR")) << name;

    // Still so after closing and showing again: window managers drop the state of a hidden window.
    window("Form2").close();
    QTest::qWait(100);
    control<QPushButton>("Form0", "Button1").click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window("Form2")));
    EXPECT_TRUE(property(window("Form2"), "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
}

// Under a window manager (tests/display/CMakeLists.txt runs these under openbox
// with a tint2 taskbar), clicking into the main window brings it above the
// calculator windows, and a calculator's button brings its window back above
// it; a screenshot of the whole screen shows the taskbar.
TEST_F(ShownCalculatorWindows, TheActivatedWindowComesToTheFrontUnderAWindowManager)
{
    if (!onX11() || !rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id"))
        GTEST_SKIP() << "needs X11 with a window manager";
    // Bottom to top.
    const auto above = [this](const QWidget& upper, const QWidget& lower) {
        const QString stacking = rootProperty("_NET_CLIENT_LIST_STACKING").section('#', 1);
        return stacking.indexOf(hex(upper)) > stacking.indexOf(hex(lower)) && stacking.indexOf(hex(lower)) >= 0;
    };
    QWidget& main = window("Form0");
    QWidget& leyden = window("Form2");
    // What the window manager does when the user clicks the log: raise and activate.
    main.raise();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return above(main, leyden); })) << "the log stays behind";

    openFromMainWindow(*findCalculatorWindow("Form2"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&leyden));
    EXPECT_TRUE(QTest::qWaitFor([&] { return above(leyden, main); })) << "the button left its window behind";

    const QString folder = qEnvironmentVariable("VOLTARO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(main.screen()->grabWindow(0).save(QDir(folder).filePath("screen_with_taskbar.png"), "PNG"));
    }
}

// Under openbox, minimising any window of the program minimises them all;
// restoring the main window (its taskbar entry) brings every one back.
class MinimisedUnderAWindowManager : public ShownCalculatorWindows,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(MinimisedUnderAWindowManager, TheMainWindowComesBackWithEveryCalculatorWindow)
{
    if (!onX11() || !rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id"))
        GTEST_SKIP() << "needs X11 with a window manager";
    window(GetParam()).showMinimized();
    // Until the program has put its calculator windows away and the window manager
    // has hidden the main window: Qt counts a window minimised as soon as it asks,
    // and a restore asked before the window manager acted could be undone by it.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return window("Form0").isMinimized() &&
               std::ranges::none_of(calculators,
                                    [this](const std::string& name) {
                                        return window(name).isVisible() && !window(name).isMinimized();
                                    }) &&
               property(window("Form0"), "_NET_WM_STATE").contains("HIDDEN");
    }));
    // And until the program has taken in what the window manager said.
    QGuiApplication::sync();

    window("Form0").showNormal();
    for (const std::string& name : calculators) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window(name).isVisible() && !window(name).isMinimized() &&
                   !property(window(name), "_NET_WM_STATE").contains("HIDDEN");
        })) << name;
    }
    EXPECT_FALSE(window("Form0").isMinimized());
}

INSTANTIATE_TEST_SUITE_P(Windows, MinimisedUnderAWindowManager, ::testing::Values("Form0", "Form4"),
                         [](const auto& info) { return std::string(info.param); });

// Under a window manager, closing a dialog or a window that a calculator
// window opened gives the focus back to that window, not to the main window,
// so that Return then presses that window's buttons, not "More...".
struct FocusCase {
    const char* name;
    const char* window;
    const char* opens;  // a push button or a menu command of the window
    Qt::Key closesWith;
};

void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << c.window << " " << c.opens;
}

class FocusReturnsToTheOpener : public ShownCalculatorWindows, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusReturnsToTheOpener, WhenWhatItOpenedCloses)
{
    if (!onX11() || !rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id"))
        GTEST_SKIP() << "needs X11 with a window manager";
    const FocusCase& c = GetParam();
    QWidget& opener = window(c.window);
    openFromMainWindow(*findCalculatorWindow(c.window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));

    // The key goes to what opened once the window manager has activated it,
    // polled from the event loop a dialog runs; what never became active is
    // closed at the end, so that no dialog waits for ever.
    bool pressed = false;
    bool done = false;
    QTimer poll;
    QDeadlineTimer deadline(10'000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* opened = QApplication::activeWindow();
        if (opened && opened != &opener && opened->parentWidget() && opened->parentWidget()->window() == &opener) {
            poll.stop();
            QTest::keyClick(opened->focusWidget() ? opened->focusWidget() : opened, c.closesWith);
            pressed = done = true;
        } else if (deadline.hasExpired()) {
            poll.stop();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            for (QWidget* child : opener.findChildren<QWidget*>())
                if (child->isWindow() && child->isVisible())
                    child->close();
            done = true;
        }
    });
    poll.start(20);
    expectingDialog_ = true;
    if (auto* button = opener.findChild<QPushButton*>(c.opens))
        button->click();
    else
        control<QAction>(c.window, c.opens).trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15'000));
    expectingDialog_ = false;
    ASSERT_TRUE(pressed) << "what " << c.opens << " opened never became active";

    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
    // And stays so once the window manager has done what it does when a window closes.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeWindow(), &opener)
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), &opener);
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusReturnsToTheOpener,
                         ::testing::Values(FocusCase{"MaterialCancelled", "DielectricForm", "MaterialButton",
                                                     Qt::Key_Escape},
                                           FocusCase{"MaterialChosen", "Form2", "MaterialButton", Qt::Key_Return},
                                           FocusCase{"DesignSaveCancelled", "Form1", "Save1", Qt::Key_Escape},
                                           FocusCase{"DesignLoadCancelled", "Form1", "Load1", Qt::Key_Escape},
                                           FocusCase{"PlotClosed", "SphereGapForm", "PlotButton", Qt::Key_Escape},
                                           FocusCase{"TemplateClosed", "Form3", "Button2", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
