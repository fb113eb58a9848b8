/*
 * Walks the calculator table in both directions: row by row and button by button, it gathers
 * inputs into project entries or spreads them over the windows. A null from builtWindow marks a
 * window not built yet, for which the calculator's defaults stand in.
 */
#include "app/main/project_commands.h"

#include "app/calculators/calculator_form.h"
#include "app/calculators/calculator_window.h"
#include "app/calculators/calculator_windows.h"

namespace voltaro {
namespace {

// Texts are compared as written, so "1" and "1.0" differ; only names the calculator declares are
// looked at.
bool sameInputs(const Calculator& calc, const Inputs& a, const Inputs& b)
{
    for (const FieldInfo& field : calc.fields)
        if (a.text(field.name) != b.text(field.name))
            return false;
    for (const ChoiceInfo& choice : calc.choices)
        if (a.choice(choice.name) != b.choice(choice.name))
            return false;
    return true;
}

}  // namespace

std::vector<ProjectEntry> windowsProject(const CalculatorWindows& windows)
{
    std::vector<ProjectEntry> entries;
    for (const CalculatorWindowRow& row : calculatorTable()) {
        const CalculatorWindow* window = windows.builtWindow(row);
        for (const CalculateButton& button : row.calculateButtons) {
            const Calculator& calc = *button.calculator;
            entries.push_back({&calc, window ? CalculatorForm(*window, calc).read() : calc.defaults()});
        }
    }
    return entries;
}

void putProject(CalculatorWindows& windows, const Project& project)
{
    for (const CalculatorWindowRow& row : calculatorTable()) {
        CalculatorWindow* window = windows.builtWindow(row);
        const auto held = [&](const CalculateButton& button) { return project.find(*button.calculator); };
        if (!window) {
            // An entry the project lacks counts as unchanged, so a row with none of its entries
            // held builds nothing.
            const bool asOpened = std::ranges::all_of(row.calculateButtons, [&](const CalculateButton& button) {
                const ProjectEntry* entry = held(button);
                return !entry || sameInputs(*button.calculator, entry->inputs, button.calculator->defaults());
            });
            if (asOpened)
                continue;
            window = &windows.window(row);
        }
        // Two calculations of a window may share a box: what the project holds comes last.
        for (const CalculateButton& button : row.calculateButtons)
            if (!held(button))
                window->putInputs(*button.calculator, button.calculator->defaults());
        // Say A is held and B is not, and both use one box: B's default went in above, and A's
        // text now replaces it. In a single loop B could come after A and wipe its text.
        for (const CalculateButton& button : row.calculateButtons)
            if (const ProjectEntry* entry = held(button))
                window->putInputs(*button.calculator, entry->inputs);
    }
}

}  // namespace voltaro
