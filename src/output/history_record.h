#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation.h"
#include "core/calculator.h"

namespace voltaro {

// One calculation pressed in a window, as the history keeps it: enough to put
// its texts and choices back into its window and to show its lines.
struct HistoryRecord {
    std::string time;  // local time with its offset: "2026-12-16T08:36:52+01:00"
    const Calculator* calculator = nullptr;
    // By position in the calculator's `fields`, then `choices`; empty where
    // the record holds none.
    std::vector<std::optional<std::string>> texts;
    std::vector<std::optional<int>> choices;
    std::vector<std::string> lines;
    std::string fault;  // empty when it ran to its end

    bool operator==(const HistoryRecord&) const = default;
};

// `when` in local time, as a record holds it.
std::string historyTime(std::time_t when);

// The record of `row`, run on `typed`, at `time`: one line, without its line
// end, holding the JSON object that voltaro-calc --format json writes with
// "time" before it and, after "calculator", "texts" and "choices" (the boxes'
// texts as typed and the groups' item indexes, by their readable names).
std::string historyRecordLine(std::string_view time, const Inputs& typed, const CalculationRow& row);

// The record that `line` holds; nothing for a line that holds none, such as
// one cut short by a crash, or one of a calculator this program lacks. A
// record starts with its "time" and then its "calculator", as every record is
// written: a line that does not is passed over before it is parsed.
std::optional<HistoryRecord> readHistoryRecord(std::string_view line);

}  // namespace voltaro
