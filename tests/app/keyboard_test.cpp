/*
 * Sends key presses to the windows and checks where the focus goes, which buttons count as clicked
 * and which windows close. One part follows Tab, Return and Enter in the main window; the suites
 * with parameters repeat a check over all window names, over each calculate button in the
 * calculator table, or over a list of drawing and plot windows. Clicks are counted by signal
 * spies, so a key that presses a button twice, or the wrong button, is noticed too.
 */
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/calculators/calculator_table.h"
#include "app/voltaro_fixture.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using Keyboard = testing_support::VoltaroTest;

QString qText(std::string_view text)
{
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST_F(Keyboard, TabAndShiftTabLeaveTheLogWhileEnterBreaksItsLine)
{
    QWidget& main = window("Form0");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_EQ(QApplication::focusWidget(), &memo());
    const QString text = memo().toPlainText();

    QTest::keyClick(&memo(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &control<QPushButton>("Form0", "Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &memo());
    QTest::keyClick(&memo(), Qt::Key_Backtab);
    // The last of the row: "More..." when there are further calculators.
    auto* more = main.findChild<QPushButton*>("MoreButton");
    // The tab order is a ring: going back from the log, which comes first, leads to the last
    // button.
    EXPECT_EQ(QApplication::focusWidget(), more ? more : &control<QPushButton>("Form0", "Button5"));
    // Compares the whole text, which shows that none of the Tab presses put a character into the
    // log.
    EXPECT_EQ(memo().toPlainText(), text);

    memo().setFocus();
    // With the cursor at the end, the two line breaks come after the old text, and the comparison
    // below can simply append them.
    memo().moveCursor(QTextCursor::End);
    QTest::keyClick(&memo(), Qt::Key_Return);
    QTest::keyClick(&memo(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), &memo());
    EXPECT_EQ(memo().toPlainText(), text + "\n\n");
}

class ButtonKeys : public testing_support::VoltaroTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ButtonKeys, ReturnAndEnterPressTheFocusedPushButton)
{
    QWidget& shown = window(GetParam());
    const auto buttons = shown.findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    // "Material..." opens its list as a dialog, dismissed here.
    const CalculatorWindowRow* row = findCalculatorWindow(GetParam());
    // The dialog keeps control inside keyClick() until it is closed, so no line after the key
    // press could close it. The timer still fires in the dialog's own event loop, every 10 ms, and
    // rejects it.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    dismiss.start(10);
    for (QPushButton* button : buttons) {
        const QSignalSpy pressed(button, &QAbstractButton::clicked);
        // Set anew for each button, so a dialog is expected from the material button alone. row is
        // null for a window that is not in the calculator table.
        expectingDialog_ = row && button->objectName() == qText(row->materialButton);
        // The focus is set each time because the press before may have opened another window and
        // taken it away.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
        // One click for Return and one for Enter.
        EXPECT_EQ(pressed.count(), 2) << button->objectName().toStdString();
    }
    expectingDialog_ = false;
}

INSTANTIATE_TEST_SUITE_P(Windows, ButtonKeys, ::testing::ValuesIn(testing_support::windowNames()),
                         [](const auto& info) { return info.param; });

TEST_F(Keyboard, ReturnOnAMainWindowButtonOpensItsWindow)
{
    QTest::keyClick(&control<QPushButton>("Form0", "Button4"), Qt::Key_Return);
    EXPECT_TRUE(window("Form4").isVisible());
}

struct BoxCase {
    std::string window;
    const Calculator* calculator;
    std::string button;               // the one the calculator's boxes press
    std::vector<std::string> others;  // the window's other calculate buttons
    // The calculator's boxes that no earlier button of the window reads: those press `button`.
    std::vector<std::string> boxes;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.window << " " << c.button;
}

// Every calculate button of every calculator window.
std::vector<BoxCase> boxCases()
{
    std::vector<BoxCase> cases;
    for (const CalculatorWindowRow& row : calculatorTable()) {
        // Shared by all buttons of a window, in table order: insert() succeeds only for the first
        // button that reads a box. If the first button reads a and b and the second b and c, the
        // first case gets a and b, the second only c.
        std::set<std::string_view> readBefore;
        for (const CalculateButton& button : row.calculateButtons) {
            BoxCase c{std::string(row.name), button.calculator, std::string(button.button), {}, {}};
            for (const CalculateButton& other : row.calculateButtons)
                if (&other != &button)
                    c.others.emplace_back(other.button);
            for (const FieldInfo& field : button.calculator->fields)
                if (readBefore.insert(field.name).second)
                    c.boxes.emplace_back(field.name);
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

class BoxReturn : public testing_support::VoltaroTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxReturn, ReturnInAnEditBoxPressesTheButtonThatCalculatesWithIt)
{
    const BoxCase& c = GetParam();
    auto& button = control<QPushButton>(c.window, c.button);
    const QSignalSpy pressed(&button, &QAbstractButton::clicked);
    // A QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers to
    // them.
    std::vector<std::unique_ptr<QSignalSpy>> othersPressed;
    for (const std::string& other : c.others)
        othersPressed.push_back(
            std::make_unique<QSignalSpy>(&control<QPushButton>(c.window, other), &QAbstractButton::clicked));
    window(c.window).show();

    // Without boxes the loop would send no key and the test would pass having checked nothing.
    ASSERT_FALSE(c.boxes.empty());
    int keys = 0;
    for (const std::string& name : c.boxes) {
        auto& box = control<QLineEdit>(c.window, name);
        // The air's pressure or altitude, each read (and enabled) once chosen.
        if (auto* air = window(c.window).findChild<QGroupBox*>("air_given_by"))
            for (QRadioButton* item : air->findChildren<QRadioButton*>())
                if (!box.isEnabled())
                    item->click();
        // A disabled box takes no focus or typing. The loop above clicks the air's choices one
        // after another and stops clicking once the box is enabled.
        ASSERT_TRUE(box.isEnabled()) << name;
        box.setFocus();
        // Alternates the two keys: Return for the first box, Enter for the second. keys is also
        // the total so far, so each press must add exactly one click.
        QTest::keyClick(&box, ++keys % 2 ? Qt::Key_Return : Qt::Key_Enter);
        EXPECT_EQ(pressed.count(), keys) << name;
    }
    for (const auto& otherPressed : othersPressed)
        EXPECT_EQ(otherPressed->count(), 0);
    EXPECT_GT(logLines().size(), 11);
}

// Named by calculator alone, so a calculator may belong to only one button in the table;
// GoogleTest refuses a name that occurs twice.
INSTANTIATE_TEST_SUITE_P(Calculators, BoxReturn, ::testing::ValuesIn(boxCases()),
                         [](const auto& info) { return std::string(info.param.calculator->name); });

struct OwnWindowCase {
    const char* name;
    const char* window;     // the calculator window
    const char* button;     // its button that opens it
    const char* className;  // of the window it opens
};

// The windows a calculator window opens for its drawings and plots.
class OwnWindowKeys : public testing_support::VoltaroTest, public ::testing::WithParamInterface<OwnWindowCase> {
protected:
    // The window, active for the keys a test sends, whatever a window manager
    // makes of a window that no user's click opened.
    QWidget& open()
    {
        const OwnWindowCase& c = GetParam();
        window(c.window).show();
        control<QPushButton>(c.window, c.button).click();
        // The opened window is a QObject child of the calculator window, among its ordinary
        // controls; isWindow() tells them apart. inherits() compares the class name as text, so
        // the cases give it with its namespace.
        for (QWidget* child : window(c.window).findChildren<QWidget*>())
            if (child->isWindow() && child->inherits(c.className)) {
                QApplication::setActiveWindow(child);
                return *child;
            }
        throw std::logic_error(std::string(c.button) + " opened no " + c.className);
    }
};

TEST_P(OwnWindowKeys, TabReachesEveryButtonAndEachHasAMnemonicOfItsOwn)
{
    QWidget& shown = open();
    std::set<QWidget*> reached;
    for (int i = 0; i < 100; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    std::map<QKeySequence, QString> mnemonics;
    // Keeps the first caption for each key, so a clash is reported with both captions. A caption
    // without a mnemonic is not entered, and any number of labels may have none.
    const auto mnemonicOf = [&mnemonics](const QString& caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) {
            EXPECT_TRUE(mnemonics.emplace(key, caption).second)
                << caption.toStdString() << " and " << mnemonics[key].toStdString();
        }
        return key;
    };
    for (QLabel* label : shown.findChildren<QLabel*>())
        mnemonicOf(label->text());
    for (QPushButton* button : shown.findChildren<QPushButton*>()) {
        const std::string name = button->objectName().toStdString();
        // A button must have a mnemonic, where a label may go without.
        EXPECT_FALSE(mnemonicOf(button->text()).isEmpty()) << name;
        // Tab passes over a disabled button, so only its mnemonic is checked.
        if (button->isEnabled()) {
            EXPECT_TRUE(reached.contains(button)) << name;
        }
    }
}

TEST_P(OwnWindowKeys, EscapeClosesTheWindow)
{
    // Closing may delete the window, so it is held by a QPointer, and both a deleted and a hidden
    // window count as closed.
    const QPointer<QWidget> shown = &open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(!shown || !shown->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OwnWindowKeys,
    ::testing::Values(OwnWindowCase{"Template", "Form2", "Button2", "voltaro::TemplateWindow"},
                      OwnWindowCase{"Plot", "Form4", "PlotButton", "voltaro::PlotWindow"},
                      OwnWindowCase{"MachinePlot", "MachineForm", "PlotButton", "voltaro::PlotWindow"},
                      OwnWindowCase{"ToroidField", "ToroidForm", "FieldButton", "voltaro::FieldWindow"},
                      OwnWindowCase{"AssemblyField", "ElectrodesForm", "FieldButton", "voltaro::FieldWindow"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
