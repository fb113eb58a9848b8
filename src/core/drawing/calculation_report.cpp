/*
 * Collects by name what a calculation reports while it runs, then answers lookups from a drawing.
 * The calculation must have run before anything is read, because a missing name is treated as a
 * programming error and not as zero.
 */
#include "core/drawing/calculation_report.h"

#include <stdexcept>

#include "core/number/extended.h"

namespace voltaro {
namespace {

// Shared by the three maps. The reference points into the map, so what caseOf returns must not
// outlive the report.
template <typename Value>
const Value& reported(const std::map<std::string, Value>& values, const std::string& name)
{
    const auto it = values.find(name);
    if (it == values.end())
        throw std::logic_error("the calculation reported no " + name);
    return it->second;
}

}  // namespace

void CalculationReport::addInput(std::string_view name, double value)
{
    // A name reported twice keeps its last value.
    inputs_[std::string(name)] = value;
}

void CalculationReport::addQuantity(const QuantityInfo& quantity, long double value)
{
    quantities_[std::string(quantity.name)] = value;
}

void CalculationReport::addCase(const CaseInfo& kind, std::string_view value)
{
    cases_[std::string(kind.name)] = value;
}

double CalculationReport::input(const std::string& name) const
{
    return reported(inputs_, name);
}

double CalculationReport::quantity(const std::string& name) const
{
    // The map holds the full long double; it is narrowed here, on reading.
    return Stored(reported(quantities_, name)).value();
}

const std::string& CalculationReport::caseOf(const std::string& name) const
{
    return reported(cases_, name);
}

std::vector<InputValue> CalculationReport::labelledInputs(const Calculator& calculator) const
{
    std::vector<InputValue> labelled;
    // Throws as input does if the calculator lists a field that its run did not report.
    for (const FieldInfo& field : calculator.fields)
        labelled.push_back({std::string(field.label), input(std::string(field.name))});
    return labelled;
}

}  // namespace voltaro
