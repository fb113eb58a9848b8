#include "core/drawing/cutting_template.h"

#include <map>
#include <stdexcept>
#include <string>

#include "core/drawing/disks_template.h"
#include "core/drawing/leyden_template.h"
#include "core/drawing/plate_template.h"

namespace voltaro {
namespace {

// What one calculation reports besides its lines, which go nowhere.
class Reported : public LineSink {
public:
    void AddLine(std::string_view) override {}
    void AddInput(std::string_view name, double value) override { inputs_[std::string(name)] = value; }
    void AddQuantity(const QuantityInfo& quantity, long double value) override
    {
        quantities_[std::string(quantity.name)] = value;
    }
    void AddCase(const CaseInfo& kind, std::string_view value) override { cases_[std::string(kind.name)] = value; }

    double input(const std::string& name) const { return find(inputs_, name); }
    // As a double, the type the drawing keeps every size in.
    double quantity(const std::string& name) const { return Stored(find(quantities_, name)).value(); }
    const std::string& caseOf(const std::string& name) const { return find(cases_, name); }

    // The inputs as the window labels them, in the window's order.
    std::vector<InputValue> labelledInputs(const Calculator& calculator) const
    {
        std::vector<InputValue> labelled;
        for (const FieldInfo& field : calculator.fields)
            labelled.push_back({std::string(field.label), input(std::string(field.name))});
        return labelled;
    }

private:
    template <typename Value>
    static const Value& find(const std::map<std::string, Value>& reported, const std::string& name)
    {
        const auto it = reported.find(name);
        if (it == reported.end())
            throw std::logic_error("the calculation reported no " + name);
        return it->second;
    }

    std::map<std::string, double> inputs_;
    std::map<std::string, long double> quantities_;
    std::map<std::string, std::string> cases_;
};

// `plate` is "external" or "internal".
UnrolledPlate unrolledPlate(const Reported& reported, const std::string& plate)
{
    UnrolledPlate unrolled;
    unrolled.topDiameter = reported.quantity(plate + "_top_diameter");
    unrolled.bottomDiameter = reported.quantity(plate + "_bottom_diameter");
    unrolled.sector = reported.caseOf(plate + "_plate_shape") == "annular_sector";
    if (!unrolled.sector) {
        unrolled.width = reported.quantity(plate + "_flat_width");
        return unrolled;
    }
    unrolled.outerRadius = reported.quantity(plate + "_outer_radius");
    unrolled.innerRadius = reported.quantity(plate + "_inner_radius");
    unrolled.angle = reported.quantity(plate + "_angle");
    unrolled.innerChord = reported.quantity(plate + "_inner_chord");
    unrolled.outerChord = reported.quantity(plate + "_outer_chord");
    return unrolled;
}

Drawing leydenJarDrawing(const Calculator& calculator, const Reported& reported)
{
    return leydenJarTemplate({unrolledPlate(reported, "external"), unrolledPlate(reported, "internal"),
                              reported.quantity("plate_height")},
                             reported.labelledInputs(calculator));
}

Drawing twoDisksDrawing(const Calculator& calculator, const Reported& reported)
{
    const DiskPlacement placement = reported.caseOf("placement") == "opposite_corners" ? DiskPlacement::OppositeCorners
                                                                                       : DiskPlacement::SideBySide;
    return twoDisksTemplate({reported.input("EL"), reported.input("EA"), reported.quantity("disk_radius"), placement},
                            reported.labelledInputs(calculator));
}

Drawing plateCapacitorDrawing(const Calculator& calculator, const Reported& reported)
{
    return plateCapacitorTemplate({reported.quantity("dielectric_width"), reported.quantity("dielectric_length"),
                                   reported.quantity("plate_width"), reported.quantity("plate_length"),
                                   reported.quantity("corner_radius"), reported.quantity("margin"),
                                   reported.quantity("disk_radius")},
                                  reported.labelledInputs(calculator));
}

using DrawingOf = Drawing (*)(const Calculator&, const Reported&);

DrawingOf drawingOf(const Calculator& calculator)
{
    if (calculator.name == "leyden")
        return leydenJarDrawing;
    if (calculator.name == "disks")
        return twoDisksDrawing;
    if (calculator.name == "plate")
        return plateCapacitorDrawing;
    return nullptr;
}

}  // namespace

bool hasCuttingTemplate(const Calculator& calculator)
{
    return drawingOf(calculator) != nullptr;
}

Drawing cuttingTemplate(const Calculator& calculator, const Inputs& inputs)
{
    const DrawingOf drawing = drawingOf(calculator);
    if (!drawing)
        throw std::logic_error(std::string(calculator.name) + " draws no cutting template");
    Reported reported;
    calculator.run(inputs, reported);
    return drawing(calculator, reported);
}

}  // namespace voltaro
