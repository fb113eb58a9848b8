/*
 * Holds the one table that ties each calculator to its extras, and answers questions about it. The
 * lookups go through that table by the calculator's address. Drawing a template runs the
 * calculation afresh and hands what it reported to the drawing function in the entry.
 */
#include "core/catalogue.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
#include "core/design/design_texts.h"
#include "core/drawing/calculation_report.h"
#include "core/drawing/disks_template.h"
#include "core/drawing/leyden_template.h"
#include "core/drawing/plate_template.h"
#include "core/field/field_scene.h"

namespace voltaro {

std::span<const CatalogueEntry> catalogue()
{
    // Built on the first call and kept until the program ends, so spans and entry pointers handed
    // out stay valid. It stores the calculators' addresses, which exist before the calculators are
    // initialised in their own files.
    static const std::vector<CatalogueEntry> entries{
        {.calculator = &vanDeGraaff, .designFields = designFields},
        {.calculator = &leydenJar, .cuttingTemplate = leydenJarTemplate},
        {.calculator = &twoDisks, .cuttingTemplate = twoDisksTemplate},
        {.calculator = &sparkGap},
        {.calculator = &plateCapacitor,
         .secondCalculations = {&plateCalibration},
         .cuttingTemplate = plateCapacitorTemplate},
        {.calculator = &sphereGap, .secondCalculations = {&sphereGapSpacing}},
        {.calculator = &terminalCorona, .secondCalculations = {&terminalRadius}},
        {.calculator = &toroid, .fieldScene = toroidScene},
        {.calculator = &electrodes, .fieldScene = assemblyScene},
        {.calculator = &dielectricRating, .secondCalculations = {&dielectricThickness}},
        {.calculator = &machineCurrent},
    };
    return entries;
}

const CatalogueEntry* catalogueEntry(const Calculator& calculator)
{
    const auto entries = catalogue();
    // Compares addresses, not names, so a copy of a calculator is not found.
    const auto found = std::ranges::find(entries, &calculator, &CatalogueEntry::calculator);
    return found == entries.end() ? nullptr : &*found;
}

bool hasDesignFile(const Calculator& calculator)
{
    const CatalogueEntry* entry = catalogueEntry(calculator);
    return entry && !entry->designFields.empty();
}

bool hasCuttingTemplate(const Calculator& calculator)
{
    // A calculator listed only as a second calculation has no entry of its own and so answers
    // false.
    const CatalogueEntry* entry = catalogueEntry(calculator);
    return entry && entry->cuttingTemplate;
}

Drawing cuttingTemplate(const Calculator& calculator, const Inputs& inputs)
{
    // Checked before the calculation runs. It also guarantees that the lookup at the end cannot
    // return nullptr.
    if (!hasCuttingTemplate(calculator))
        throw std::logic_error(std::string(calculator.name) + " draws no cutting template");
    // A fresh report for each call, so nothing from an earlier calculation reaches the drawing.
    CalculationReport report;
    calculator.run(inputs, report);
    return catalogueEntry(calculator)->cuttingTemplate(calculator, report);
}

}  // namespace voltaro
