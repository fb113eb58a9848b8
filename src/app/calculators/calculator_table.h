#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/calculator.h"

namespace voltaro {

// The table of the calculator windows, one row for each entry of the core's
// catalogue (core/catalogue.h): the main window, the windows themselves,
// voltaro(1)'s "More..." list and the window tests read it.
//
// Adding a calculator: its entry in the catalogue, its Designer file
// (src/app/calculators/forms/NAME.ui, a QMainWindow whose edit boxes and radio
// groups bear the calculator's field names), and one row in calculatorTable()
// below. A row with `mainWindowButton` empty is offered by the main window's
// "More..." menu under `moreMenuEntry`. Leave the rows' order as it is: the
// window tests and the main window's own buttons follow it.

// A push button of a calculator window and the calculation it runs. Return in
// an edit box that the calculation reads presses it, unless an earlier button
// of the window reads that box too.
struct CalculateButton {
    std::string_view button;  // "Button1"
    const Calculator* calculator;
};

// Where a window was designed to open: the top left of its outer frame, in
// pixels at 96 dpi.
struct DesignedPosition {
    int x;
    int y;
};

// One calculator window.
struct CalculatorWindowRow {
    std::string_view name;  // "Form2", its object name
    std::string_view form;  // "calc2.ui", its Designer file
    DesignedPosition position;
    // The main window's button that shows it ("Button1"), or empty for an
    // entry of the main window's "More..." menu.
    std::string_view mainWindowButton{};
    std::string_view moreMenuEntry{};  // that entry's text, for a row without a button
    // The window's own calculator first, then its catalogue entry's second
    // calculations, in that order.
    std::vector<CalculateButton> calculateButtons;
    std::string_view plotButton{};  // "PlotButton", or empty
    // "Button2", or empty: opens the cutting template of the window's own
    // calculator, for one whose catalogue entry draws one.
    std::string_view cuttingTemplateButton{};
    // "MaterialButton", or empty: fills the boxes of its calculator's
    // `materialFills` from the material list.
    std::string_view materialButton{};
    // "FieldButton", or empty: opens the picture of the field of the window's
    // own calculator, for one whose catalogue entry has one.
    std::string_view fieldButton{};
    // "shapesTable", or empty: the table in which the list of shapes of the
    // window's `shapes` box is edited (ShapesTable), with its buttons
    // "AddShapeButton" and "RemoveShapeButton".
    std::string_view shapesTable{};

    // The window's own calculator: its first calculate button's.
    const Calculator& calculator() const { return *calculateButtons.front().calculator; }
};

std::span<const CalculatorWindowRow> calculatorTable();
// The row named `name`, or nullptr.
const CalculatorWindowRow* findCalculatorWindow(std::string_view name);
// The row of the window one of whose buttons runs `calculator` (its own
// calculation or a second one), or nullptr.
const CalculatorWindowRow* windowRunning(const Calculator& calculator);

}  // namespace voltaro
