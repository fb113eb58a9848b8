/*
 * Holds the table that ties each calculator window to its form, position, buttons and
 * calculations, and looks rows up in it. Rows are built on the first call to calculatorTable(),
 * when runningEach() checks every button list against the catalogue. Both lookups scan that same
 * table and return pointers into it, so a row's address serves as its identity for the whole run.
 */
#include "app/calculators/calculator_table.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/calculators/dielectric_rating.h"
#include "core/calculators/electrodes.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/machine.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/sphere_gap.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/toroid.h"
#include "core/calculators/two_disks.h"
#include "core/calculators/van_de_graaff.h"
#include "core/catalogue.h"

namespace voltaro {
namespace {

// The buttons that run `calculator` and its catalogue entry's second
// calculations, one each, in the entry's order.
std::vector<CalculateButton> runningEach(const Calculator& calculator, std::initializer_list<std::string_view> buttons)
{
    // Null for a calculator without an entry, so it is tested before secondCalculations is read.
    const CatalogueEntry* entry = catalogueEntry(calculator);
    // The counts must match exactly: the two buttons given for plateCapacitor require one second
    // calculation in its entry. A mismatch throws while the table is being built, so no caller
    // gets a partial table, and the next call tries again.
    if (!entry || buttons.size() != 1 + entry->secondCalculations.size())
        throw std::logic_error("the window of " + std::string(calculator.name) +
                               " needs one button for each of its catalogue entry's calculations");
    // The calculator itself goes in first, so the list is never empty and
    // CalculatorWindowRow::calculator() can take its front.
    std::vector<CalculateButton> running{{*buttons.begin(), &calculator}};
    for (std::size_t i = 0; i < entry->secondCalculations.size(); ++i)
        running.push_back({buttons.begin()[i + 1], entry->secondCalculations[i]});
    return running;
}

}  // namespace

std::span<const CalculatorWindowRow> calculatorTable()
{
    // Designated initializers must follow the order in which the struct declares its members. A
    // member left out keeps its empty default, which marks a feature the window lacks: Form1 names
    // no cuttingTemplateButton. The string views point at literals, so they stay valid as long as
    // the program runs.
    static const std::vector<CalculatorWindowRow> rows{
        {.name = "Form1",
         .form = "vdg1.ui",
         .position = {387, 168},
         .mainWindowButton = "Button3",
         .calculateButtons = runningEach(vanDeGraaff, {"Button1"}),
         .plotButton = "PlotButton"},
        {.name = "Form2",
         .form = "calc2.ui",
         .position = {415, 323},
         .mainWindowButton = "Button1",
         .calculateButtons = runningEach(leydenJar, {"Button1"}),
         .plotButton = "PlotButton",
         .cuttingTemplateButton = "Button2",
         .materialButton = "MaterialButton"},
        {.name = "Form3",
         .form = "calc3.ui",
         .position = {479, 109},
         .mainWindowButton = "Button2",
         .calculateButtons = runningEach(twoDisks, {"Button1"}),
         .plotButton = "PlotButton",
         .cuttingTemplateButton = "Button2"},
        {.name = "Form4",
         .form = "gap.ui",
         .position = {272, 159},
         .mainWindowButton = "Button4",
         .calculateButtons = runningEach(sparkGap, {"Button1"}),
         .plotButton = "PlotButton"},
        {.name = "Form5",
         .form = "plate.ui",
         .position = {176, 137},
         .mainWindowButton = "Button5",
         .calculateButtons = runningEach(plateCapacitor, {"Button1", "Button2"}),
         .plotButton = "PlotButton",
         .cuttingTemplateButton = "Button3",
         .materialButton = "MaterialButton"},
        {.name = "SphereGapForm",
         .form = "spheregap.ui",
         .position = {340, 220},
         .moreMenuEntry = "Sphere gap voltmeter",
         .calculateButtons = runningEach(sphereGap, {"Button1", "Button2"}),
         .plotButton = "PlotButton"},
        {.name = "TerminalForm",
         .form = "terminal.ui",
         .position = {300, 180},
         .moreMenuEntry = "Terminal and corona",
         .calculateButtons = runningEach(terminalCorona, {"Button1", "Button2"}),
         .plotButton = "PlotButton"},
        {.name = "ToroidForm",
         .form = "toroid.ui",
         .position = {310, 190},
         .moreMenuEntry = "Toroid and corona ring",
         .calculateButtons = runningEach(toroid, {"Button1"}),
         .plotButton = "PlotButton",
         .fieldButton = "FieldButton"},
        {.name = "ElectrodesForm",
         .form = "electrodes.ui",
         .position = {330, 200},
         .moreMenuEntry = "Electrode assembly",
         .calculateButtons = runningEach(electrodes, {"Button1"}),
         .plotButton = "PlotButton",
         .fieldButton = "FieldButton",
         .shapesTable = "shapesTable"},
        {.name = "DielectricForm",
         .form = "dielectric.ui",
         .position = {320, 200},
         .moreMenuEntry = "Dielectric rating",
         .calculateButtons = runningEach(dielectricRating, {"Button1", "Button2"}),
         .plotButton = "PlotButton",
         .materialButton = "MaterialButton"},
        {.name = "MachineForm",
         .form = "machine.ui",
         .position = {200, 120},
         .moreMenuEntry = "Machine current and charging",
         .calculateButtons = runningEach(machineCurrent, {"Button1"}),
         .plotButton = "PlotButton"},
    };
    // The vector is static and const, so the span and the addresses of its rows outlive the call.
    return rows;
}

const CalculatorWindowRow* findCalculatorWindow(std::string_view name)
{
    const auto rows = calculatorTable();
    // Compares whole names exactly, case included: "Form2" is found, "form2" is not.
    const auto found = std::ranges::find(rows, name, &CalculatorWindowRow::name);
    return found == rows.end() ? nullptr : &*found;
}

const CalculatorWindowRow* windowRunning(const Calculator& calculator)
{
    // Calculators are matched by address, not by name, so a copy of one would not be found. Every
    // button is tried, so a second calculation leads to the window it shares: the one under
    // "Button2" of Form5 gives Form5's row. If two rows ran the same calculator, the earlier would
    // be returned.
    for (const CalculatorWindowRow& row : calculatorTable())
        for (const CalculateButton& button : row.calculateButtons)
            if (button.calculator == &calculator)
                return &row;
    return nullptr;
}

}  // namespace voltaro
