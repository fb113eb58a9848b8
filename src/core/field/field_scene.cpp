/*
 * Turns a calculation into the scene its field picture draws. fieldScene looks up the calculator's
 * scene function in the catalogue, runs the calculation into a report of its own, then hands that
 * report to the function, such as toroidScene or assemblyScene.
 */
#include "core/field/field_scene.h"

#include <stdexcept>
#include <string>

#include "core/calculators/shape_list.h"
#include "core/catalogue.h"
#include "core/drawing/calculation_report.h"

namespace voltaro {
namespace {

constexpr int isolatedItem = 1;

FieldSceneOf sceneOf(const Calculator& calculator)
{
    const CatalogueEntry* entry = catalogueEntry(calculator);
    return entry ? entry->fieldScene : nullptr;
}

field::Surroundings surroundings(const CalculationReport& report)
{
    // Only item 1 means isolated; any other value gives the earthed floor.
    return static_cast<int>(report.input("surroundings")) == isolatedItem ? field::Surroundings::Isolated
                                                                          : field::Surroundings::EarthedFloor;
}

}  // namespace

bool hasFieldPicture(const Calculator& calculator)
{
    return sceneOf(calculator) != nullptr;
}

field::FieldScene fieldScene(const Calculator& calculator, const Inputs& inputs)
{
    const FieldSceneOf scene = sceneOf(calculator);
    if (!scene)
        throw std::logic_error(std::string(calculator.name) + " shows no field");
    CalculationReport report;
    // Must come before the scene function, which reads its values and solved field from this
    // report. An error thrown here passes to the caller.
    calculator.run(inputs, report);
    return scene(inputs, report);
}

field::FieldScene toroidScene(const Inputs&, const CalculationReport& report)
{
    return {{field::Electrode::torus(report.input("outer_diameter"), report.input("tube_diameter"),
                                     report.input("height"))},
            surroundings(report),
            report.input("voltage"),
            report.fieldSolution()};
}

field::FieldScene assemblyScene(const Inputs& inputs, const CalculationReport& report)
{
    // The shapes are read again from the input text; the other values come from the report.
    return {readShapeList(inputs.text("shapes"), "shapes"), surroundings(report), report.input("voltage"),
            report.fieldSolution()};
}

}  // namespace voltaro
