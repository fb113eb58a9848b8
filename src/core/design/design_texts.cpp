/*
 * Moves the edit box texts between Inputs and an array in designFields order, and looks for the
 * first text that does not parse as a number.
 */
#include "core/design/design_texts.h"

#include "core/errors.h"
#include "core/number/field_value.h"

namespace voltaro {

DesignTexts designTexts(const Inputs& in)
{
    DesignTexts texts;
    for (std::size_t i = 0; i < designFields.size(); ++i)
        texts[i] = in.text(designFields[i]);
    return texts;
}

void setDesignTexts(Inputs& in, const DesignTexts& texts)
{
    for (std::size_t i = 0; i < designFields.size(); ++i)
        in.setText(designFields[i], texts[i]);
}

std::optional<std::size_t> firstTextNotANumber(const DesignTexts& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            // The value is dropped, since the call is made for its exception; errors of other
            // kinds do not count as a malformed text.
            fieldValue(texts[i]);
        } catch (const Error& error) {
            if (error.kind() == ErrorKind::MalformedNumber)
                return i;
        }
    }
    return std::nullopt;
}

}  // namespace voltaro
