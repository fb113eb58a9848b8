/*
 * Holds the texts and choices that a calculation reads, turns them into numbers, and finds
 * calculators and their parts by name. A calculation reads through the overloads that take a
 * LineSink, which report each value as they return it, so the sink learns what was used. Looking
 * up an unknown name in a Calculator gives nullptr, whereas Inputs throws std::out_of_range for a
 * name that was not set.
 */
#include "core/calculator.h"

#include <stdexcept>

#include "core/catalogue.h"
#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/length_text.h"

namespace voltaro {

void Inputs::setText(std::string_view field, std::string text)
{
    texts_.insert_or_assign(std::string(field), std::move(text));
}

void Inputs::setChoice(std::string_view group, int index)
{
    choices_.insert_or_assign(std::string(group), index);
}

const std::string& Inputs::text(std::string_view field) const
{
    const auto it = texts_.find(field);
    if (it == texts_.end())
        throw std::out_of_range("no edit box named " + std::string(field));
    return it->second;
}

int Inputs::choice(std::string_view group) const
{
    const auto it = choices_.find(group);
    if (it == choices_.end())
        throw std::out_of_range("no radio group named " + std::string(group));
    return it->second;
}

namespace {

// The value of `typed`, the text of box `field`, stored as a double.
Stored storedFieldValue(const std::string& typed, std::string_view field)
{
    try {
        return Stored(fieldValue(typed));
    } catch (const Error& error) {
        // fieldValue() gets only the text, so the box's name is added here; RowRecorder copies it
        // into the row's refusedField. Errors of other kinds go on unchanged.
        if (error.kind() != ErrorKind::MalformedNumber)
            throw;
        throw Error(error.kind(), error.message(), std::string(field));
    }
}

}  // namespace

Stored Inputs::number(std::string_view field, LineSink& out) const
{
    // Converted before it is reported, so a refused text leaves no input in `out`.
    const Stored value = storedFieldValue(text(field), field);
    out.addInput(field, value.value());
    return value;
}

Stored Inputs::length(const FieldInfo& field, LineSink& out) const
{
    const Stored value = lengthInUnit(text(field.name), field.unit, field.name);
    out.addInput(field.name, value.value());
    return value;
}

int Inputs::choice(std::string_view group, LineSink& out) const
{
    const int index = choice(group);
    out.addInput(group, index);
    return index;
}

Inputs Calculator::defaults() const
{
    // Every field and choice gets an entry, so a caller can replace just a few of them and the
    // calculation still finds the rest.
    Inputs in;
    for (const FieldInfo& f : fields)
        in.setText(f.name, std::string(f.defaultText));
    for (const ChoiceInfo& c : choices)
        in.setChoice(c.name, c.defaultIndex);
    return in;
}

const FieldInfo* Calculator::field(std::string_view fieldName) const
{
    // The first match in list order wins, and the pointer leads into this calculator's own
    // `fields`, so it lasts only as long as they are unchanged.
    for (const FieldInfo& f : fields)
        if (f.name == fieldName || f.readable() == fieldName)
            return &f;
    return nullptr;
}

const ChoiceInfo* Calculator::choice(std::string_view groupName) const
{
    for (const ChoiceInfo& c : choices)
        if (c.name == groupName || c.readable() == groupName)
            return &c;
    return nullptr;
}

const QuantityInfo* Calculator::quantity(std::string_view quantityName) const
{
    for (const QuantityInfo& q : quantities)
        if (q.name == quantityName)
            return &q;
    return nullptr;
}

std::span<const Calculator* const> calculators()
{
    static const std::vector<const Calculator*> all = [] {
        std::vector<const Calculator*> listed;
        for (const CatalogueEntry& entry : catalogue()) {
            listed.push_back(entry.calculator);
            listed.insert(listed.end(), entry.secondCalculations.begin(), entry.secondCalculations.end());
        }
        return listed;
    }();
    return all;
}

std::optional<FieldRange> Calculator::searchRange(std::string_view fieldName, const Inputs& in) const
{
    const FieldInfo* searched = field(fieldName);
    if (!searched)
        return std::nullopt;
    // Either side may use the window's name or the readable one, so the fields they lead to are
    // compared, not the names. Only this branch reads `in`.
    if (headline.range && searched == field(headline.field))
        return headline.range(in);
    // Sizes and rates span many decades; a millionth to a million times the
    // value a builder starts from covers every machine a workshop builds.
    constexpr double widest = 1e6;
    // Stays 0 when the default text is refused, which the test below turns into no range.
    double start = 0;
    try {
        start = Stored(fieldValue(searched->defaultText)).value();
    } catch (const Error&) {
        // A list box's text is no number.
    }
    // Written this way round so that a NaN is turned away along with zero and negative values.
    if (!(start > 0))
        return std::nullopt;
    // A default of 6.75 gives 6.75e-6 to 6.75e6. Both reasons stay empty, since these ends are
    // only as far as a search goes.
    return FieldRange{start / widest, start * widest};
}

const Calculator* findCalculator(std::string_view name)
{
    for (const Calculator* c : calculators())
        if (c->name == name)
            return c;
    return nullptr;
}

}  // namespace voltaro
