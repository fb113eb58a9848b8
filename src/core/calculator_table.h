#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/drawing/drawing.h"

namespace voltaro {

class CalculationReport;

// The table of the calculator windows: everything that lists calculators (the
// main window, the windows themselves, voltaro-calc and its manual page, the
// tests, the benchmarks and the fuzzer) reads it.
//
// Adding a calculator: its core file (src/core/calculators/, a `Calculator`),
// its Designer file (src/app/calculator_forms/NAME.ui, a QMainWindow whose
// edit boxes and radio groups bear the calculator's field names), and one row
// in calculatorTable() below. A row with `mainWindowButton` empty is offered
// by the main window's "More..." menu under `moreMenuEntry`. Leave the rows'
// order as it is: the window tests and the main window's own buttons follow it.

// A push button of a calculator window and the calculation it runs. Return in
// an edit box that the calculation reads presses it, unless an earlier button
// of the window reads that box too.
struct CalculateButton {
    std::string_view button;  // "Button1"
    const Calculator* calculator;
};

// The drawing of a cutting template from what one calculation reported.
using TemplateDrawing = Drawing (*)(const Calculator& calculator, const CalculationReport& report);

// A button of a calculator window that opens a further window for the
// window's own calculator (its first calculate button's).
struct CuttingTemplateButton {
    std::string_view button;  // "Button2"
    TemplateDrawing drawing;
};

namespace field {
struct FieldScene;
}

// What a picture of the field shows of one calculation, from its inputs and
// what it reported.
using FieldSceneOf = field::FieldScene (*)(const Inputs& inputs, const CalculationReport& report);

// A button of a calculator window that opens the picture of its calculator's field.
struct FieldPictureButton {
    std::string_view button;  // "FieldButton"
    FieldSceneOf scene;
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
    std::vector<CalculateButton> calculateButtons;
    std::string_view plotButton{};            // "PlotButton", or empty
    CuttingTemplateButton cuttingTemplate{};  // its button empty when there is none
    // "MaterialButton", or empty: fills the boxes of its calculator's
    // `materialFills` from the material list.
    std::string_view materialButton{};
    FieldPictureButton fieldPicture{};  // its button empty when there is none
    // A File menu that loads and saves the six boxes of a Van de Graaff design.
    bool hasDesignFile = false;

    // The window's own calculator: its first calculate button's.
    const Calculator& calculator() const { return *calculateButtons.front().calculator; }
};

std::span<const CalculatorWindowRow> calculatorTable();
// The row named `name`, or nullptr.
const CalculatorWindowRow* findCalculatorWindow(std::string_view name);
// The row whose own calculator `calculator` is, or nullptr.
const CalculatorWindowRow* windowOf(const Calculator& calculator);
// Whether `calculator`'s window loads and saves design files.
bool hasDesignFile(const Calculator& calculator);

}  // namespace voltaro
