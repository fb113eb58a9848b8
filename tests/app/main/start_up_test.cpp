/*
 * Checks what the user meets in the main window and in the calculator windows opened from it, from
 * start-up to exit. Single tests cover the introduction, names, captions, icons, program exit and
 * minimising. The MainWindowButton tests run once for each row of calculatorTable(), with a
 * pointer to the row as parameter: they open its window through openFromMainWindow(), then check
 * what is shown, active or kept.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "app/voltaro_fixture.h"
#include "support/case_name.h"
#include "version.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using testing_support::VoltaroTest;

// Compared with the memo character for character, so a change of wording or version in the program
// must be made here too. An empty string stands for a blank line.
const QStringList introduction{
    "Several calculations for the construction of electrostatic machines and other high-voltage devices",
    "",
    "Written by the Voltaro developers",
    "Version 1.2 - 11/11/2002",
    "",
    "Van de Graaff: Voltage, current and energy calculations.",
    "Leyden jars: Shapes of the plates for a Leyden jar with a conical cup.",
    "2 disks from a plate: Maximum size of two disks cut from a rectangular plate.",
    "Spark gap: Ball-plane and two balls spark gap in normal air.",
    "Plate capacitor: Shape of the plates of a flat capacitor centered in a rectangular insulating plate.",
};

using StartUp = VoltaroTest;

// The calculator windows are built as they are first shown, so none costs start-up time.
TEST_F(StartUp, OnlyTheMainWindowIsBuiltAndShowsTheIntroductionWithTheFocusInIt)
{
    // Comes before the test looks up a window, so it sees what start-up alone has built.
    EXPECT_TRUE(windows_->calculatorWindows->built().empty());
    QWidget& main = window("Form0");
    // The window system activates a window in its own time, so the test waits before it looks at
    // the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // join() puts breaks only between the lines; the memo's last line ends with one as well.
    EXPECT_EQ(memo().toPlainText(), introduction.join(u'\n') + u'\n');
    EXPECT_EQ(main.focusWidget(), &memo());
    EXPECT_FALSE(memo().isReadOnly());
}

TEST_F(StartUp, TheApplicationIsNamedVoltaroAndEachWindowHasItsOwnCaption)
{
    EXPECT_EQ(QApplication::applicationName(), "Voltaro");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Voltaro");
    EXPECT_EQ(window("Form0").windowTitle(), "Electrostatic machine calculations");
    EXPECT_EQ(window("Form1").windowTitle(), "Van de Graaff generator calculator");
    EXPECT_EQ(window("Form2").windowTitle(), "Leyden jar calculations");
    EXPECT_EQ(window("Form3").windowTitle(), "Cutting 2 disks from a rectangular plate");
    EXPECT_EQ(window("Form4").windowTitle(), "Ball spark gap calculator");
    EXPECT_EQ(window("Form5").windowTitle(), "Plate capacitor");
}

// Window managers, taskbars and compositors match the windows to the desktop entry and its icon.
TEST_F(StartUp, EveryWindowCarriesTheIconAndTheDesktopEntryName)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), applicationId);
    for (const std::string& name : testing_support::windowNames()) {
        const QList<QSize> sizes = window(name).windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(64, 64))) << name;
    }
}

TEST_F(StartUp, ClosingTheMainWindowEndsTheProgramWithCalculatorWindowsOpen)
{
    control<QPushButton>("Form0", "Button3").click();
    control<QPushButton>("Form0", "Button5").click();
    // A zero timer fires only once exec() runs, so the close happens inside the event loop that it
    // has to end.
    QTimer::singleShot(0, &window("Form0"), &QWidget::close);
    // Keeps a failure from hanging; goes with the window, so it cannot end a later test.
    QTimer::singleShot(10000, &window("Form0"), [] { QCoreApplication::exit(1); });
    // 0 comes from the close, 1 from the ten-second timer.
    EXPECT_EQ(QApplication::exec(), 0);
}

// A main-window button, or a "More..." menu entry, and the window it shows.
class MainWindowButton : public VoltaroTest, public ::testing::WithParamInterface<const CalculatorWindowRow*> {
protected:
    void open() const { openFromMainWindow(*GetParam()); }
    QWidget& shown() const { return window(std::string(GetParam()->name)); }
};

TEST_P(MainWindowButton, PressedTwiceShowsItsWindowOnceAndActivatesIt)
{
    open();
    open();
    EXPECT_TRUE(shown().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown()));
    // topLevelWidgets() lists hidden windows too, so only the visible ones are counted: the main
    // window and the one opened make 2, and a second copy would make 3.
    qsizetype visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        visible += w->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 2);
}

TEST_P(MainWindowButton, ReopensItsWindowAsItWasClosed)
{
    open();
    // The pointer is used again after the window is closed and reopened, so closing must hide the
    // window and not destroy it.
    QLineEdit* box = shown().findChild<QLineEdit*>();
    box->setText("12.5");
    // Radio buttons with the same parent exclude each other, so each one checked here clears the
    // one before it.
    for (auto* item : shown().findChildren<QRadioButton*>())
        item->setChecked(true);  // the last item of each group
    shown().resize(shown().size() + QSize(40, 30));
    shown().move(shown().pos() + QPoint(25, 15));
    // Read back rather than computed, as the window's size limits may alter the resize.
    const QRect geometry = shown().geometry();

    EXPECT_TRUE(shown().close());
    EXPECT_FALSE(shown().isVisible());
    open();

    EXPECT_TRUE(shown().isVisible());
    EXPECT_EQ(box->text(), "12.5");
    for (auto* item : shown().findChildren<QRadioButton*>())
        EXPECT_EQ(item->isChecked(), item == item->parentWidget()->findChildren<QRadioButton*>().last())
            << item->objectName().toStdString();
    EXPECT_EQ(shown().geometry(), geometry);
}

TEST_P(MainWindowButton, LeavesAMinimisedWindowMinimised)
{
    open();
    shown().setWindowState(Qt::WindowMinimized);
    open();
    EXPECT_TRUE(shown().isMinimized());
}

// The tests keep these pointers, so the table must outlive them; the loop takes rows by reference,
// since the address of a copy would dangle.
std::vector<const CalculatorWindowRow*> allRows()
{
    std::vector<const CalculatorWindowRow*> rows;
    for (const CalculatorWindowRow& row : calculatorTable())
        rows.push_back(&row);
    return rows;
}

// The row's name ends the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowButton, ::testing::ValuesIn(allRows()),
                         [](const auto& info) { return std::string(info.param->name); });

using Minimise = VoltaroTest;

TEST_F(Minimise, TheMainWindowTakesTheOpenCalculatorWindowsWithIt)
{
    control<QPushButton>("Form0", "Button3").click();
    control<QPushButton>("Form0", "Button4").click();

    window("Form0").setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(window("Form1").isVisible());
    EXPECT_FALSE(window("Form4").isVisible());

    window("Form0").setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window("Form1").isVisible());
    EXPECT_TRUE(window("Form4").isVisible());
    // Never opened, so restoring the main window must not bring it up.
    EXPECT_FALSE(window("Form2").isVisible());
}

}  // namespace
}  // namespace voltaro
