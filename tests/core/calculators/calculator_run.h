#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/errors.h"

namespace voltaro::testing_support {

// The messages of the three floating-point faults.
inline constexpr const char* divisionByZero = "Floating point division by zero";
inline constexpr const char* invalidOperation = "Invalid floating point operation";
inline constexpr const char* overflow = "Floating point overflow";

// What one press of a calculator's button left behind.
struct Run {
    std::vector<std::string> lines;  // appended, in order
    std::string message;             // the error's message; empty when it ran to its end
    std::string field;               // the box whose text was refused
};

// Runs `calc` with its default texts, changed by `changes` (edit box or radio
// group name to text or item index).
inline Run run(const Calculator& calc, const std::map<std::string, std::string>& changes = {})
{
    Inputs in = calc.defaults();
    for (const auto& [name, value] : changes) {
        if (calc.choice(name))
            in.setChoice(name, std::stoi(value));
        else
            in.setText(name, value);
    }
    LineList sink;
    Run result;
    try {
        calc.run(in, sink);
    } catch (const Error& error) {
        result.message = error.message();
        result.field = error.field();
    }
    result.lines = sink.lines();
    return result;
}

// Keeps each text as it was passed to AddLine, line breaks inside it included.
class TextList : public LineSink {
public:
    void AddLine(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// The texts that `calc` passes to AddLine with its default texts.
inline std::vector<std::string> addedTexts(const Calculator& calc)
{
    TextList sink;
    calc.run(calc.defaults(), sink);
    return sink.texts;
}

}  // namespace voltaro::testing_support
