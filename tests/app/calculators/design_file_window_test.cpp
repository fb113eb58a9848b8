/*
 * Works the File menu of the Van de Graaff window through its dialogs, with files in a temporary
 * folder. A modal dialog holds up its caller in an event loop of its own, so choose() answers from
 * a timer that fires inside that loop, taking one prepared answer for each file dialog and handing
 * message boxes to a separate function. The tests then look at the file's bytes, the boxes, the
 * log and the last message box. Further fixtures build on the first for long lines, for files that
 * are no design and for the menu's keys.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "app/voltaro_fixture.h"
#include "support/case_name.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;
using testing_support::ShownBox;

std::string fileBytes(const QString& path)
{
    // Binary, so that the line ends are compared as written. A file that cannot be opened gives an
    // empty string, which fails the comparison with the expected text.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a folder of its own, removed together with the fixture, and a shown Form1 whose
// boxes hold their defaults.
class DesignFileMenu : public testing_support::VoltaroTest {
protected:
    void SetUp() override
    {
        VoltaroTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        window("Form1").show();
    }

    QLineEdit& box(const char* name) const { return control<QLineEdit>("Form1", name); }
    QAction& menuItem(const char* name) const { return control<QAction>("Form1", name); }
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Triggers `item`; each file dialog it opens gets the next of `answers`
    // (run on the dialog, which it must then accept or reject), and a message
    // box it shows is read and answered by `answerBox` (OK by default).
    ShownBox choose(QAction& item, std::vector<std::function<void(QFileDialog&)>> answers,
                    const std::function<void(QMessageBox&)>& answerBox = clickOk)
    {
        return choose([&item] { item.trigger(); }, std::move(answers), answerBox);
    }

    // The same for what `start` does, such as pressing the item's keys.
    ShownBox choose(const std::function<void()>& start, std::vector<std::function<void(QFileDialog&)>> answers,
                    const std::function<void(QMessageBox&)>& answerBox = clickOk)
    {
        // Holds the last message box only: where two come one after the other, the second
        // overwrites the first.
        ShownBox seen;
        QTimer answerer;
        // Looks at whatever is modal at each tick. A tick that finds no dialog does nothing, so it
        // does not matter how long one takes to open.
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !answers.empty()) {
                // Copied and taken off the list before it runs, so that the next dialog finds its
                // own answer in front.
                auto answer = answers.front();
                answers.erase(answers.begin());
                answer(*dialog);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Read before the answer, which closes the box.
                seen = {
                    true, box->text(), box->windowTitle(), box->icon(), box->standardButtons(), box->windowModality()};
                answerBox(*box);
            }
        });
        expectingDialog_ = true;
        // Started before start(), which does not return until the dialogs it opens are closed.
        answerer.start(1);
        start();
        expectingDialog_ = false;
        // Catches a dialog that never opened, which would otherwise look like one that was
        // answered.
        EXPECT_TRUE(answers.empty()) << "fewer file dialogs than answers";
        return seen;
    }

    static std::function<void(QFileDialog&)> pick(const QString& file)
    {
        // Holds a copy of the name, since the answer runs after pick() has returned.
        return [file](QFileDialog& dialog) {
            dialog.selectFile(file);
            // accept() is protected in QFileDialog and public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
        };
    }

    static void cancel(QFileDialog& dialog) { dialog.reject(); }

    static void clickOk(QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }

    QTemporaryDir folder_;
};

TEST_F(DesignFileMenu, SaveWritesTheSixTextsAndAppendsOneLine)
{
    const qsizetype before = logLines().size();
    // Chosen without an extension: the dialog's default suffix makes it design.vdg.
    const ShownBox shown = choose(menuItem("Save1"), {pick(path("design"))});

    EXPECT_FALSE(shown.shown) << shown.text.toStdString();
    // The texts of the six boxes in the file's order, each ended by CR LF, the last one too: the
    // radius comes first and the voltage last.
    EXPECT_EQ(fileBytes(path("design.vdg")), "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n");
    EXPECT_EQ(linesAfter(before - 1), QStringList({"Design saved in file " + path("design.vdg"), ""}));
}

TEST_F(DesignFileMenu, SaveThroughALinkNamesTheFileWritten)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir("designs"));
    // The link's target is relative to the link's own folder and does not exist yet: Save has to
    // create it there, keep the link and name the target in the log.
    ASSERT_TRUE(QFile::link("designs/real.vdg", path("link.vdg")));
    const qsizetype before = logLines().size();
    const ShownBox shown = choose(menuItem("Save1"), {pick(path("link.vdg"))});

    EXPECT_FALSE(shown.shown) << shown.text.toStdString();
    EXPECT_EQ(fileBytes(path("designs/real.vdg")), "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n");
    EXPECT_EQ(linesAfter(before - 1), QStringList({"Design saved in file " + path("designs/real.vdg"), ""}));
}

TEST_F(DesignFileMenu, LoadFillsTheBoxesAndCalculatesWithTheSelectedVoltage)
{
    {
        // The inner block closes the stream, so the bytes are in the file before Load reads it.
        std::ofstream out(QFile::encodeName(path("loaded.vdg")).toStdString(), std::ios::binary);
        out << "10\r\n3\r\n3.8\r\n42.5\r\n4\r\n50\r\n";
    }
    // The file holds six texts and no choice, so the item chosen here must outlast the Load and
    // decide the calculation: the terminal is at the 50.0 kV of the box, not at the maximum of
    // 300.0 kV.
    control<QRadioButton>("Form1", "RGvoltageItem1").setChecked(true);
    const qsizetype before = logLines().size();

    const ShownBox shown = choose(menuItem("Load1"), {pick(path("loaded.vdg"))});

    EXPECT_FALSE(shown.shown) << shown.text.toStdString();
    EXPECT_EQ(box("Eradius").text(), "10");
    EXPECT_EQ(box("Evoltage").text(), "50");
    EXPECT_TRUE(control<QRadioButton>("Form1", "RGvoltageItem1").isChecked());
    const QStringList appended = linesAfter(before - 1);
    ASSERT_EQ(appended.size(), 14);  // thirteen lines and the final line break
    EXPECT_EQ(appended[2], "Maximum voltage: 300.0 kV");
    EXPECT_EQ(appended[3], "Terminal voltage:  50.0 kV");
}

TEST_F(DesignFileMenu, TheMenuBarNamesTheFileLoadedOrSavedUntilABoxIsEdited)
{
    const auto& shown = control<QLabel>("Form1", "DesignFile");
    const auto& bar = control<QMenuBar>("Form1", "MainMenu1");
    // Two conditions: the label lies inside the bar, and its text is no wider than the label's
    // room. Repeated after each change of the text, since the label has to fit the new one.
    const auto wholeInTheBar = [&] {
        EXPECT_TRUE(bar.rect().contains(shown.geometry()));
        EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.contentsRect().width());
    };
    EXPECT_EQ(shown.text(), "");

    choose(menuItem("Save1"), {pick(path("design"))});
    EXPECT_EQ(shown.text(), "Saved design.vdg");
    EXPECT_EQ(shown.toolTip(), path("design.vdg"));
    wholeInTheBar();

    // Typed key by key, as a user edits: the box no longer agrees with the file, so the name goes.
    QTest::keyClicks(&box("Eradius"), "5");
    EXPECT_EQ(shown.text(), "");

    choose(menuItem("Load1"), {pick(path("design.vdg"))});
    EXPECT_EQ(shown.text(), "Loaded design.vdg");
    wholeInTheBar();

    // A long name is cut in its middle to the room the bar has.
    choose(menuItem("Save1"), {pick(path("a design whose name is longer than the menu bar of the window.vdg"))});
    // The start and the extension both survive the cut, so the file can still be told from others.
    EXPECT_TRUE(shown.text().startsWith("Saved a design")) << shown.text().toStdString();
    EXPECT_TRUE(shown.text().endsWith("window.vdg")) << shown.text().toStdString();
    wholeInTheBar();
}

TEST_F(DesignFileMenu, ASavedDesignLoadsBackUnchanged)
{
    // The blanks show that a text is saved as typed, not as the number read from it.
    box("Eradius").setText("  7.5 ");
    box("Evoltage").setText("120");
    choose(menuItem("Save1"), {pick(path("round.vdg"))});
    // Overwritten, so that the old texts can only come back from the file.
    box("Eradius").setText("1");
    box("Evoltage").setText("1");

    choose(menuItem("Load1"), {pick(path("round.vdg"))});

    EXPECT_EQ(box("Eradius").text(), "  7.5 ");
    EXPECT_EQ(box("Evoltage").text(), "120");
}

TEST_F(DesignFileMenu, AMissingFileChangesNothing)
{
    box("Eradius").setText("8");
    const QString logBefore = memo().toPlainText();

    // The dialog accepts a name that does not exist; it is the program that finds the file missing
    // and says so.
    const ShownBox shown = choose(menuItem("Load1"), {pick(path("absent.vdg"))});

    EXPECT_EQ(shown.text, "File not found.");
    EXPECT_EQ(shown.caption, "Voltaro");
    EXPECT_EQ(box("Eradius").text(), "8");
    // Not even a line is added: a Load that fails does not go on to calculate.
    EXPECT_EQ(memo().toPlainText(), logBefore);
}

TEST_F(DesignFileMenu, CancellingChangesNothing)
{
    const QString logBefore = memo().toPlainText();
    choose(menuItem("Load1"), {cancel});
    choose(menuItem("Save1"), {cancel});
    EXPECT_EQ(memo().toPlainText(), logBefore);
    // Save must not create its file before the dialog is accepted.
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

TEST_F(DesignFileMenu, DialogsAsDesigned)
{
    choose(menuItem("Load1"), {[this](QFileDialog& open) {
               EXPECT_EQ(open.objectName(), "OpenDialog1");
               EXPECT_EQ(open.parentWidget(), &window("Form1"));
               // The list shows this filter with a blank in front, while nameFilters() returns it
               // without one, so the two are checked apart.
               EXPECT_EQ(open.findChild<QComboBox*>("fileTypeCombo")->itemText(0), " vdg design (*.vdg)");
               EXPECT_EQ(open.nameFilters(), QStringList{"vdg design (*.vdg)"});
               EXPECT_EQ(open.defaultSuffix(), "vdg");
               EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
               // An answer that only checks must still close the dialog, or the menu item would
               // not return.
               open.reject();
           }});
    choose(menuItem("Save1"), {[](QFileDialog& save) {
               EXPECT_EQ(save.objectName(), "SaveDialog1");
               EXPECT_EQ(save.findChild<QComboBox*>("fileTypeCombo")->itemText(0), "vdg design (*.vdg)");
               EXPECT_EQ(save.defaultSuffix(), "vdg");
               EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
               // The dialog itself does not ask before it replaces an existing file.
               EXPECT_TRUE(save.testOption(QFileDialog::DontConfirmOverwrite));
               save.reject();
           }});
}

TEST_F(DesignFileMenu, EachDialogOffersTheNameLastChosenInIt)
{
    choose(menuItem("Save1"), {pick(path("first.vdg"))});
    QString offered;
    choose(menuItem("Save1"), {[&](QFileDialog& dialog) {
               // value(0) gives an empty name when nothing is offered, which then fails the
               // comparison instead of stopping the program.
               offered = dialog.selectedFiles().value(0);
               dialog.reject();
           }});
    EXPECT_EQ(offered, path("first.vdg"));

    QString offeredForOpening;
    choose(menuItem("Load1"), {[&](QFileDialog& dialog) {
               offeredForOpening = dialog.selectedFiles().value(0);
               dialog.reject();
           }});
    // Each dialog remembers for itself: a name chosen in Save is not offered by Load.
    EXPECT_NE(offeredForOpening, path("first.vdg"));
}

// A design file with a long line; the rest of the file up to its size is zero
// bytes, left unwritten (a sparse file).
struct LongLineCase {
    const char* name;
    std::string start;
    std::uintmax_t size;
    qsizetype loadedLength;  // of Eradius's text; 0: the file is refused
};

// Runs the same Load for each file; loadedLength tells whether it is to be taken or refused.
class DesignFileLongLine : public DesignFileMenu, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(DesignFileLongLine, LoadsOrIsRefusedWithoutHoldingTheWindowUp)
{
    const LongLineCase& c = GetParam();
    const QString file = path("long.vdg");
    {
        std::ofstream out(QFile::encodeName(file).toStdString(), std::ios::binary);
        out << c.start;
    }
    // Sets the file to its full size without writing the rest: for the two cases at the limit
    // nothing changes, for the others zero bytes follow the text.
    std::filesystem::resize_file(QFile::encodeName(file).toStdString(), c.size);
    box("Eradius").setText("8");
    const QString logBefore = memo().toPlainText();

    const ShownBox shown = choose(menuItem("Load1"), {pick(file)});

    if (c.loadedLength > 0) {
        // The length is enough to tell which text came in: 4 is "6.75", so the zero bytes after
        // the sixth line did no harm.
        EXPECT_EQ(box("Eradius").text().size(), c.loadedLength);
        return;
    }
    EXPECT_EQ(shown.text, "Line 1 of the design file is longer than 32767 characters.");
    EXPECT_EQ(box("Eradius").text(), "8");
    EXPECT_EQ(memo().toPlainText(), logBefore);
}

// The limit from both sides, 32767 characters taken and 32768 refused, then two files of 100u <<
// 20 = 104857600 bytes: one whose first line never ends and one whose extra bytes come after the
// six lines needed.
INSTANTIATE_TEST_SUITE_P(Files, DesignFileLongLine,
                         ::testing::Values(LongLineCase{"AtTheLimit", std::string(32767, '7'), 32767, 32767},
                                           LongLineCase{"OverTheLimit", std::string(32768, '7'), 32768, 0},
                                           LongLineCase{"HundredMegabytesInOneLine", "6.75", 100u << 20, 0},
                                           LongLineCase{"HundredMegabytesAfterSixLines",
                                                        "6.75\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n", 100u << 20, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is no design: Load asks before its lines replace the texts.
class NoDesignFile : public DesignFileMenu {
protected:
    // Two lines of words, so that neither can be read as a number and four of the six texts are
    // missing.
    void SetUp() override
    {
        DesignFileMenu::SetUp();
        std::ofstream out(QFile::encodeName(path("notes.txt")).toStdString(), std::ios::binary);
        out << "hello world\r\nbuy milk\r\n";
    }

    // Loads notes.txt; the question is read and answered by `answer`.
    ShownBox load(const std::function<void(QMessageBox&)>& answer)
    {
        return choose(menuItem("Load1"), {pick(path("notes.txt"))}, [&](QMessageBox& box) {
            // Load can show two boxes, the question and then the fault of the calculation. Only
            // the question gets `answer`; its details are kept in the members, because choose()
            // returns the last box.
            if (box.icon() == QMessageBox::Question) {
                for (QAbstractButton* button : box.buttons())
                    questionButtons_ << button->text();
                defaultButton_ = box.defaultButton() ? box.defaultButton()->text() : QString();
                questionText_ = box.text();
                questionFormat_ = box.textFormat();
                answer(box);
            } else {
                clickOk(box);
            }
        });
    }

    static std::function<void(QMessageBox&)> click(const char* text)
    {
        // Finds the button by its text. If none has it, nothing is clicked and the box stays open.
        return [text](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (button->text() == text)
                    button->click();
        };
    }

    QStringList questionButtons_;
    QString defaultButton_;
    QString questionText_;
    Qt::TextFormat questionFormat_ = Qt::AutoText;
};

TEST_F(NoDesignFile, AsksWithCancelTheDefaultAndCancelChangesNothing)
{
    box("Eradius").setText("8");
    const QString logBefore = memo().toPlainText();

    const ShownBox shown = load(click("Cancel"));

    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.caption, "Voltaro");
    EXPECT_EQ(shown.text,
              "\"notes.txt\" does not look like a Van de Graaff design: line 1 is 'hello world'. Load it anyway?");
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    // The order of the buttons depends on the platform's style, so they are sorted before they are
    // compared.
    questionButtons_.sort();
    EXPECT_EQ(questionButtons_, QStringList({"Cancel", "Load"}));
    EXPECT_EQ(defaultButton_, "Cancel");
    EXPECT_EQ(box("Eradius").text(), "8");
    EXPECT_EQ(box("Ewidth").text(), "3");
    EXPECT_EQ(memo().toPlainText(), logBefore);
}

TEST_F(NoDesignFile, ReturnAndEscapeCancel)
{
    const QString logBefore = memo().toPlainText();
    // Return presses the default button and Escape the one that cancels; here both must leave the
    // boxes and the log alone.
    load([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    load([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(box("Eradius").text(), "6.75");
    EXPECT_EQ(memo().toPlainText(), logBefore);
}

TEST_F(NoDesignFile, LoadGoesOnAsWithoutTheQuestion)
{
    const qsizetype before = logLines().size();

    const ShownBox shown = load(click("Load"));

    // The second box, from the calculation that follows the Load: its first text is no number.
    EXPECT_EQ(shown.text, "'hello world' is not a valid number.");
    EXPECT_EQ(box("Eradius").text(), "hello world");
    EXPECT_EQ(box("Ewidth").text(), "buy milk");
    // The file has two lines, so the boxes beyond them are emptied and do not keep their old
    // texts.
    EXPECT_EQ(box("Evoltage").text(), "");
    EXPECT_EQ(linesAfter(before - 1), QStringList({""}));
}

TEST_F(NoDesignFile, NamesTheFirstLineThatIsNoNumberAsTheFileHasIt)
{
    {
        std::ofstream out(QFile::encodeName(path("notes.txt")).toStdString(), std::ios::binary);
        out << "6.75\r\n\r\n  \r\n<b>42.5</b>\r\n4 turns\r\n";
    }
    load(click("Cancel"));
    EXPECT_EQ(questionText_,
              "\"notes.txt\" does not look like a Van de Graaff design: line 4 is '<b>42.5</b>'. Load it anyway?");
    // As plain text the tags stay visible; read as markup they would vanish from the quoted line.
    EXPECT_EQ(questionFormat_, Qt::PlainText);  // shown as the file has it
}

// A paste is cut where the box ends, so Load takes back what Save wrote.
TEST_F(DesignFileMenu, APastedLongTextIsCutAndLoadsBack)
{
    // With "6.75" in front this makes 40004 characters, more than the 32767 a box takes and a
    // design line may have.
    const QString blanks(40000, u' ');
    QApplication::clipboard()->setText("6.75" + blanks);
    box("Eradius").clear();
    box("Eradius").paste();
    ASSERT_EQ(box("Eradius").text().size(), 32767);

    EXPECT_FALSE(choose(menuItem("Save1"), {pick(path("long.vdg"))}).shown);
    box("Eradius").setText("1");
    const ShownBox shown = choose(menuItem("Load1"), {pick(path("long.vdg"))});

    EXPECT_FALSE(shown.shown) << shown.text.toStdString();
    // 32767 less the 4 characters of "6.75" leaves 32763 blanks.
    EXPECT_EQ(box("Eradius").text(), "6.75" + blanks.left(32763));
}

// Keys pressed one after the other, such as Alt+F to open the menu and then L to choose from it.
struct MenuKeysCase {
    const char* name;
    std::vector<QKeyCombination> keys;
    QFileDialog::AcceptMode dialog;  // the one that Load or Save opens
};

// Runs one test for each way to the two items, by a shortcut or through the open menu.
class DesignFileKeys : public DesignFileMenu, public ::testing::WithParamInterface<MenuKeysCase> {};

TEST_P(DesignFileKeys, ReachTheItemFromAnEditBoxWithoutTypingIntoIt)
{
    // Active for the keys, whatever a window manager makes of a window that no user's click opened.
    QApplication::setActiveWindow(&window("Form1"));
    box("Eradius").setFocus();
    // Stays empty if no dialog opens, so it cannot be taken for one of the two modes.
    std::optional<QFileDialog::AcceptMode> opened;
    choose(
        [&] {
            for (const QKeyCombination key : GetParam().keys) {
                // Asked again for each key: Alt+F goes to the box with the focus and opens the
                // menu, and the letter after it must go to that popup.
                QWidget* popup = QApplication::activePopupWidget();
                QTest::keyClick(popup ? popup : QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            }
        },
        {[&opened](QFileDialog& dialog) {
            opened = dialog.acceptMode();
            cancel(dialog);
        }});
    EXPECT_EQ(opened, GetParam().dialog);
    // The default text still stands, so neither a shortcut nor the menu's letter was typed into
    // the box.
    EXPECT_EQ(box("Eradius").text(), "6.75");
}

INSTANTIATE_TEST_SUITE_P(
    VanDeGraaff, DesignFileKeys,
    ::testing::Values(
        MenuKeysCase{"CtrlO", {Qt::CTRL | Qt::Key_O}, QFileDialog::AcceptOpen},
        MenuKeysCase{"CtrlS", {Qt::CTRL | Qt::Key_S}, QFileDialog::AcceptSave},
        MenuKeysCase{"AltFThenL", {Qt::ALT | Qt::Key_F, QKeyCombination(Qt::Key_L)}, QFileDialog::AcceptOpen},
        MenuKeysCase{"AltFThenS", {Qt::ALT | Qt::Key_F, QKeyCombination(Qt::Key_S)}, QFileDialog::AcceptSave}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFileMenu, ExitEndsTheProgramWithStatusZero)
{
    // Queued, so that it runs once exec() has started its loop: a request to quit before that
    // would have no effect.
    QTimer::singleShot(0, &menuItem("Exit1"), &QAction::trigger);
    // Keeps a failure from hanging; goes with the window, so it cannot end a later test.
    QTimer::singleShot(10000, &window("Form1"), [] { QCoreApplication::exit(1); });
    // The timer above ends the loop with 1, so a 0 can only come from the menu item.
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace voltaro
