#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace voltaro {

// Every failure a user can meet. Each one stops the running calculation or file
// command at its step; what was appended to the log before it stays.
enum class ErrorKind {
    InvalidOperation,  // "Invalid floating point operation": 0/0, 0*inf, inf-inf, sqrt or ln of a negative
    DivisionByZero,    // "Floating point division by zero": x/0 with x != 0, ln 0
    Overflow,          // "Floating point overflow": beyond the extended, double or 6-byte real range
    MalformedNumber,   // "'TEXT' is not a valid number": a field text that is not a number
    Io,                // a design file error: "File not found", "I/O error 32", ...
    Undrawable,        // a cutting template refused: its message names the size at fault
    Refused,           // an input the physics cannot take, such as a sphere touching the floor: names its box
    SweepCannotStart,  // a field a sweep does not have, a range that is no range, too many rows: names the argument
    SolveCannotStart,  // a quantity or field a solve does not have, a radio group to vary, a range that is no range
};

class Error : public std::exception {
public:
    Error(ErrorKind kind, std::string message, std::string field = {});

    // One of the three floating-point faults, with its fixed message.
    static Error fault(ErrorKind kind);

    ErrorKind kind() const { return kind_; }
    const std::string& message() const { return message_; }
    // The edit box whose text was refused; empty for every other error.
    const std::string& field() const { return field_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    std::string message_;
    std::string field_;
};

// The message box's text: the message, with a period added when its last
// character sorts after '.' (so "File not found" reads "File not found.").
std::string messageBoxText(std::string_view message);

}  // namespace voltaro
