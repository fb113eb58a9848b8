// "Save project..." and "Open project...": every calculator window's texts
// and radio choices kept in one file and put back, by the keyboard.
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>
#include <vector>

#include "app/voltaro_fixture.h"
#include "core/project/project_file.h"

namespace voltaro {
namespace {

using testing_support::TempFolder;
using testing_support::writeBytes;

// Fixture that works the program with key presses: file names are typed, message boxes get Return,
// radio buttons the space bar. Nearly every step therefore needs the right window active first.
class ProjectCommands : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        // Waits until the main window is active, since key presses sent before that may not reach
        // its shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window("Form0")));
    }

    // Types `file` into a file dialog's name box and presses Return.
    static Answer typeName(const std::filesystem::path& file)
    {
        return [file](QWidget& shown) {
            auto* name = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Selects what the dialog proposes, so the typed path replaces it and is not added to
            // it.
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(file.string()));
            QTest::keyClick(name, Qt::Key_Return);
        };
    }

    // Reads a message box into `text` and presses OK.
    static Answer read(QString& text, QMessageBox::Icon& icon)
    {
        // Both references must outlive the dialog. Text and icon are read first, because Return
        // presses the default button and closes the box.
        return [&text, &icon](QWidget& shown) {
            auto& box = dynamic_cast<QMessageBox&>(shown);
            text = box.text();
            icon = box.icon();
            QTest::keyClick(&box, Qt::Key_Return);
        };
    }

    // Ctrl+Shift+`key` in the main window's log.
    void pressInTheLog(Qt::Key key, std::vector<Answer> answers)
    {
        QWidget& main = window("Form0");
        main.activateWindow();
        // A dialog or calculator window used before may still be active, so this waits for the
        // main window itself. If it does not become active, the assertion leaves the function and
        // no key is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
        answering(std::move(answers), [&] { QTest::keyClick(&memo(), key, Qt::ControlModifier | Qt::ShiftModifier); });
    }

    QLineEdit& box(const std::string& windowName, const std::string& name) const
    {
        return control<QLineEdit>(windowName, name);
    }

    // The first character typed replaces the selected text. An empty `text` types nothing and so
    // leaves the old one in place.
    static void typeInto(QLineEdit& box, const QString& text)
    {
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    // Checks item `index` of a radio group with the space bar.
    void choose(const std::string& windowName, const std::string& group, int index) const
    {
        // `index` counts the buttons in the order findChildren returns them. chosen() counts the
        // same way, so the two can be compared.
        const auto items = control<QGroupBox>(windowName, group).findChildren<QRadioButton*>();
        QTest::keyClick(items.at(index), Qt::Key_Space);
        ASSERT_TRUE(items.at(index)->isChecked());
    }

    int chosen(const std::string& windowName, const std::string& group) const
    {
        const auto items = control<QGroupBox>(windowName, group).findChildren<QRadioButton*>();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                return i;
        // Tells "no button checked" from the first one, which is 0.
        return -1;
    }

    // The name must be that of a known calculator window, since the result of the lookup is
    // dereferenced. A null from builtWindow means that the window has not been built so far.
    bool built(const std::string& windowName) const
    {
        return windows_->calculatorWindows->builtWindow(*findCalculatorWindow(windowName)) != nullptr;
    }

    TempFolder folder_;
};

// Saves two changed windows, changes them again, opens the file and expects the saved values back.
// Reading the file in between shows whether a failure lies in saving or in opening.
TEST_F(ProjectCommands, SaveAndOpenByKeyboardPutEveryWindowsTextsBackWithoutALine)
{
    openFromMainWindow(*findCalculatorWindow("Form1"));
    typeInto(box("Form1", "Eradius"), "20");
    choose("Form1", "RGvoltage", 1);
    openFromMainWindow(*findCalculatorWindow("TerminalForm"));
    typeInto(box("TerminalForm", "radius"), "30");

    pressInTheLog(Qt::Key_S, {typeName(folder_ / "machine")});

    // A name typed without an extension gets the project's.
    const Project saved = readProject(folder_ / "machine.voltaro");
    EXPECT_TRUE(saved.skipped.empty());
    EXPECT_EQ(saved.entries.size(), calculators().size()) << "every calculator, its window built or not";
    EXPECT_EQ(saved.find(*findCalculator("vdg"))->inputs.text("Eradius"), "20");
    EXPECT_EQ(saved.find(*findCalculator("vdg"))->inputs.choice("RGvoltage"), 1);
    EXPECT_EQ(saved.find(*findCalculator("terminal"))->inputs.text("radius"), "30");
    // This test does not touch Es, so 16 is the text its box starts with: the project records
    // untouched boxes too.
    EXPECT_EQ(saved.find(*findCalculator("leyden"))->inputs.text("Es"), "16");

    // Every value set before the save is now changed, so finding the old ones later proves that
    // opening put them back.
    typeInto(box("Form1", "Eradius"), "99");
    choose("Form1", "RGvoltage", 0);
    typeInto(box("TerminalForm", "radius"), "1");
    window("TerminalForm").close();
    // Taken just before opening, so any line that opening adds to the log would show as a
    // difference.
    const QStringList log = logLines();

    pressInTheLog(Qt::Key_O, {typeName(folder_ / "machine.voltaro")});

    EXPECT_EQ(box("Form1", "Eradius").text(), "20");
    EXPECT_EQ(chosen("Form1", "RGvoltage"), 1);
    EXPECT_EQ(box("TerminalForm", "radius").text(), "30");
    EXPECT_EQ(logLines(), log) << "nothing calculated";
    EXPECT_FALSE(window("TerminalForm").isVisible()) << "a closed window stays closed";
    EXPECT_FALSE(built("Form2")) << "a window that would open as the project has it is not built";
}

