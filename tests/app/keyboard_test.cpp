#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <optional>

#include "core/calculator.h"
#include "voltaro_fixture.h"

namespace voltaro {
namespace {

using Keyboard = testing_support::VoltaroTest;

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
    EXPECT_EQ(QApplication::focusWidget(), &control<QPushButton>("Form0", "Button5"));
    EXPECT_EQ(memo().toPlainText(), text);

    memo().setFocus();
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
    for (QPushButton* button : buttons) {
        const QSignalSpy pressed(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
        EXPECT_EQ(pressed.count(), 2) << button->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ButtonKeys, ::testing::ValuesIn(testing_support::windowNames()),
                         [](const auto& info) { return info.param; });

TEST_F(Keyboard, ReturnOnAMainWindowButtonOpensItsWindow)
{
    QTest::keyClick(&control<QPushButton>("Form0", "Button4"), Qt::Key_Return);
    EXPECT_TRUE(window("Form4").isVisible());
}

struct BoxCase {
    const char* window;
    const char* calculator;
    const char* button;  // the one the calculator's boxes press
    const char* other;   // another button of the window, or nullptr
};

class BoxReturn : public testing_support::VoltaroTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxReturn, ReturnInAnEditBoxPressesTheButtonThatCalculatesWithIt)
{
    const BoxCase& c = GetParam();
    auto& button = control<QPushButton>(c.window, c.button);
    const QSignalSpy pressed(&button, &QAbstractButton::clicked);
    std::optional<QSignalSpy> otherPressed;
    if (c.other)
        otherPressed.emplace(&control<QPushButton>(c.window, c.other), &QAbstractButton::clicked);
    window(c.window).show();

    int keys = 0;
    for (const FieldInfo& field : findCalculator(c.calculator)->fields) {
        auto& box = control<QLineEdit>(c.window, std::string(field.name));
        box.setFocus();
        QTest::keyClick(&box, ++keys % 2 ? Qt::Key_Return : Qt::Key_Enter);
        EXPECT_EQ(pressed.count(), keys) << field.name;
    }
    if (otherPressed) {
        EXPECT_EQ(otherPressed->count(), 0);
    }
    EXPECT_GT(logLines().size(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, BoxReturn,
    ::testing::Values(BoxCase{"Form1", "vdg", "Button1", nullptr}, BoxCase{"Form2", "leyden", "Button1", nullptr},
                      BoxCase{"Form3", "disks", "Button1", nullptr}, BoxCase{"Form4", "gap", "Button1", nullptr},
                      BoxCase{"Form5", "plate", "Button1", "Button2"},
                      BoxCase{"Form5", "calibration", "Button2", "Button1"}),
    [](const auto& info) { return std::string(info.param.calculator); });

}  // namespace
}  // namespace voltaro
