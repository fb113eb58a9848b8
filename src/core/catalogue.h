#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/drawing/drawing.h"

namespace voltaro {

class CalculationReport;

// The catalogue of calculators: each one and what it offers beside its lines.
// The command line, sweeps, the solver, the outputs, the fuzzer and the
// benchmarks read it; the program adds its windows on top (app/calculator_table.h).
//
// Adding a calculator: its core file (src/core/calculators/, a `Calculator`)
// and one entry in catalogue() below, then its window (see the program's table).
// Leave the entries' order as it is: calculators() lists them in it, and so do
// voltaro-calc --help, its manual page and the main window's buttons.

// The drawing of a cutting template from what one calculation reported.
using TemplateDrawing = Drawing (*)(const Calculator& calculator, const CalculationReport& report);

namespace field {
struct FieldScene;
}

// What a picture of the field shows of one calculation, from its inputs and
// what it reported.
using FieldSceneOf = field::FieldScene (*)(const Inputs& inputs, const CalculationReport& report);

struct CatalogueEntry {
    const Calculator* calculator;
    // Calculations on inputs of their own that go with it, in one window (the
    // plate capacitor's calibration from two test capacitors).
    std::vector<const Calculator*> secondCalculations = {};
    TemplateDrawing cuttingTemplate = nullptr;  // none when it has no template
    // The boxes a design file holds, in the file's order; none without one.
    std::span<const std::string_view> designFields = {};
    FieldSceneOf fieldScene = nullptr;  // none when it shows no picture of its field
};

std::span<const CatalogueEntry> catalogue();
// The entry whose own calculator `calculator` is (not a second one), or nullptr.
const CatalogueEntry* catalogueEntry(const Calculator& calculator);

// Whether `calculator` loads and saves design files.
bool hasDesignFile(const Calculator& calculator);

// Whether `calculator`'s results are shapes that a template draws.
bool hasCuttingTemplate(const Calculator& calculator);

// The cutting template of one calculation of `calculator` on `inputs`, drawn
// from the quantities that calculation reports; it appends no line anywhere.
// Throws the Error that stops the calculation, or ErrorKind::Undrawable.
Drawing cuttingTemplate(const Calculator& calculator, const Inputs& inputs);

}  // namespace voltaro
