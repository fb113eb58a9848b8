#include "core/number/length_text.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "core/number/field_value.h"

namespace voltaro {
namespace {

struct Unit {
    std::string_view suffix;
    long double numerator;  // cm per unit, as a fraction so that 12in is 30.48 cm to the last digit
    long double denominator;
};

// "mm" and "cm" before "m", so that the longer suffix is taken.
constexpr std::array<Unit, 5> units{{
    {"mm", 1, 10},
    {"cm", 1, 1},
    {"m", 100, 1},
    {"in", 254, 100},
    {"\"", 254, 100},
}};

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

Stored lengthInUnit(std::string_view text, std::string_view boxUnit, std::string_view field)
{
    const Unit* box = nullptr;
    for (const Unit& u : units)
        if (u.suffix == boxUnit)
            box = &u;
    if (!box)
        throw std::logic_error("no length unit " + std::string(boxUnit));
    std::string_view number = text;
    while (!number.empty() && blank(number.back()))
        number.remove_suffix(1);
    Unit unit = *box;
    for (const Unit& u : units)
        if (number.ends_with(u.suffix)) {
            unit = u;
            number.remove_suffix(u.suffix.size());
            break;
        }
    try {
        // One product and one quotient of whole numbers, so that a length in the box's own unit is read as it stands.
        return Stored(fieldValue(number) * Extended(unit.numerator * box->denominator) /
                      Extended(unit.denominator * box->numerator));
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::MalformedNumber)
            throw;
        throw Error(ErrorKind::MalformedNumber, malformedNumberMessage(text), std::string(field));
    }
}

Stored lengthInCentimetres(std::string_view text, std::string_view field)
{
    return lengthInUnit(text, "cm", field);
}

}  // namespace voltaro
