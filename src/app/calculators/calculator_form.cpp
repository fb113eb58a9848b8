/*
 * Moves a calculator's inputs between an Inputs value and the controls of a window. The
 * calculator's own field and choice names drive both directions, so read() and write() cover the
 * same controls. A control that is missing ends in std::logic_error from missingControl().
 */
#include "app/calculators/calculator_form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <stdexcept>

#include "app/calculators/radio_group.h"

namespace voltaro {

void missingControl(const QWidget& window, std::string_view name)
{
    throw std::logic_error(window.objectName().toStdString() + " has no control named " + std::string(name));
}

QLineEdit& CalculatorForm::box(std::string_view field) const
{
    return findControl<QLineEdit>(window_, field);
}

QGroupBox& CalculatorForm::group(std::string_view choice) const
{
    return findControl<QGroupBox>(window_, choice);
}

// Boxes are taken as raw text; nothing is parsed or checked here.
Inputs CalculatorForm::read() const
{
    Inputs in;
    for (const FieldInfo& field : calculator_.fields)
        in.setText(field.name, box(field.name).text().toStdString());
    for (const ChoiceInfo& choice : calculator_.choices)
        in.setChoice(choice.name, itemIndex(group(choice.name)));
    return in;
}

// A missing control throws partway, leaving the boxes before it already filled.
void CalculatorForm::write(const Inputs& in) const
{
    for (const FieldInfo& field : calculator_.fields)
        setText(field.name, in.text(field.name));
    for (const ChoiceInfo& choice : calculator_.choices)
        setChoice(choice.name, in.choice(choice.name));
}

void CalculatorForm::setText(std::string_view field, std::string_view text) const
{
    box(field).setText(qText(text));
}

void CalculatorForm::setChoice(std::string_view choice, int item) const
{
    checkItem(group(choice), item);
}

}  // namespace voltaro
