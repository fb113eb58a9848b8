/*
 * Writes calculations as CSV, building each record whole in a reused buffer before it goes to the
 * stream. begin() and write() go through inputs, quantities and cases in the same order, which
 * keeps each value under its heading, so a change to one needs the same change in the other.
 */
#include "output/csv_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "output/terminal_text.h"

namespace voltaro {
namespace {

void appendField(std::string& to, std::string_view text)
{
    // Only a text with a comma, a quote or a line break is quoted, and its own quotes are doubled:
    // a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        to += text;
        return;
    }
    to += '"';
    for (const char c : text) {
        if (c == '"')
            to += '"';
        to += c;
    }
    to += '"';
}

}  // namespace

void appendShortest(std::string& to, long double value)
{
    std::array<char, 64> text;
    const double rounded = static_cast<double>(value);
    // A value such as 1e400 has no finite double, so it is written from the long double instead.
    // to_chars picks the shorter of plain and exponent notation, so 64 characters are enough.
    const auto end = std::isfinite(rounded) ? std::to_chars(text.data(), text.data() + text.size(), rounded).ptr
                                            : std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    to.append(text.data(), end);
}

void CsvWriter::begin(const Calculator& calculator)
{
    record_.clear();
    for (const FieldInfo& field : calculator.fields) {
        appendField(record_, nameWithUnit(field.readable(), field.unit));
        record_ += ',';
    }
    for (const ChoiceInfo& choice : calculator.choices) {
        appendField(record_, choice.readable());
        record_ += ',';
    }
    for (const QuantityInfo& quantity : calculator.quantities) {
        appendField(record_, nameWithUnit(quantity.name, quantity.unit));
        record_ += ',';
    }
    for (const CaseInfo& kind : calculator.cases) {
        appendField(record_, kind.name);
        record_ += ',';
    }
    record_ += "fault,warnings\n";
    out_ << record_;
}

void CsvWriter::write(const CalculationRow& row)
{
    record_.clear();
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
        if (row.inputs[i])
            appendShortest(record_, *row.inputs[i]);
        else if (i < row.textInputs.size())
            appendField(record_, terminalText(row.textInputs[i]));
        // Written with or without a value, so that an empty input still holds its column.
        record_ += ',';
    }
    for (const std::optional<long double>& quantity : row.quantities) {
        if (quantity)
            appendShortest(record_, *quantity);
        record_ += ',';
    }
    for (const std::string_view taken : row.cases) {
        record_ += taken;
        record_ += ',';
    }
    appendField(record_, terminalText(row.fault));
    record_ += ',';
    warnings_.clear();
    for (const std::string& warning : row.warnings) {
        if (!warnings_.empty())
            warnings_ += "; ";
        warnings_ += warning;
    }
    // The joined warnings are quoted as one field, so a comma within a warning starts no new
    // column.
    appendField(record_, terminalText(warnings_));
    record_ += '\n';
    out_ << record_;
}

}  // namespace voltaro
