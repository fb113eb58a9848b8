#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "app/qt_text.h"
#include "core/calculator.h"

class QGroupBox;
class QLineEdit;

namespace voltaro {

// Throws std::logic_error naming `window` and the control it lacks.
[[noreturn]] void missingControl(const QWidget& window, std::string_view name);

// The control named `name` in `window`; a window built from a Designer file
// that lacks it is a fault of the build, reported by name.
template <typename Control>
Control& findControl(const QWidget& window, std::string_view name)
{
    auto* found = window.findChild<Control*>(qText(name));
    if (!found)
        missingControl(window, name);
    return *found;
}

// A calculator's edit boxes and radio groups on a window, found by the names
// of its fields and choices: every reading and filling of a calculator's
// controls (its run, Material..., History's Open, the plot, project files)
// goes through it.
class CalculatorForm {
public:
    CalculatorForm(const QWidget& window, const Calculator& calculator) : window_(window), calculator_(calculator) {}

    QLineEdit& box(std::string_view field) const;
    QGroupBox& group(std::string_view choice) const;

    // The texts of the boxes and the items of the groups the calculator names.
    Inputs read() const;
    // Puts in every text and choice of `in`, pressing nothing.
    void write(const Inputs& in) const;
    void setText(std::string_view field, std::string_view text) const;
    void setChoice(std::string_view choice, int item) const;

private:
    const QWidget& window_;
    const Calculator& calculator_;
};

}  // namespace voltaro
