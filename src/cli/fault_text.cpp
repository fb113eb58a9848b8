/*
 * Builds texts for standard error and adds no line end itself, so the caller has to end the line.
 */
#include "cli/fault_text.h"

#include "core/errors.h"

namespace voltaro {

std::string faultText(const Calculator& calc, std::string_view fault, std::string_view refusedField,
                      std::string_view row)
{
    if (refusedField.empty()) {
        std::string text(row);
        text += messageBoxText(fault);
        return text;
    }
    // Null when the calculator has no field of this name; the name is then printed as it was
    // given.
    const FieldInfo* box = calc.field(refusedField);
    std::string text = "voltaro-calc: ";
    text += row;
    text += box ? box->readable() : refusedField;
    text += ": ";
    text += fault;
    return text;
}

std::string fileErrorText(std::string_view file, std::string_view message)
{
    std::string text = "voltaro-calc: ";
    text += file;
    text += ": ";
    text += messageBoxText(message);
    return text;
}

}  // namespace voltaro
