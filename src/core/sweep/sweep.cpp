/*
 * Checks the swept fields once, when the sweep is built, and later walks their combinations like
 * an odometer. The constructor puts the calculator's own names into the fields, tests the item
 * indexes and multiplies the sizes into the row count, so the walk can rely on all three.
 * eachInputs() does the walk on a single Inputs object, changing only the fields that move, and
 * run() passes that object through one RowRecorder, so both give the rows in the same order.
 */
#include "core/sweep/sweep.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "core/errors.h"

namespace voltaro {
namespace {

// The item index a radio group's text stands for, or -1.
int itemIndex(const ChoiceInfo& group, const std::string& text)
{
    // The text must match exactly, so "01" or " 1" is no index although it reads as a number.
    for (std::size_t i = 0; i < group.items.size(); ++i)
        if (text == std::to_string(i))
            return static_cast<int>(i);
    return -1;
}

std::string withSeparators(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: 1234567 gets one at i = 1 and one at i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string tooManyRowsMessage(std::optional<std::uint64_t> rows)
{
    return "a sweep of " + (rows ? withSeparators(*rows) : "more than " + withSeparators(mostSweepRows)) +
           " rows is refused: at most " + withSeparators(mostSweepRows) + " rows at a time";
}

std::uint64_t SweptField::size() const
{
    return std::visit([](const auto& texts) -> std::uint64_t { return texts.size(); }, values);
}

std::string SweptField::text(std::uint64_t i) const
{
    // The index is not checked here; callers keep i below size().
    if (const auto* texts = std::get_if<std::vector<std::string>>(&values))
        return (*texts)[i];
    if (const auto* range = std::get_if<DecimalRange>(&values))
        return range->text(i);
    return std::get<ListedTexts>(values).text(i);
}

Sweep::Sweep(const Calculator& calculator, Inputs base, std::vector<SweptField> fields)
    : calculator_(calculator), base_(std::move(base)), fields_(std::move(fields)), rows_(1)
{
    std::set<std::string> swept;
    unsigned __int128 rows = 1;
    for (SweptField& field : fields_) {
        const std::string quoted = "'" + field.argument + "': ";
        const FieldInfo* box = calculator_.field(field.name);
        const ChoiceInfo* choice = calculator_.choice(field.name);
        if (!box && !choice)
            throw Error(ErrorKind::SweepCannotStart, quoted + "calculator '" + std::string(calculator_.name) +
                                                         "' has no field '" + field.name + "'");
        // From here on the field carries the calculator's name for it, which the set below
        // compares; messages still show the name as given.
        const std::string given = std::exchange(field.name, std::string(box ? box->name : choice->name));
        if (!swept.insert(field.name).second)
            throw Error(ErrorKind::SweepCannotStart, quoted + given + " is swept twice");
        const std::uint64_t n = field.size();
        if (n == 0)
            throw Error(ErrorKind::SweepCannotStart, quoted + "no values");
        if (choice) {
            // Refused by its size first, so that the loop below, which reads each text, runs at
            // most once per item.
            if (n > choice->items.size())
                throw Error(ErrorKind::SweepCannotStart,
                            quoted + given + " has " + std::to_string(choice->items.size()) + " items");
            for (std::uint64_t i = 0; i < n; ++i)
                if (itemIndex(*choice, field.text(i)) < 0)
                    throw Error(ErrorKind::SweepCannotStart, quoted + given + " takes an item index from 0 to " +
                                                                 std::to_string(choice->items.size() - 1) + ", not '" +
                                                                 field.text(i) + "'");
        }
        // Both factors fit in 64 bits, so their product fits in 128; the cap after each field
        // keeps that true for the next.
        rows = std::min<unsigned __int128>(rows * n, std::numeric_limits<std::uint64_t>::max());
    }
    // A count that reached the largest is no longer a count.
    constexpr auto saturated = std::numeric_limits<std::uint64_t>::max();
    if (rows >= saturated)
        throw Error(ErrorKind::SweepCannotStart, tooManyRowsMessage(std::nullopt));
    if (rows > mostSweepRows)
        throw Error(ErrorKind::SweepCannotStart, tooManyRowsMessage(static_cast<std::uint64_t>(rows)));
    rows_ = static_cast<std::uint64_t>(rows);
}

void Sweep::set(Inputs& in, const SweptField& field, std::uint64_t i) const
{
    // The constructor has already found each text of a radio group among its items, so itemIndex()
    // does not give -1 here.
    if (const ChoiceInfo* group = calculator_.choice(field.name))
        in.setChoice(field.name, itemIndex(*group, field.text(i)));
    else
        in.setText(field.name, field.text(i));
}

void Sweep::run(const std::function<bool(const CalculationRow&)>& onRow) const
{
    RowRecorder recorder(calculator_);
    eachInputs([&](const Inputs& in) { return onRow(recorder.run(in)); });
}

void Sweep::eachInputs(const std::function<bool(const Inputs&)>& onInputs) const
{
    // Works on a copy, so that each walk starts again from the base.
    Inputs in = base_;
    std::vector<std::uint64_t> at(fields_.size(), 0);
    for (std::size_t f = 0; f < fields_.size(); ++f)
        set(in, fields_[f], 0);
    for (;;) {
        if (!onInputs(in))
            return;
        // The last field turns fastest, carrying into the ones before it.
        std::size_t f = fields_.size();
        // With sizes 2 and 3 the positions go 0 0, 0 1, 0 2, 1 0: after 0 2 the last field returns
        // to its first text and the field before it steps.
        for (; f > 0; --f) {
            if (++at[f - 1] < fields_[f - 1].size())
                break;
            at[f - 1] = 0;
            set(in, fields_[f - 1], 0);
        }
        // Zero means that every field has wrapped, so the last combination is done. Without swept
        // fields this holds at once, and the base alone makes one row.
        if (f == 0)
            return;
        set(in, fields_[f - 1], at[f - 1]);
    }
}

}  // namespace voltaro
