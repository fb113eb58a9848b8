#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/voltaro_fixture.h"
#include "core/number/field_value.h"
#include "core/number/shortest_field_text.h"
#include "support/case_name.h"
#include "support/command_line_run.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines `voltaro-calc CALCULATOR NAME=TEXT...` prints, as the log shows them.
QStringList companionLines(const Calculator& calculator, const std::map<std::string, QString>& texts)
{
    std::vector<std::string> arguments{std::string(calculator.name)};
    for (const auto& [name, text] : texts)
        arguments.push_back(name + '=' + text.toStdString());
    const auto result = testing_support::calc(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    EXPECT_EQ(result.status, 0) << result.err;
    QStringList lines{""};
    for (const std::string& line : testing_support::linesOf(result.out))
        lines.insert(lines.size() - 1, QString::fromStdString(line));
    return lines;
}

// Every box of a window by its name, with its text.
std::map<std::string, QString> boxTexts(const QWidget& window)
{
    std::map<std::string, QString> texts;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        texts[box->objectName().toStdString()] = box->text();
    return texts;
}

std::vector<const CalculatorWindowRow*> rowsWhere(const std::function<bool(const CalculatorWindowRow&)>& wanted)
{
    std::vector<const CalculatorWindowRow*> rows;
    for (const CalculatorWindowRow& row : calculatorTable())
        if (wanted(row))
            rows.push_back(&row);
    return rows;
}

std::string rowName(const ::testing::TestParamInfo<const CalculatorWindowRow*>& info)
{
    return std::string(info.param->name);
}

// The dialog's list of materials once it has the keyboard focus, or nullptr.
QComboBox* focusedList(const QInputDialog& dialog)
{
    auto* list = dialog.findChild<QComboBox*>();
    return list && QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }) ? list : nullptr;
}

class KeyboardOnly : public testing_support::VoltaroTest,
                     public ::testing::WithParamInterface<const CalculatorWindowRow*> {
protected:
    const CalculatorWindowRow& row() const { return *GetParam(); }
    QWidget& shown() const { return window(std::string(row().name)); }

    // Presses `button` by the keyboard, answering the dialog it opens with
    // `answer` once the dialog has the focus.
    void pressAnswering(QPushButton& button, const std::function<void(QInputDialog&)>& answer)
    {
        bool answered = false;
        QTimer::singleShot(0, &button, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answered = true;
            answer(*dialog);
        });
        expectingDialog_ = true;
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Return);
        expectingDialog_ = false;
        EXPECT_TRUE(answered) << "no dialog";
    }
};

// The windows of the "More..." menu: opened, typed into and calculated by the
// keyboard alone, appending what voltaro-calc prints for the same texts.
using MoreWindow = KeyboardOnly;

TEST_P(MoreWindow, OpensFromMoreAndCalculatesAsTheCompanionDoes)
{
    auto& more = control<QPushButton>("Form0", "MoreButton");
    window("Form0").activateWindow();
    more.setFocus();
    QTest::keyClick(&more, Qt::Key_Return);
    auto* menu = more.findChild<QMenu*>();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    for (qsizetype down = 0; down < menu->actions().size() &&
                             (!menu->activeAction() || menu->activeAction()->objectName() != qText(row().name));
         ++down)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown()));

    const FieldInfo& first = row().calculator().fields.front();
    // On X11 the focus comes a moment after the activation.
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown().isAncestorOf(QApplication::focusWidget()); }));
    // A window that opens on a radio group: Tab leads on to its first box.
    for (int tab = 0; tab < 10 && !qobject_cast<QLineEdit*>(QApplication::focusWidget()); ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), qText(first.name));
    // A quarter more than its default, which every calculator takes with its other defaults;
    // a list box, its first item alone.
    const bool list = first.name == row().calculator().itemList.field;
    const std::string typed =
        list ? std::string(first.defaultText.substr(0, first.defaultText.find(';')))
             : shortestFieldText(1.25 * static_cast<double>(fieldValue(first.defaultText).value()));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromStdString(typed));
    QTest::keyClick(box, Qt::Key_Return);

    EXPECT_EQ(linesAfter(10),
              companionLines(row().calculator(), {{std::string(first.name), QString::fromStdString(typed)}}));
}

INSTANTIATE_TEST_SUITE_P(Calculators, MoreWindow,
                         ::testing::ValuesIn(rowsWhere([](const auto& row) { return row.mainWindowButton.empty(); })),
                         rowName);

// "Material...": the material list by the keyboard, filling the boxes its
// calculator takes a material into and no other.
class MaterialChoice : public KeyboardOnly {
protected:
    void SetUp() override
    {
        KeyboardOnly::SetUp();
        openFromMainWindow(row());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown()));
    }

    QPushButton& materialButton() const { return control<QPushButton>(std::string(row().name), "MaterialButton"); }
};

TEST_P(MaterialChoice, ListsEveryMaterialWithItsRangesAndFillsOnlyItsBoxes)
{
    const std::map<std::string, QString> before = boxTexts(shown());
    const QStringList log = logLines();

    QStringList listed;
    pressAnswering(materialButton(), [&listed](QInputDialog& dialog) {
        QComboBox* list = focusedList(dialog);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        QTest::keyClick(list, Qt::Key_M);  // Mica, the one given as a range
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });

    QStringList expected;
    for (const DielectricMaterial& material : dielectricMaterials())
        expected << QString::fromStdString(material.description());
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(listed.contains("Mica: εr 5.4–8.7, 39 kV/mm"));

    const DielectricMaterial& mica = *findDielectricMaterial("mica");
    std::map<std::string, QString> filled = before;
    for (const MaterialFill& fill : row().calculator().materialFills)
        filled[std::string(fill.field)] = qText(mica.text(fill.property));
    EXPECT_NE(filled, before);
    EXPECT_EQ(boxTexts(shown()), filled);
    EXPECT_EQ(logLines(), log);  // nothing calculated

    // The calculation's lines are those of the material's texts, and only they changed.
    std::map<std::string, QString> texts;
    for (const FieldInfo& field : row().calculator().fields)
        texts[std::string(field.name)] = filled[std::string(field.name)];
    control<QPushButton>(std::string(row().name), std::string(row().calculateButtons.front().button)).click();
    EXPECT_EQ(logLines().mid(log.size() - 1), companionLines(row().calculator(), texts));
}

TEST_P(MaterialChoice, CancelLeavesEveryBoxAsItWas)
{
    const std::map<std::string, QString> before = boxTexts(shown());
    pressAnswering(materialButton(), [](QInputDialog& dialog) {
        QComboBox* list = focusedList(dialog);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_EQ(boxTexts(shown()), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, MaterialChoice,
                         ::testing::ValuesIn(rowsWhere([](const auto& row) { return !row.materialButton.empty(); })),
                         rowName);

}  // namespace
}  // namespace voltaro
