/*
 * Builds a calculator window from one row of the table and wires its controls to the code that
 * runs, plots or fills it. The constructor does the wiring once. After that a press of a calculate
 * button, Return in one of its boxes and a subclass's calculate() all end in run(), which hands
 * the window to runCalculator() and shows the warnings it gives back. The window keeps references
 * to its row and log, so both must outlive it.
 */
#include "app/calculators/calculator_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <set>
#include <string>

#include "app/calculators/calculator_forms.h"
#include "app/calculators/calculator_run.h"
#include "app/calculators/material_choice.h"
#include "app/calculators/radio_group.h"
#include "app/calculators/shapes_table.h"
#include "app/module/on_demand_windows.h"
#include "app/qt_text.h"
#include "app/window_setup.h"
#include "core/physics/air.h"

namespace voltaro {
namespace {

// The air is given by its pressure or by the altitude: the box of the other
// is not read, and is disabled while it is not.
void enableTheAirChosen(const QWidget& window)
{
    auto* choice = window.findChild<QGroupBox*>(qText(airGivenByChoice().name));
    auto* pressure = window.findChild<QLineEdit*>(qText(airPressureField.name));
    auto* altitude = window.findChild<QLineEdit*>(qText(airAltitudeField.name));
    // A form without the air choice lacks these controls and is left as it is.
    if (!choice || !pressure || !altitude)
        return;
    const auto enable = [choice, pressure, altitude] {
        const bool byAltitude = itemIndex(*choice) == airGivenByAltitude;
        pressure->setEnabled(!byAltitude);
        altitude->setEnabled(byAltitude);
    };
    // Changing the choice toggles two items, so `enable` can run twice; it reads the group afresh
    // each time.
    for (QRadioButton* item : choice->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        QObject::connect(item, &QRadioButton::toggled, choice, enable);
    // The signals report changes only, so the state the form opens with is applied here.
    enable();
}

}  // namespace

CalculatorWindow::CalculatorWindow(const CalculatorWindowRow& row, ResultsLog& log) : row_(row), log_(log)
{
    // Comes before the lookups below: control() throws when the form has no control of that name,
    // so a row naming a missing button fails at construction, not at a press.
    setUpCalculatorForm(*this, row.form);
    warningLine_ = new WarningLine(*this);
    pressFocusedButtonOnReturn(*this);
    // The windows of the main window's buttons open where they were designed
    // to; those of its "More..." menu beside the log (CalculatorWindows).
    if (!row.mainWindowButton.empty())
        moveToDesignedPosition(*this, {row.position.x, row.position.y});
    // Calculators of one window may share a box. Only the first insert of a name succeeds, so
    // Return in a shared box clicks the first button that uses it, not several in turn.
    std::set<std::string_view> boxesPressingAButton;
    for (const CalculateButton& button : row.calculateButtons) {
        QPushButton& pushButton = control<QPushButton>(button.button);
        for (const FieldInfo& field : button.calculator->fields)
            if (boxesPressingAButton.insert(field.name).second)
                connect(&control<QLineEdit>(field.name), &QLineEdit::returnPressed, &pushButton,
                        &QAbstractButton::click);
        // `button` refers to the row's own element, not to a copy local to the loop, so the
        // capture holds as long as the row does.
        connect(&pushButton, &QPushButton::clicked, this, [this, &button] { run(*button.calculator); });
    }
    if (!row.plotButton.empty())
        connect(&control<QPushButton>(row.plotButton), &QPushButton::clicked, this,
                [this] { on_demand::openPlotWindow(*this, row_.calculator()); });
    if (!row.cuttingTemplateButton.empty())
        connect(&control<QPushButton>(row.cuttingTemplateButton), &QPushButton::clicked, this,
                [this] { on_demand::openCuttingTemplate(*this, row_.calculator()); });
    if (!row.fieldButton.empty())
        connect(&control<QPushButton>(row.fieldButton), &QPushButton::clicked, this,
                [this] { on_demand::openFieldWindow(*this, row_.calculator()); });
    enableTheAirChosen(*this);
    // Not leaked: the ShapesTable makes itself a child of the table widget.
    if (!row.shapesTable.empty())
        new ShapesTable(control<QTableWidget>(row.shapesTable), control<QLineEdit>("shapes"),
                        control<QPushButton>("AddShapeButton"), control<QPushButton>("RemoveShapeButton"));
    if (!row.materialButton.empty())
        connect(&control<QPushButton>(row.materialButton), &QPushButton::clicked, this,
                [this] { chooseMaterial(*this, row_.calculator()); });
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::calculate()
{
    run(row_.calculator());
}

void CalculatorWindow::run(const Calculator& calculator)
{
    // Cleared first, so that warnings of the previous run do not stay beside the new ones.
    warningLine_->clearWarnings();
    for (const std::string& warning : runCalculator(*this, calculator, log_))
        warningLine_->addWarning(warning);
}

void CalculatorWindow::putInputs(const Calculator& calculator, const Inputs& in)
{
    CalculatorForm(*this, calculator).write(in);
}

}  // namespace voltaro
