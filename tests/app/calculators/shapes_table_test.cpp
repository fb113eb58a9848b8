#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "app/field/field_view.h"
#include "app/field/field_window.h"
#include "app/voltaro_fixture.h"
#include "core/calculators/electrodes.h"
#include "core/field/field_solution.h"

namespace voltaro {
namespace {

const char* const defaultShapes = "sphere:25@150; torus:80,6@150; capsule:5,60@90";

class ShapesTableTest : public testing_support::VoltaroTest {
protected:
    QWidget& shownWindow()
    {
        QWidget& shown = window("ElectrodesForm");
        shown.show();
        QApplication::setActiveWindow(&shown);
        return shown;
    }
    QTableWidget& table() const { return control<QTableWidget>("ElectrodesForm", "shapesTable"); }
    QLineEdit& text() const { return control<QLineEdit>("ElectrodesForm", "shapes"); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = table().item(row, column);
        return item ? item->text() : QString("<none>");
    }

    // F2 on the current cell, `typed` into its editor, Return.
    void editCell(const QString& typed) const
    {
        QTest::keyClick(&table(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void tab(int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    }
};

TEST_F(ShapesTableTest, ShowsTheDefaultAssemblyOneShapeARow)
{
    shownWindow();
    ASSERT_EQ(table().rowCount(), 3);
    const QStringList expected[] = {
        {"sphere", "25", "", "150", ""}, {"torus", "80", "6", "150", ""}, {"capsule", "5", "60", "90", ""}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(cell(row, column), expected[row][column]) << row << ", " << column;
    // A sphere has one size: its second cell takes nothing.
    EXPECT_FALSE(table().item(0, 2)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(table().item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(text().text(), defaultShapes);
}

// By the keyboard only: Insert adds a row, its kind picked and its cells
// typed; Return in the text presses Calculate; Field... draws the edited
// assembly; Delete removes the row again.
TEST_F(ShapesTableTest, AddsARingByKeyboardCalculatesItsLineShowsItsFieldAndRemovesIt)
{
    shownWindow();
    table().setFocus();
    table().setCurrentCell(2, 0);
    QTest::keyClick(&table(), Qt::Key_Insert);
    ASSERT_EQ(table().rowCount(), 4);
    EXPECT_EQ(table().currentRow(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &table());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* kinds = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(kinds);
    QTest::keyClicks(kinds, "t");
    EXPECT_EQ(cell(3, 0), "torus");
    EXPECT_EQ(table().horizontalHeaderItem(1)->text(), "Outer diameter (cm)");
    EXPECT_EQ(table().horizontalHeaderItem(2)->text(), "Tube diameter (cm)");
    for (const char* typed : {"100", "10", "2 m"}) {
        QTest::keyClick(&table(), Qt::Key_Right);
        editCell(typed);
    }
    // Leaving the cell ends its editing.
    QTest::keyClick(&table(), Qt::Key_Left);
    EXPECT_EQ(text().text(), QString(defaultShapes) + "; torus:100,10@2 m:1");

    table().setFocus();
    tab(3);
    ASSERT_EQ(QApplication::focusWidget(), &text());
    const qsizetype before = logLines().size();
    QTest::keyClick(&text(), Qt::Key_Return);
    const QStringList lines = linesAfter(before - 1);
    EXPECT_TRUE(lines.contains("Electrode assembly: 4 shapes, above an earthed floor, surface factor 0.9"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(
        "Shape 4: torus 100 cm across, tube 10 cm, centre 200 cm above the floor, at the terminal's voltage"))
        << lines.join('\n').toStdString();

    control<QPushButton>("ElectrodesForm", "PlotButton").setFocus();
    tab(1);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "FieldButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    auto* field = window("ElectrodesForm").findChild<FieldWindow*>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->refined(); }, 60'000));
    const field::FieldSolution& solution = *field->findChild<FieldView*>("Picture")->solution();
    ASSERT_EQ(solution.electrodes().size(), 4u);
    EXPECT_EQ(solution.electrodes()[3].kind, field::Electrode::Kind::Torus);
    EXPECT_EQ(solution.electrodes()[3].height, 200);
    EXPECT_EQ(solution.electrodes()[3].potential, 1);
    const QPointer<FieldWindow> shown = field;
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(!shown || !shown->isVisible());

    QApplication::setActiveWindow(&window("ElectrodesForm"));
    table().setFocus();
    ASSERT_EQ(table().currentRow(), 3);
    QTest::keyClick(&table(), Qt::Key_Delete);
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(text().text(), defaultShapes);
}

// The buttons do as Insert and Delete do, and both follow the table in the tab order.
TEST_F(ShapesTableTest, ButtonsAddAndRemoveAShape)
{
    shownWindow();
    table().setFocus();
    tab(1);
    auto& add = control<QPushButton>("ElectrodesForm", "AddShapeButton");
    ASSERT_EQ(QApplication::focusWidget(), &add);
    QTest::keyClick(&add, Qt::Key_Space);
    EXPECT_EQ(table().rowCount(), 4);
    EXPECT_EQ(QApplication::focusWidget(), &table());
    tab(2);
    auto& remove = control<QPushButton>("ElectrodesForm", "RemoveShapeButton");
    ASSERT_EQ(QApplication::focusWidget(), &remove);
    QTest::keyClick(&remove, Qt::Key_Space);
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(text().text(), defaultShapes);
}

// A text put into the box, as History's or a project's Open does, fills the
// table as typed, units and a kind the calculator refuses included; the text
// stays as it was until the table is edited.
TEST_F(ShapesTableTest, ATextPutIntoTheBoxFillsTheTable)
{
    shownWindow();
    const QString put = "torus:12in, 3in@1m:0\ncone:1@2;sphere:10@100";
    text().setText(put);
    ASSERT_EQ(table().rowCount(), 3);
    EXPECT_EQ(cell(0, 0), "torus");
    EXPECT_EQ(cell(0, 1), "12in");
    EXPECT_EQ(cell(0, 2), "3in");
    EXPECT_EQ(cell(0, 3), "1m");
    EXPECT_EQ(cell(0, 4), "0");
    EXPECT_EQ(cell(1, 0), "cone");
    EXPECT_EQ(cell(2, 0), "sphere");
    EXPECT_FALSE(table().item(2, 2)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(text().text(), put);
    table().item(2, 3)->setText("1 m");
    EXPECT_EQ(text().text(), "torus:12in,3in@1m:0; cone:1@2; sphere:10@1 m");
}

// A cell the calculator refuses is named as the text's refusal names it: the
// shape by its number, the row's number in the table.
TEST_F(ShapesTableTest, ARefusedCellNamesItsShape)
{
    shownWindow();
    table().item(1, 3)->setText("high");
    const qsizetype before = logLines().size();
    const auto shown = clickExpectingBox(control<QPushButton>("ElectrodesForm", "Button1"));
    EXPECT_TRUE(shown.text.startsWith("Shape 2 'torus:80,6@high'")) << shown.text.toStdString();
    EXPECT_EQ(logLines().size(), before);
}

}  // namespace
}  // namespace voltaro
