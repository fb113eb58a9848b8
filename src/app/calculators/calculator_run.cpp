/*
 * Carries one calculation from the window's controls to the log. The inputs are read once, run
 * through a RowRecorder, logged with the resulting row, and only then is an error shown to the
 * user.
 */
#include "app/calculators/calculator_run.h"

#include <QGroupBox>
#include <QLineEdit>
#include <stdexcept>
#include <string>

#include "app/calculators/radio_group.h"
#include "app/dialogs/error_report.h"
#include "app/qt_text.h"
#include "core/calculation.h"

namespace voltaro {
namespace {

// findChild searches nested children too, so a box inside a group is found.
template <typename Control>
Control& control(const QWidget& window, std::string_view name)
{
    auto* found = window.findChild<Control*>(qText(name));
    if (!found)
        throw std::logic_error(window.objectName().toStdString() + " has no control named " + std::string(name));
    return *found;
}

}  // namespace

Inputs readInputs(const QWidget& window, const Calculator& calculator)
{
    Inputs in;
    for (const FieldInfo& field : calculator.fields)
        in.setText(field.name, control<QLineEdit>(window, field.name).text().toStdString());
    for (const ChoiceInfo& choice : calculator.choices)
        in.setChoice(choice.name, itemIndex(control<QGroupBox>(window, choice.name)));
    return in;
}

void runCalculator(QWidget& window, const Calculator& calculator, LineSink& log)
{
    // This one copy is both run and logged, so the logged inputs are those the row was computed
    // from.
    const Inputs typed = readInputs(window, calculator);
    RowRecorder recorder(calculator, &log);
    const CalculationRow& row = recorder.run(typed);
    // Logged before the error check, so a calculation that stopped is recorded as well.
    log.addCalculation(typed, row);
    if (recorder.error())
        reportError(window, *recorder.error());
}

}  // namespace voltaro
