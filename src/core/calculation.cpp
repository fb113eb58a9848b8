/*
 * Runs a calculator and gathers what it reports into one row. run() empties the row and hands the
 * recorder itself to the calculator as its sink; the add methods then file each report by its
 * position in the calculator's lists and pass it on to the second sink, if there is one. An Error
 * ends the run but keeps what was reported before it. The row is reused, so a reference returned
 * by run() or failed() shows new contents after the next call of either.
 */
#include "core/calculation.h"

#include <stdexcept>

#include "core/errors.h"

namespace voltaro {

RowRecorder::RowRecorder(const Calculator& calculator, LineSink* alsoTo) : alsoTo_(alsoTo)
{
    row_.calculator = &calculator;
}

void RowRecorder::clear()
{
    const Calculator& calc = *row_.calculator;
    row_.inputs.assign(calc.fields.size() + calc.choices.size(), std::nullopt);
    row_.textInputs.assign(calc.fields.size(), {});
    row_.quantities.assign(calc.quantities.size(), std::nullopt);
    row_.cases.assign(calc.cases.size(), {});
    row_.warnings.clear();
    row_.fault.clear();
    row_.refusedField.clear();
    error_.reset();
    // row_.lines is not emptied here: addLine() writes over its strings from the start, and the
    // caller of clear() removes what is left over.
    linesUsed_ = 0;
    nextQuantity_ = 0;
}

const CalculationRow& RowRecorder::run(const Inputs& in)
{
    clear();
    // Only an Error becomes a fault of the row. The std::logic_error of an unlisted report and the
    // std::out_of_range of an input that was not set go through to the caller.
    try {
        row_.calculator->run(in, *this);
    } catch (const Error& error) {
        row_.fault = error.message();
        if (error.kind() == ErrorKind::MalformedNumber)
            row_.refusedField = error.field();
        error_ = error;
    }
    // Needed after a fault too: if the last row had 10 lines and this one wrote 7, the remaining 3
    // still hold the old text.
    row_.lines.resize(linesUsed_);
    return row_;
}

const CalculationRow& RowRecorder::failed(std::string message)
{
    clear();
    // No calculator runs here to write over the old lines. error() stays empty, so only the row
    // tells of this fault.
    row_.lines.clear();
    row_.fault = std::move(message);
    return row_;
}

void RowRecorder::addLine(std::string_view text)
{
    if (alsoTo_)
        alsoTo_->addLine(text);
    // The strings of the last row are written over, so that a row of as many
    // lines as the one before costs no allocation.
    for (;;) {
        // One call may carry several lines: "a\r\nb" becomes "a" and "b", and "a\r\n" becomes "a"
        // and an empty line.
        const auto end = text.find("\r\n");
        if (linesUsed_ < row_.lines.size())
            row_.lines[linesUsed_].assign(text.substr(0, end));
        else
            row_.lines.emplace_back(text.substr(0, end));
        ++linesUsed_;
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 2);
    }
}

void RowRecorder::addInput(std::string_view name, double value)
{
    if (alsoTo_)
        alsoTo_->addInput(name, value);
    const Calculator& calc = *row_.calculator;
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (calc.fields[i].name == name) {
            row_.inputs[i] = value;
            return;
        }
    for (std::size_t i = 0; i < calc.choices.size(); ++i)
        if (calc.choices[i].name == name) {
            // Choices follow the fields: with 6 fields, the choice at position 1 goes to
            // inputs[7].
            row_.inputs[calc.fields.size() + i] = value;
            return;
        }
    throw std::logic_error(std::string(calc.name) + " reported an input it does not have: " + std::string(name));
}

void RowRecorder::addTextInput(std::string_view name, std::string_view text)
{
    if (alsoTo_)
        alsoTo_->addTextInput(name, text);
    const Calculator& calc = *row_.calculator;
    for (std::size_t i = 0; i < calc.fields.size(); ++i)
        if (calc.fields[i].name == name) {
            row_.textInputs[i].assign(text);
            return;
        }
    throw std::logic_error(std::string(calc.name) + " reported an input it does not have: " + std::string(name));
}

void RowRecorder::addQuantity(const QuantityInfo& quantity, long double value)
{
    if (alsoTo_)
        alsoTo_->addQuantity(quantity, value);
    const auto& listed = row_.calculator->quantities;
    // The search starts after the last quantity filed. Skipping one is allowed and leaves it
    // empty, but once position 2 is filed, reporting position 1 or 2 throws.
    for (std::size_t i = nextQuantity_; i < listed.size(); ++i)
        if (listed[i].name == quantity.name) {
            row_.quantities[i] = value;
            nextQuantity_ = i + 1;
            return;
        }
    throw std::logic_error(std::string(row_.calculator->name) +
                           " reported an unlisted or out-of-order quantity: " + std::string(quantity.name));
}

void RowRecorder::addCase(const CaseInfo& kind, std::string_view value)
{
    if (alsoTo_)
        alsoTo_->addCase(kind, value);
    const auto& listed = row_.calculator->cases;
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i].name == kind.name)
            for (const std::string_view listedValue : listed[i].values)
                if (listedValue == value) {
                    // The row keeps the calculator's own listed text rather than the caller's
                    // view, which may end with the call.
                    row_.cases[i] = listedValue;
                    return;
                }
    throw std::logic_error(std::string(row_.calculator->name) +
                           " reported a case it does not list: " + std::string(kind.name) + " " + std::string(value));
}

void RowRecorder::addWarning(std::string_view reason)
{
    row_.warnings.emplace_back(reason);
    if (alsoTo_)
        alsoTo_->addWarning(reason);
}

}  // namespace voltaro
