/*
 * Builds the program's errors, with fixed wording for floating-point faults, and finishes messages
 * for display.
 */
#include "core/errors.h"

#include <utility>

namespace voltaro {

Error::Error(ErrorKind kind, std::string message, std::string field)
    : kind_(kind), message_(std::move(message)), field_(std::move(field))
{
}

Error Error::fault(ErrorKind kind)
{
    // There is no default case, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
        case ErrorKind::InvalidOperation:
            return Error(kind, "Invalid floating point operation");
        case ErrorKind::DivisionByZero:
            return Error(kind, "Floating point division by zero");
        case ErrorKind::Overflow:
            return Error(kind, "Floating point overflow");
        case ErrorKind::MalformedNumber:
        case ErrorKind::Io:
        case ErrorKind::Undrawable:
        case ErrorKind::Refused:
        case ErrorKind::SweepCannotStart:
        case ErrorKind::SolveCannotStart:
            break;
    }
    std::terminate();  // only the floating-point kinds have a fixed message
}

std::string messageBoxText(std::string_view message)
{
    std::string text(message);
    // Compares character codes: letters, digits and the bytes of non-ASCII characters lie above
    // '.', while '.', '!' and ')' do not. "Done" becomes "Done.", but "Width (cm)" stays. Without
    // the cast, non-ASCII bytes could be negative and get no full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

}  // namespace voltaro
