/*
 * Checks how calculators without a main window button are gathered under one "More..." button,
 * using a bare parent widget instead of the whole application. Each test passes a table of rows to
 * addMoreCalculators with a callback that records the address of the row it is given, so the tests
 * can tell which row a menu entry opens.
 */
#include "app/calculators/more_calculators.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "core/calculators/spark_gap.h"

namespace voltaro {
namespace {

class MoreCalculators : public ::testing::Test {
protected:
    MoreCalculators() { last_->setGeometry(384, 8, 89, 25); }

    QPushButton* add(const std::vector<CalculatorWindowRow>& rows)
    {
        return addMoreCalculators(*last_, rows, [this](const CalculatorWindowRow& row) { shown_.push_back(&row); });
    }

    QWidget controls_;
    // Owned by controls_, which must be declared first because its address is the parent here.
    QPushButton* last_ = new QPushButton(QStringLiteral("Plate capacitor"), &controls_);
    std::vector<const CalculatorWindowRow*> shown_;
};

CalculatorWindowRow row(const char* name, const char* button, const char* entry)
{
    return {.name = name,
            .form = "gap.ui",
            .position = {0, 0},
            .mainWindowButton = button,
            .moreMenuEntry = entry,
            .calculateButtons = {{"Button1", &sparkGap}}};
}

TEST_F(MoreCalculators, NoButtonWhileEveryCalculatorHasItsOwn)
{
    EXPECT_EQ(add({row("Form4", "Button4", "")}), nullptr);
    // The one button left is last_ itself, so nothing was added beside it.
    EXPECT_EQ(controls_.findChildren<QPushButton*>().size(), 1);
}

TEST_F(MoreCalculators, AButtonRightOfTheOthersOpensAMenuOfTheRowsWithoutOne)
{
    const std::vector<CalculatorWindowRow> rows{row("Form4", "Button4", ""), row("Form6", "", "Sphere gap"),
                                                row("Form7", "", "Terminal")};
    QPushButton* more = add(rows);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), "More...");
    EXPECT_EQ(more->objectName(), "MoreButton");
    // last_ ends at 384 + 89 = 473, so the new button starts 7 pixels further right.
    EXPECT_EQ(more->geometry(), QRect(480, 8, 49, 25));
    EXPECT_EQ(last_->nextInFocusChain(), more);

    const auto* menu = more->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "Sphere gap");
    EXPECT_EQ(entries[1]->text(), "Terminal");
    EXPECT_EQ(entries[1]->objectName(), "Form7");

    // Triggered in reverse order, so entries bound to the wrong row would show up in shown_.
    entries[1]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(shown_, (std::vector<const CalculatorWindowRow*>{&rows[2], &rows[1]}));
}

}  // namespace
}  // namespace voltaro
