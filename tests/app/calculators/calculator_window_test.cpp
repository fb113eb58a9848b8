/*
 * Presses the buttons of the calculator windows and compares what reaches the log with what the
 * core calculators give for the same inputs. The parameterized tests run once for each calculate
 * button in calculatorTable(), so a new window is covered by its row there. The other tests fix
 * what single windows do around a calculation: the message box after a fault, the focus after a
 * refused text, the warning line and the boxes that a choice disables.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest/QTest>

#include "app/calculators/radio_group.h"
#include "app/voltaro_fixture.h"
#include "core/calculator.h"
#include "core/catalogue.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "support/case_name.h"
#include "support/worked_examples.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

// The size is passed along because a string_view need not end in a null byte.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines the calculator appends for `in`, as the log shows them.
QStringList coreLines(const Calculator& calculator, const Inputs& in)
{
    LineList sink;
    // A fault is swallowed on purpose: the lines added before it stay in the sink, and the window
    // is expected to append those same lines.
    try {
        calculator.run(in, sink);
    } catch (const Error&) {
    }
    QStringList lines;
    for (const std::string& line : sink.lines())
        lines << QString::fromStdString(line);
    return lines;
}

// One parameter of the suite. It copies the two names but only points at the calculator, which
// must outlive the tests.
struct ButtonCase {
    std::string window;
    std::string button;
    const Calculator* calculator;
};

// GoogleTest finds this by the argument's type and names a failing case by its window and button.
void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.window << " " << c.button;
}

// Every calculate button of every calculator window.
std::vector<ButtonCase> calculateButtons()
{
    // Runs while GoogleTest registers the tests, before a fixture has built a window, so it reads
    // only the table.
    std::vector<ButtonCase> cases;
    for (const CalculatorWindowRow& row : calculatorTable())
        for (const CalculateButton& button : row.calculateButtons)
            cases.push_back({std::string(row.name), std::string(button.button), button.calculator});
    return cases;
}

// Finds the window, button and calculator of its parameter anew at each call, so a test body needs
// no set-up of its own.
class CalculatorButton : public testing_support::VoltaroTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    const Calculator& calculator() const { return *GetParam().calculator; }
    QPushButton& button() const { return control<QPushButton>(GetParam().window, GetParam().button); }

    // Presses the button and returns the lines it appended.
    QStringList press()
    {
        // The log's text ends with a line break, so its last entry is empty and the first new line
        // takes that entry's place. With 11 entries before and 24 after, mid(10, 13) gives the 13
        // new lines without the empty one at the end.
        const qsizetype before = logLines().size();
        button().click();
        return logLines().mid(before - 1, logLines().size() - before);
    }
};

TEST_P(CalculatorButton, WindowDefaultsAreTheCalculatorsDefaults)
{
    const std::string window = GetParam().window;
    for (const FieldInfo& field : calculator().fields) {
        EXPECT_EQ(control<QLineEdit>(window, std::string(field.name)).text(), qText(field.defaultText));
        // Labels are looked for by their text, not by a name: one label anywhere in the window
        // with the field's text is enough.
        bool labelled = false;
        for (QLabel* label : this->window(window).findChildren<QLabel*>())
            labelled = labelled || label->text() == qText(field.label);
        EXPECT_TRUE(labelled) << field.label;
    }
    for (const ChoiceInfo& choice : calculator().choices) {
        auto& group = control<QGroupBox>(window, std::string(choice.name));
        EXPECT_EQ(group.title(), qText(choice.caption));
        QStringList items;
        // The items are compared as a list, so their order counts too: an item's index is what the
        // calculator is given.
        for (QRadioButton* item : group.findChildren<QRadioButton*>())
            items << item->text();
        QStringList expected;
        for (std::string_view item : choice.items)
            expected << qText(item);
        EXPECT_EQ(items, expected);
        EXPECT_EQ(itemIndex(group), choice.defaultIndex);
    }
}

TEST_P(CalculatorButton, AppendsTheCalculatorsLinesForWhatTheWindowShows)
{
    const std::string window = GetParam().window;
    Inputs in = calculator().defaults();
    // The first press comes before a box is touched, so it shows that the window as opened gives
    // the calculator's default result.
    EXPECT_EQ(press(), coreLines(calculator(), in));

    // Every box and group read: nudge each one and press again.
    for (const FieldInfo& field : calculator().fields) {
        // Stays a number but differs from the default: "3" becomes "3.5" and "6.75" becomes
        // "6.751".
        std::string nudged(field.defaultText);
        nudged += nudged.find('.') == std::string::npos ? ".5" : "1";
        control<QLineEdit>(window, std::string(field.name)).setText(QString::fromStdString(nudged));
        in.setText(field.name, nudged);
    }
    for (const ChoiceInfo& choice : calculator().choices) {
        control<QGroupBox>(window, std::string(choice.name)).findChildren<QRadioButton*>().last()->setChecked(true);
        // The last item's index, matching the radio button checked above: 2 for a group of three.
        in.setChoice(choice.name, static_cast<int>(choice.items.size()) - 1);
    }
    const QStringList expected = coreLines(calculator(), in);
    // Guards the comparison below: if the changed inputs gave the default lines, a window that
    // ignored its boxes would pass as well.
    ASSERT_NE(expected, coreLines(calculator(), calculator().defaults()));
    EXPECT_EQ(press(), expected);
}

// The windows follow the catalogue: one for each entry, in its order, with a
// button for what the entry offers and none for what it does not.
TEST(CalculatorTable, HasOneWindowForEachCatalogueEntryInItsOrder)
{
    const auto rows = calculatorTable();
    const auto entries = catalogue();
    // Has to stop the test here, since the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), entries.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CalculatorWindowRow& row = rows[i];
        const CatalogueEntry& entry = entries[i];
        SCOPED_TRACE(std::string(row.name));
        // Compares addresses: the row must return the catalogue's own calculator, not an equal
        // one.
        EXPECT_EQ(&row.calculator(), entry.calculator);
        // One button for the entry's own calculator and one for each second calculation, so an
        // entry with two of those needs three.
        EXPECT_EQ(row.calculateButtons.size(), 1 + entry.secondCalculations.size());
        // An empty button name stands for no button, here and for the material below.
        EXPECT_EQ(row.cuttingTemplateButton.empty(), entry.cuttingTemplate == nullptr);
        EXPECT_EQ(row.materialButton.empty(), entry.calculator->materialFills.empty());
        // Exactly one of the two names is empty: a window opens either from the main window or
        // from the More menu, not from both and not from neither.
        EXPECT_NE(row.mainWindowButton.empty(), row.moreMenuEntry.empty());
    }
}

// The calculator's name becomes the test's name, so it must be unique among the buttons and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, CalculatorButton, ::testing::ValuesIn(calculateButtons()),
                         [](const auto& info) { return std::string(info.param.calculator->name); });

// Opens the window as a user does, by its button on the main window, and waits until it is active,
// because the focus is checked later. An ASSERT that fails in SetUp() keeps the test body from
// running.
class VanDeGraaffWindowTest : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        control<QPushButton>("Form0", "Button3").click();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window("Form1")));
    }

    QLineEdit& box(const char* name) const { return control<QLineEdit>("Form1", name); }
    QPushButton& calculate() const { return control<QPushButton>("Form1", "Button1"); }
};

TEST_F(VanDeGraaffWindowTest, CalculateAppendsTheWorkedExample)
{
    calculate().click();
    QStringList expected;
    for (const std::string& line : testing_support::vanDeGraaffWorkedExample)
        expected << QString::fromStdString(line);
    // The empty entry after the last line break, which linesAfter() leaves in and press() above
    // cuts off.
    expected << "";
    EXPECT_EQ(linesAfter(10), expected);
}

TEST_F(VanDeGraaffWindowTest, AFaultShowsTheMessageBoxAndStopsAtItsStep)
{
    // A width of zero is a valid number, so it passes the reading of the boxes and fails only at
    // the step that divides by it.
    box("Ewidth").setText("0");
    const auto shown = clickExpectingBox(calculate());

    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, "Floating point division by zero.");
    EXPECT_EQ(shown.caption, "Voltaro");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QMessageBox::Ok);
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);

    const QStringList appended = linesAfter(10);
    ASSERT_EQ(appended.size(), 12);  // eleven lines and the final line break
    // Index 10 is the eleventh line, the last one before the fault: what was worked out up to
    // there stays in the log.
    EXPECT_EQ(appended[10], "Pulley rotation speed 1948.82 rpm");
    EXPECT_EQ(box("Ewidth").text(), "0");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window("Form1")));
}

TEST_F(VanDeGraaffWindowTest, ARefusedTextGetsTheFocusWithItsTextSelected)
{
    // A comma is not taken as a decimal point, so this text is refused while the boxes are read.
    box("Eturns").setText("6,75");
    const auto shown = clickExpectingBox(calculate());

    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, QString::fromStdString(messageBoxText(malformedNumberMessage("6,75"))));
    // Only the empty entry at the end: unlike a fault in a later step, a refused text leaves no
    // line behind.
    EXPECT_EQ(linesAfter(10), QStringList({""}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window("Form1")));
    // Under a window manager the focus comes back when it has activated the window.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == &box("Eturns"); }));
    // With the whole text selected, the next key typed replaces it.
    EXPECT_EQ(box("Eturns").selectedText(), "6,75");
}

// Works on Form5, whose calculation can give warnings; calculate() changes the capacitance alone
// and leaves the other boxes at what they hold.
class WarningLineTest : public testing_support::VoltaroTest {
protected:
    QLabel& line() const { return control<QLabel>("Form5", "Lwarning"); }
    void calculate(const QString& capacitance)
    {
        control<QLineEdit>("Form5", "Ec").setText(capacitance);
        control<QPushButton>("Form5", "Button1").click();
    }
};

// A plate of 1000 pF does not fit its dielectric: the line under the buttons
// says so, the log keeps its lines alone, and the next calculation clears it.
TEST_F(WarningLineTest, ShowsTheWarningsOfTheLastCalculationOnly)
{
    window("Form5").show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window("Form5")));
    EXPECT_TRUE(line().text().isEmpty());

    // Taken before the first warning, as the measure for the checks below: the width and the place
    // of the controls must not change, and the height must come back at the end.
    const qsizetype before = logLines().size();
    const QSize size = window("Form5").size();
    const QPoint controlsAt = control<QScrollArea>("Form5", "ClientArea").mapTo(&window("Form5"), QPoint());
    calculate("1000");
    const QString plate =
        "Warning: the capacitor plate, 28.5728 x 28.5728 cm, is larger than its dielectric, 10 x 10 cm";
    const QString disk = "Warning: the disk plate, 32.3309 cm across, is larger than its dielectric, 10 x 10 cm";
    // Every warning whole, each on its own lines, beside the warning icon; the
    // window as much taller as the lines need, no wider.
    EXPECT_EQ(line().text(), plate + "\n" + disk);
    EXPECT_TRUE(line().isVisible());
    EXPECT_TRUE(control<QLabel>("Form5", "Lwarningicon").isVisible());
    // Lets the layout settle first; the sizes read below could otherwise be those from before the
    // text was set.
    QApplication::processEvents();
    // The height the wrapped text needs at this width, so no part of a warning is cut off. The
    // next check asks for two text lines at least, one for each warning.
    EXPECT_GE(line().height(), line().heightForWidth(line().width()));
    EXPECT_GE(line().height(), 2 * line().fontMetrics().lineSpacing());
    EXPECT_EQ(window("Form5").width(), size.width());
    // The label's lower edge in the window's coordinates: the window must have grown enough to
    // hold it.
    EXPECT_LE(line().mapTo(&window("Form5"), QPoint(0, line().height())).y(), window("Form5").height());
    EXPECT_EQ(control<QScrollArea>("Form5", "ClientArea").mapTo(&window("Form5"), QPoint()), controlsAt);
    const QStringList appended = linesAfter(before - 1);
    // Half of 10 - 28.5728 is -9.2864, shown as -9.29: the log tells of the misfit by this number
    // only, without the warning's words.
    EXPECT_TRUE(appended.contains("Margin in the plate:      -9.29 cm")) << appended.join('\n').toStdString();
    EXPECT_FALSE(appended.join('\n').contains("Warning"));

    // Below the buttons, clear of every control, which keep their designed room.
    EXPECT_EQ(control<QScrollArea>("Form5", "ClientArea").size(), QSize(544, 282));
    // The widget that holds the controls; its lower edge, mapped to the window, is the highest
    // place where the line may start.
    const QWidget& controls = *control<QPushButton>("Form5", "Button1").parentWidget();
    const QPoint lineTop = line().mapTo(&window("Form5"), QPoint(0, 0));
    EXPECT_GE(lineTop.y(), controls.mapTo(&window("Form5"), QPoint(0, controls.height())).y());

    // A capacitance that gives no warning, so the line empties, its icon goes and the window
    // shrinks back to the size noted at the start.
    calculate("38");
    EXPECT_TRUE(line().text().isEmpty());
    EXPECT_FALSE(control<QLabel>("Form5", "Lwarningicon").isVisible());
    QApplication::processEvents();
    EXPECT_EQ(window("Form5").size(), size);
    EXPECT_EQ(control<QScrollArea>("Form5", "ClientArea").size(), QSize(544, 282));
}

// Air given by the altitude reads no pressure, and the other way round: the
// box not read is disabled, in every window with air.
using AirChoice = testing_support::VoltaroTest;

TEST_F(AirChoice, DisablesTheBoxNotRead)
{
    int windows = 0;
    for (const CalculatorWindowRow& row : calculatorTable()) {
        // A calculator without this choice has no such pair of boxes and is passed over.
        if (!row.calculator().choice("air_given_by"))
            continue;
        ++windows;
        const std::string name(row.name);
        const QLineEdit& pressure = control<QLineEdit>(name, "pressure");
        const QLineEdit& altitude = control<QLineEdit>(name, "altitude");
        EXPECT_TRUE(pressure.isEnabled()) << name;
        EXPECT_FALSE(altitude.isEnabled()) << name;
        // Item 1 gives the air by its altitude, item 0 by its pressure, which is how the window
        // opens.
        control<QRadioButton>(name, "air_given_byItem1").click();
        EXPECT_FALSE(pressure.isEnabled()) << name;
        EXPECT_TRUE(altitude.isEnabled()) << name;
        // Chosen otherwise than by a click, as a project's Open does.
        checkItem(control<QGroupBox>(name, "air_given_by"), 0);
        EXPECT_TRUE(pressure.isEnabled()) << name;
        EXPECT_FALSE(altitude.isEnabled()) << name;
    }
    // Keeps the loop from passing with nothing checked, as it would if the choice were renamed. A
    // new window with air has to raise the number.
    EXPECT_EQ(windows, 5);
}

}  // namespace
}  // namespace voltaro
