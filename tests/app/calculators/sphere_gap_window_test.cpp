/*
 * Fills in the sphere gap window's boxes, starts its calculations with Return or a button, and
 * checks what reaches the log. The fixture opens the window from the main window before each test
 * and waits until it is active. The parameterized test gives one list of texts both to the boxes
 * and to printedBy, so the two results must agree entry for entry. A voltage out of reach has to
 * leave the log alone and put the focus back in its box.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "app/voltaro_fixture.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::printedBy;
using testing_support::PrintTo;

struct KeyboardCase {
    const char* name;
    QStringList texts;  // NAME=TEXT of the window's boxes
    const char* box;    // the box Return is pressed in
    const char* calculator;
};

// WithParamInterface adds the parameter while VoltaroTest stays the base, so TEST_F and TEST_P can
// share this fixture. GetParam is valid only in the TEST_P.
class SphereGapWindow : public testing_support::VoltaroTest, public ::testing::WithParamInterface<KeyboardCase> {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        openFromMainWindow(*findCalculatorWindow("SphereGapForm"));
        // Key presses and focus checks need an active window; a failure here is fatal, so the test
        // body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window("SphereGapForm")));
    }

    QLineEdit& box(const QString& name) const { return control<QLineEdit>("SphereGapForm", name.toStdString()); }
};

TEST_F(SphereGapWindow, OpensFromTheMoreMenuWithItsCaption)
{
    EXPECT_EQ(control<QAction>("Form0", "SphereGapForm").text(), "Sphere gap voltmeter");
    EXPECT_EQ(window("SphereGapForm").windowTitle(), "Sphere gap voltmeter");
}

// Return in a box presses the button that box belongs to, which appends what
// voltaro-calc prints for the same texts.
TEST_P(SphereGapWindow, ReturnAppendsWhatVoltaroCalcPrints)
{
    const KeyboardCase& c = GetParam();
    for (const QString& text : c.texts) {
        // Splits at the first equals sign: "diameter=2" gives position 8, so the box is "diameter"
        // and its text "2".
        const qsizetype equals = text.indexOf(u'=');
        box(text.left(equals)).setText(text.mid(equals + 1));
    }
    // Counted before the key press. With two lines in the log this is 3, the empty last entry
    // included, so the first appended line takes index 2, which is before - 1.
    const qsizetype before = logLines().size();
    box(QString::fromUtf8(c.box)).setFocus();
    QTest::keyClick(&box(QString::fromUtf8(c.box)), Qt::Key_Return);

    // The log's last line break leaves an empty last entry, as the output's does.
    const QStringList appended = logLines().mid(before - 1);
    EXPECT_EQ(appended, printedBy(QString::fromUtf8(c.calculator), c.texts));
    // Equality alone would also hold if both sides were empty; this demands at least five entries.
    EXPECT_GT(appended.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SphereGapWindow,
                         ::testing::Values(KeyboardCase{"CalculateFromTheSpacing",
                                                        {"diameter=2", "spacing=0.75", "temperature=30", "pressure=95"},
                                                        "spacing",
                                                        "spheregap"},
                                           KeyboardCase{"SpacingForAVoltage",
                                                        {"diameter=10", "voltage=84", "temperature=0", "pressure=100"},
                                                        "voltage",
                                                        "spheregap_spacing"},
                                           KeyboardCase{
                                               "SpacingOutsideTheCalibratedRange",
                                               {"diameter=1.5", "voltage=2.5", "temperature=20", "pressure=101.325"},
                                               "voltage",
                                               "spheregap_spacing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SphereGapWindow, AVoltageNoSpacingReachesSaysWhatTheSpheresReachAndAppendsNothing)
{
    box("voltage").setText("300");
    // Taken before the click, so that the comparison below catches any change to the log's text.
    const QString log = memo().toPlainText();
    const auto shown = clickExpectingBox(control<QPushButton>("SphereGapForm", "Button2"));

    // Fatal, because without a message box there is no text worth comparing.
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.text.startsWith("No spacing sparks over at 300 kV: breakdown voltage only reaches "))
        << shown.text.toStdString();
    EXPECT_EQ(memo().toPlainText(), log);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == &box("voltage"); }));
}

}  // namespace
}  // namespace voltaro
