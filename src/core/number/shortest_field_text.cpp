#include "core/number/shortest_field_text.h"

#include <array>
#include <charconv>

#include "core/errors.h"
#include "core/number/field_value.h"

namespace voltaro {
namespace {

bool readsBackTo(const std::string& text, double value)
{
    try {
        return Stored(fieldValue(text)).value() == value;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::string shortestFieldText(double value)
{
    std::array<char, 64> digits;
    const std::string roundTrip(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
    if (readsBackTo(roundTrip, value))
        return roundTrip;
    // The field rule scales in extended precision, so a few doubles need a
    // digit more than the correctly rounded reading does; 20 digits fill the
    // 64 bits it accumulates them in.
    for (int precision = 1; precision <= 20; ++precision) {
        const std::string text(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                                            std::chars_format::scientific, precision - 1)
                                                  .ptr);
        if (readsBackTo(text, value))
            return text;
    }
    return roundTrip;
}

}  // namespace voltaro
