#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "core/calculation.h"

namespace voltaro {

// A calculation as the JSON output writes it: {"calculator", "inputs" (keyed
// as the CSV header names them), "quantities" (each {"value", "unit"}),
// "cases", "lines", "fault" (null when none), "warnings" (a list, empty when
// none)}, holding only what it reached; and the input of field `always` (by
// position) in any case, null when it has none.
nlohmann::ordered_json calculationJson(const CalculationRow& row, std::optional<std::size_t> always = std::nullopt);

// `object` on one line; a text that is not valid UTF-8 has its bad bytes
// replaced by U+FFFD.
std::string jsonLine(const nlohmann::ordered_json& object);

}  // namespace voltaro
