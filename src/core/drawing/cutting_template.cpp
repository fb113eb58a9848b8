/*
 * Finds the drawing function in the calculator's window row, runs the calculation into a
 * CalculationReport and lets that function draw from it.
 */
#include "core/drawing/cutting_template.h"

#include <stdexcept>
#include <string>

#include "core/calculator_table.h"
#include "core/drawing/calculation_report.h"

namespace voltaro {
namespace {

TemplateDrawing drawingOf(const Calculator& calculator)
{
    const CalculatorWindowRow* row = windowOf(calculator);
    // Null covers both a calculator without a window row and a row without a drawing.
    return row ? row->cuttingTemplate.drawing : nullptr;
}

}  // namespace

bool hasCuttingTemplate(const Calculator& calculator)
{
    return drawingOf(calculator) != nullptr;
}

Drawing cuttingTemplate(const Calculator& calculator, const Inputs& inputs)
{
    const TemplateDrawing drawing = drawingOf(calculator);
    // Checked before the run, so a calculator with no template does no work.
    if (!drawing)
        throw std::logic_error(std::string(calculator.name) + " draws no cutting template");
    CalculationReport report;
    calculator.run(inputs, report);
    return drawing(calculator, report);
}

}  // namespace voltaro
