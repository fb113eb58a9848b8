/*
 * Writes a calculation as one JSON line of the history and reads such a line back.
 * historyRecordLine() adds the time and the inputs as typed to what calculationJson() gives;
 * readHistoryRecord() lets RecordStart look at the start of a line and parses it only if that may
 * be a record. The two depend on one key order, "time" and then "calculator": a line that starts
 * otherwise is not read back.
 */
#include "output/history_record.h"

#include <cstdio>
#include <cstdlib>

#include "output/calculation_json.h"

namespace voltaro {

using Json = nlohmann::ordered_json;

std::string historyTime(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    // The offset is put together by hand to get its colon: 19800 seconds are 330 minutes, giving
    // +05:30. The sign is written apart, since both parts are made from the absolute value: -12600
    // seconds give -03:30.
    std::snprintf(text + length, sizeof text - length, "%c%02ld:%02ld", offsetMinutes < 0 ? '-' : '+',
                  std::labs(offsetMinutes) / 60, std::labs(offsetMinutes) % 60);
    return text;
}

std::string historyRecordLine(std::string_view time, const Inputs& typed, const CalculationRow& row)
{
    const Calculator& calc = *row.calculator;
    Json texts = Json::object();
    for (const FieldInfo& field : calc.fields)
        texts[std::string(field.readable())] = typed.text(field.name);
    Json choices = Json::object();
    for (const ChoiceInfo& choice : calc.choices)
        choices[std::string(choice.readable())] = typed.choice(choice.name);

    Json calculation = calculationJson(row);
    Json record = Json::object();
    // Must be the first key, as RecordStart looks for it there.
    record["time"] = time;
    for (auto& [key, value] : calculation.items()) {
        record[key] = std::move(value);
        if (key == "calculator") {
            record["texts"] = std::move(texts);
            record["choices"] = std::move(choices);
        }
    }
    return jsonLine(record);
}

namespace {

// Reads a line as far as its calculator's name, cheaply: most lines that are
// not records are told apart here, before a document is built of them.
class RecordStart {
public:
    explicit RecordStart(std::string_view line) : rest_(line) {}

    bool holdsACalculatorOfOurs()
    {
        // Each step moves rest_ past what it matched and the first mismatch ends the chain, so the
        // calls follow the order of the line. Blanks between tokens are allowed.
        if (!take('{') || !take("\"time\"") || !take(':') || !skipString() || !take(',') || !take("\"calculator\"") ||
            !take(':') || !take('"'))
            return false;
        // Finds the closing quote or a backslash, whichever comes first; a line cut off inside the
        // name has neither.
        const auto end = rest_.find_first_of("\"\\");
        if (end == std::string_view::npos)
            return false;
        // An escaped name is left to the parser.
        return rest_[end] == '\\' || findCalculator(rest_.substr(0, end)) != nullptr;
    }

private:
    void skipBlanks()
    {
        while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\t' || rest_[0] == '\r' || rest_[0] == '\n'))
            rest_.remove_prefix(1);
    }

    bool take(std::string_view token)
    {
        skipBlanks();
        if (!rest_.starts_with(token))
            return false;
        rest_.remove_prefix(token.size());
        return true;
    }
    bool take(char c) { return take(std::string_view(&c, 1)); }

    bool skipString()
    {
        if (!take('"'))
            return false;
        for (std::size_t i = 0; i < rest_.size(); ++i) {
            // Jumps over the character after a backslash, so that an escaped quote does not end
            // the string.
            if (rest_[i] == '\\')
                ++i;
            else if (rest_[i] == '"') {
                rest_.remove_prefix(i + 1);
                return true;
            }
        }
        return false;
    }

    // What is left to read, a view into the caller's line.
    std::string_view rest_;
};

}  // namespace

std::optional<HistoryRecord> readHistoryRecord(std::string_view line)
{
    if (!RecordStart(line).holdsACalculatorOfOurs())
        return std::nullopt;
    // With false, a line that is not valid JSON gives a discarded value instead of an exception,
    // and the object test below turns it away.
    const Json object = Json::parse(line, nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    try {
        HistoryRecord record;
        record.time = object.at("time").get<std::string>();
        record.calculator = findCalculator(object.at("calculator").get<std::string>());
        // Still needed after RecordStart, which lets an escaped name through without looking it
        // up.
        if (!record.calculator)
            return std::nullopt;
        const Calculator& calc = *record.calculator;

        const Json& texts = object.at("texts");
        // Adds one entry per field, empty when the line has no text for it, so that positions
        // match calc.fields.
        for (const FieldInfo& field : calc.fields) {
            const auto text = texts.find(field.readable());
            if (text != texts.end() && text->is_string())
                record.texts.emplace_back(text->get<std::string>());
            else
                record.texts.emplace_back();
        }
        const Json& choices = object.at("choices");
        for (const ChoiceInfo& choice : calc.choices) {
            const auto index = choices.find(choice.readable());
            // The range is tested before the index is narrowed to int: with 3 items 0 to 2 are
            // kept, while -1 or 3 leaves an empty entry.
            if (index != choices.end() && index->is_number_integer() && index->get<long long>() >= 0 &&
                index->get<long long>() < static_cast<long long>(choice.items.size()))
                record.choices.emplace_back(index->get<int>());
            else
                record.choices.emplace_back();
        }
        record.lines = object.at("lines").get<std::vector<std::string>>();
        if (const Json& fault = object.at("fault"); !fault.is_null())
            record.fault = fault.get<std::string>();
        return record;
    } catch (const Json::exception&) {
        // A key missing or of another type: not a record this program wrote.
        return std::nullopt;
    }
}

}  // namespace voltaro