TEST_F(ProjectCommands, OpenFillsAWindowNotYetShownAndSaysWhatItPassedOver)
{
    openFromMainWindow(*findCalculatorWindow("Form1"));
    // The file below says nothing about this calculator, so 99 must give way to the opening value,
    // 6.75, and not stay behind.
    typeInto(box("Form1", "Eradius"), "99");
    // A file with a higher version that mixes known and unknown things: "units", the box "wall"
    // and the calculator "coil" are unknown, while outer_diameter is known and must still be
    // filled in.
    writeBytes(folder_ / "newer.voltaro", R"({"format": "Voltaro project", "version": 2, "units": "in",
        "calculators": {
            "toroid": {"texts": {"outer_diameter": "80", "wall": "2"}},
            "coil": {"texts": {"turns": "900"}}}})");

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    pressInTheLog(Qt::Key_O, {typeName(folder_ / "newer.voltaro"), read(text, icon)});

    // The message lists the skipped parts one per line: first the top-level entry, then the box
    // within a known calculator, then the whole calculator.
    EXPECT_EQ(text, "\"newer.voltaro\" is open, without what this version of Voltaro does not know:\n"
                    "- the entry 'units'\n"
                    "- the box 'wall' of toroid\n"
                    "- the calculator 'coil'");
    // A warning, because the rest of the project was opened. A file refused as a whole gets the
    // critical icon instead.
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(box("ToroidForm", "outer_diameter").text(), "80");
    // The box was filled although its window was not opened, and opening the project must not
    // bring that window up.
    EXPECT_FALSE(window("ToroidForm").isVisible());
    // What the project does not hold is as the window opens.
    EXPECT_EQ(box("Form1", "Eradius").text(), "6.75");
}

TEST_F(ProjectCommands, OpenClearsTheDesignFileNamedInTheVanDeGraaffWindow)
{
    writeBytes(folder_ / "big.vdg", "20\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n");
    // The file's key for this box is "terminal_radius", while the window calls it Eradius. The 5
    // must find its way from one name to the other.
    writeBytes(folder_ / "small.voltaro", R"({"format": "Voltaro project", "version": 1,
        "calculators": {"vdg": {"texts": {"terminal_radius": "5"}}}})");
    openFromMainWindow(*findCalculatorWindow("Form1"));
    answering({typeName(folder_ / "big.vdg")}, [&] { control<QAction>("Form1", "Load1").trigger(); });
    // Asserted because the last check proves something only if the label was filled before.
    ASSERT_EQ(control<QLabel>("Form1", "DesignFile").text(), "Loaded big.vdg");

    answering({typeName(folder_ / "small.voltaro")}, [&] { control<QAction>("Form0", "Openproject1").trigger(); });

    // The 20 from the design file is replaced by the project's 5, so the label would name a file
    // whose values are no longer shown.
    EXPECT_EQ(box("Form1", "Eradius").text(), "5");
    EXPECT_EQ(control<QLabel>("Form1", "DesignFile").text(), "");
}

TEST_F(ProjectCommands, AFileThatIsNoProjectIsRefusedAndLeavesEveryWindowAsItWas)
{
    openFromMainWindow(*findCalculatorWindow("Form1"));
    typeInto(box("Form1", "Eradius"), "20");
    writeBytes(folder_ / "log.voltaro", "Van de Graaff generator calculations\n");
    const QStringList log = logLines();

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    pressInTheLog(Qt::Key_O, {typeName(folder_ / "log.voltaro"), read(text, icon)});

    EXPECT_EQ(text, "The project file is not valid JSON: the fault is at line 1, column 1.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // The typed 20 is still there, so the file was refused before any box was reset or filled.
    EXPECT_EQ(box("Form1", "Eradius").text(), "20");
    EXPECT_EQ(logLines(), log);
}

}  // namespace
}  // namespace voltaro
