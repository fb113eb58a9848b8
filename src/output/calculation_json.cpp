/*
 * Builds the JSON object of one calculated row and puts such an object on one line. Values are
 * matched by position to the calculator's fields, choices, quantities and cases, and empty ones
 * are left out.
 */
#include "output/calculation_json.h"

namespace voltaro {

nlohmann::ordered_json calculationJson(const CalculationRow& row, std::optional<std::size_t> always)
{
    using Json = nlohmann::ordered_json;
    const Calculator& calc = *row.calculator;

    Json inputs = Json::object();
    // A number is taken before a text, and null is written only for the field asked for;
    // textInputs may be shorter than the fields, hence its bound.
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (row.inputs[i])
            inputs[nameWithUnit(calc.fields[i].readable(), calc.fields[i].unit)] = *row.inputs[i];
        else if (i < row.textInputs.size() && !row.textInputs[i].empty())
            inputs[nameWithUnit(calc.fields[i].readable(), calc.fields[i].unit)] = row.textInputs[i];
        else if (always == i)
            inputs[nameWithUnit(calc.fields[i].readable(), calc.fields[i].unit)] = nullptr;
    // The choices follow the fields in row.inputs, so choice i stands at fields.size() + i.
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (const auto& index = row.inputs[calc.fields.size() + i])
            inputs[std::string(calc.choices[i].readable())] = static_cast<int>(*index);

    Json quantities = Json::object();
    for (std::size_t i = 0; i < calc.quantities.size(); ++i)
        if (row.quantities[i])
            quantities[std::string(calc.quantities[i].name)] = {{"value", static_cast<double>(*row.quantities[i])},
                                                                {"unit", calc.quantities[i].unit}};

    Json cases = Json::object();
    for (std::size_t i = 0; i < calc.cases.size(); ++i)
        if (!row.cases[i].empty())
            cases[std::string(calc.cases[i].name)] = row.cases[i];

    // The members keep this order, and historyRecordLine() puts its own additions right after
    // "calculator".
    return {
        {"calculator", calc.name},
        {"inputs", std::move(inputs)},
        {"quantities", std::move(quantities)},
        {"cases", std::move(cases)},
        {"lines", row.lines},
        {"fault", row.faulted() ? Json(row.fault) : Json(nullptr)},
        {"warnings", row.warnings},
    };
}

std::string jsonLine(const nlohmann::ordered_json& object)
{
    // An indent of -1 adds no line breaks, and one inside a text is escaped.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace voltaro
