/*
 * Holds one row for each calculator window, with its form, its buttons and the calculations they
 * run, and answers lookups on those rows. The first calculate button of a row has a special part:
 * its calculator counts as the window's own, and windowOf() and hasDesignFile() go by it alone.
 * The rows are built once and live until the program ends, so the pointers and spans handed out
 * stay valid.
 */
#include "core/calculator_table.h"

#include <algorithm>

#include "core/calculators/dielectric_rating.h"
#include "core/calculators/dielectric_thickness.h"
#include "core/calculators/electrodes.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/machine.h"
#include "core/calculators/plate_calibration.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/sphere_gap.h"
#include "core/calculators/sphere_gap_spacing.h"
#include "core/calculators/terminal_corona.h"
#include "core/calculators/terminal_radius.h"
#include "core/calculators/toroid.h"
#include "core/calculators/two_disks.h"
#include "core/calculators/van_de_graaff.h"
#include "core/drawing/disks_template.h"
#include "core/drawing/leyden_template.h"
#include "core/drawing/plate_template.h"

namespace voltaro {

std::span<const CalculatorWindowRow> calculatorTable()
{
    // Built on the first call. Only the addresses of the calculators are stored, so it does not
    // matter whether those objects have been initialized by then. The initializers must keep the
    // order in which CalculatorWindowRow declares its members; a member left out takes its
    // default, such as an empty button name. Each row needs at least one calculate button, because
    // calculator() takes the front of that list without checking. Putting another button first
    // would change the window's own calculator, and with it what its cutting template is drawn
    // for.
    static const std::vector<CalculatorWindowRow> rows{
        {.name = "Form1",
         .form = "vdg1.ui",
         .position = {387, 168},
         .mainWindowButton = "Button3",
         .calculateButtons = {{"Button1", &vanDeGraaff}},
         .plotButton = "PlotButton",
         .hasDesignFile = true},
        {.name = "Form2",
         .form = "calc2.ui",
         .position = {415, 323},
         .mainWindowButton = "Button1",
         .calculateButtons = {{"Button1", &leydenJar}},
         .plotButton = "PlotButton",
         .cuttingTemplate = {"Button2", leydenJarTemplate},
         .materialButton = "MaterialButton"},
        {.name = "Form3",
         .form = "calc3.ui",
         .position = {479, 109},
         .mainWindowButton = "Button2",
         .calculateButtons = {{"Button1", &twoDisks}},
         .plotButton = "PlotButton",
         .cuttingTemplate = {"Button2", twoDisksTemplate}},
        {.name = "Form4",
         .form = "gap.ui",
         .position = {272, 159},
         .mainWindowButton = "Button4",
         .calculateButtons = {{"Button1", &sparkGap}},
         .plotButton = "PlotButton"},
        {.name = "Form5",
         .form = "plate.ui",
         .position = {176, 137},
         .mainWindowButton = "Button5",
         .calculateButtons = {{"Button1", &plateCapacitor}, {"Button2", &plateCalibration}},
         .plotButton = "PlotButton",
         .cuttingTemplate = {"Button3", plateCapacitorTemplate},
         .materialButton = "MaterialButton"},
        {.name = "SphereGapForm",
         .form = "spheregap.ui",
         .position = {340, 220},
         .moreMenuEntry = "Sphere gap voltmeter",
         .calculateButtons = {{"Button1", &sphereGap}, {"Button2", &sphereGapSpacing}},
         .plotButton = "PlotButton"},
        {.name = "TerminalForm",
         .form = "terminal.ui",
         .position = {300, 180},
         .moreMenuEntry = "Terminal and corona",
         .calculateButtons = {{"Button1", &terminalCorona}, {"Button2", &terminalRadius}},
         .plotButton = "PlotButton"},
        {.name = "ToroidForm",
         .form = "toroid.ui",
         .position = {310, 190},
         .moreMenuEntry = "Toroid and corona ring",
         .calculateButtons = {{"Button1", &toroid}},
         .plotButton = "PlotButton"},
        {.name = "ElectrodesForm",
         .form = "electrodes.ui",
         .position = {330, 200},
         .moreMenuEntry = "Electrode assembly",
         .calculateButtons = {{"Button1", &electrodes}},
         .plotButton = "PlotButton"},
        {.name = "DielectricForm",
         .form = "dielectric.ui",
         .position = {320, 200},
         .moreMenuEntry = "Dielectric rating",
         .calculateButtons = {{"Button1", &dielectricRating}, {"Button2", &dielectricThickness}},
         .plotButton = "PlotButton",
         .materialButton = "MaterialButton"},
        {.name = "MachineForm",
         .form = "machine.ui",
         .position = {200, 120},
         .moreMenuEntry = "Machine current and charging",
         .calculateButtons = {{"Button1", &machineCurrent}},
         .plotButton = "PlotButton"},
    };
    return rows;
}

const CalculatorWindowRow* findCalculatorWindow(std::string_view name)
{
    const auto rows = calculatorTable();
    // Compares the whole name, case included: "Form2" is found, "form2" is not.
    const auto found = std::ranges::find(rows, name, &CalculatorWindowRow::name);
    // `rows` is only a local view; the row pointed to belongs to the static table and outlives
    // this call.
    return found == rows.end() ? nullptr : &*found;
}

const CalculatorWindowRow* windowOf(const Calculator& calculator)
{
    const auto rows = calculatorTable();
    // Compares addresses, so a copy of a Calculator matches no row. Second buttons are not looked
    // at: plateCapacitor gives the row of Form5, but plateCalibration, run by that window's
    // Button2, gives nullptr.
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return &row.calculator() == &calculator; });
    return found == rows.end() ? nullptr : &*found;
}

bool hasDesignFile(const Calculator& calculator)
{
    const CalculatorWindowRow* row = windowOf(calculator);
    // A calculator that is no window's own has no row and so gives false. As the table stands,
    // only vanDeGraaff, through Form1, gives true.
    return row && row->hasDesignFile;
}

std::span<const Calculator* const> calculators()
{
    static const std::vector<const Calculator*> all = [] {
        std::vector<const Calculator*> listed;
        // Goes window by window, and by button within a window, so Form5 adds plateCapacitor and
        // then plateCalibration before SphereGapForm adds its two. Moving a row or a button
        // therefore moves its calculators in this list.
        for (const CalculatorWindowRow& row : calculatorTable())
            for (const CalculateButton& button : row.calculateButtons)
                listed.push_back(button.calculator);
        return listed;
    }();
    return all;
}

}  // namespace voltaro
