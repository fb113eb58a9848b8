/*
 * Drives the second button of a calculator window by keyboard, once through Return in the voltage
 * box and once through Tab and Space. The fixture opens the window from the main window and fills
 * its boxes from the case; each test then reads the lines the log gained. The Return test also
 * compares them with what printedBy gives for the same texts.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <string>

#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

using testing_support::printedBy;

// One list of texts fills the boxes and forms the arguments for printedBy, so both calculations
// start from the same input.
struct SecondButtonCase {
    const char* window;
    const char* caption;  // of its second button
    QStringList texts;    // NAME=TEXT of the window's boxes
    const char* calculator;
    const char* answer;  // the line that answers the question
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
void PrintTo(const SecondButtonCase& c, std::ostream* os)
{
    *os << c.window;
}

// "What thickness stands 50 kV?" in one step: the voltage typed, then Return,
// or Tab to the button and Space.
class SecondButton : public testing_support::VoltaroTest, public ::testing::WithParamInterface<SecondButtonCase> {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        openFromMainWindow(*findCalculatorWindow(GetParam().window));
        // Keyboard focus needs an active window; a failure here also keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(GetParam().window)));
        for (const QString& text : GetParam().texts) {
            // Splits at the first equals sign: "surface_factor=0.8" puts "0.8" into the box
            // surface_factor.
            const qsizetype equals = text.indexOf(u'=');
            box(text.left(equals)).setText(text.mid(equals + 1));
        }
    }

    QLineEdit& box(const QString& name) const { return control<QLineEdit>(GetParam().window, name.toStdString()); }

    // The lines appended since `before` lines, the log's last line break leaving an empty last entry as the output's
    // does.
    QStringList appendedSince(qsizetype before) const { return logLines().mid(before - 1); }
};

TEST_P(SecondButton, ReturnInTheVoltageAppendsWhatVoltaroCalcPrints)
{
    const SecondButtonCase& c = GetParam();
    EXPECT_EQ(control<QPushButton>(c.window, "Button2").text(), c.caption);
    // Counts the empty last entry too: with 5 entries before, the appended lines start at index 4.
    const qsizetype before = logLines().size();
    box("voltage").setFocus();
    QTest::keyClick(&box("voltage"), Qt::Key_Return);

    const QStringList appended = appendedSince(before);
    EXPECT_EQ(appended, printedBy(QString::fromUtf8(c.calculator), c.texts));
    ASSERT_GT(appended.size(), 2);
    EXPECT_EQ(appended[1], c.answer);
}

TEST_P(SecondButton, TabFromTheVoltageReachesTheButtonThatAnswers)
{
    const SecondButtonCase& c = GetParam();
    const qsizetype before = logLines().size();
    box("voltage").setFocus();
    QTest::keyClick(&box("voltage"), Qt::Key_Tab);
    auto& button = control<QPushButton>(c.window, "Button2");
    // keyClick sends Space straight to the button whatever has the focus, so only this check
    // proves the tab order.
    ASSERT_TRUE(button.hasFocus());
    QTest::keyClick(&button, Qt::Key_Space);

    const QStringList appended = appendedSince(before);
    ASSERT_GT(appended.size(), 2);
    EXPECT_EQ(appended[1], c.answer);
}

// The second answer can be checked by hand: 50 kV times 3, over 20 kV/mm, is 7.5 mm or 0.75 cm.
// Test names come from the window alone, so a window can appear in one case only.
INSTANTIATE_TEST_SUITE_P(Windows, SecondButton,
                         ::testing::Values(SecondButtonCase{"TerminalForm",
                                                            "Radius for a voltage",
                                                            {"voltage=300", "height=100", "surface_factor=0.8"},
                                                            "terminal_radius",
                                                            "Radius for a corona onset at 300 kV: 13.0081 cm"},
                                           SecondButtonCase{"DielectricForm",
                                                            "Thickness for a voltage",
                                                            {"voltage=50", "dielectric_strength=20", "safety_factor=3"},
                                                            "dielectric_thickness",
                                                            "Thickness for a working voltage of 50 kV: 0.75 cm"}),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace voltaro
