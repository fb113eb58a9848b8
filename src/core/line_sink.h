#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/quantity.h"

namespace voltaro {

namespace field {
class FieldSolution;
}

// Where a calculator appends its lines: the results log of the main window, or
// standard output of the command-line companion. Texts are UTF-8.
//
// A calculator also reports the numbers behind its lines, in the order and at
// the step it reaches them, so that a calculation stopped by a fault has
// reported exactly what came before the fault. A sink that only shows lines
// ignores them.
class LineSink {
public:
    virtual ~LineSink() = default;
    // Appends `text` as a new last line. An empty text gives an empty line; a
    // CR LF inside the text starts a further line.
    virtual void addLine(std::string_view text) = 0;
    // The value an edit box's text was read as, or a radio group's item index.
    virtual void addInput(std::string_view /*name*/, double /*value*/) {}
    // What a box that holds no number was read as, written out in full (the
    // shapes of an assembly, every length in cm with every digit).
    virtual void addTextInput(std::string_view /*name*/, std::string_view /*text*/) {}
    // A result as the calculation holds it, in the unit of its line.
    virtual void addQuantity(const QuantityInfo& /*quantity*/, long double /*value*/) {}
    // The field a calculation solved, for a picture of it to take rather than solve again.
    virtual void addFieldSolution(const std::shared_ptr<const field::FieldSolution>& /*solution*/) {}
    // The shape a result took: one of `kind.values`.
    virtual void addCase(const CaseInfo& /*kind*/, std::string_view /*value*/) {}
    // Why a builder cannot make what the results describe, as the end of a
    // sentence ("the plate length is 0.00 cm, ..."); never part of the lines.
    virtual void addWarning(std::string_view /*reason*/) {}
};

// The lines that one addLine of `text` shows in the log.
std::vector<std::string> splitLines(std::string_view text);

// Keeps the lines in memory, each CR LF inside a text starting a further line.
class LineList : public LineSink {
public:
    void addLine(std::string_view text) override;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace voltaro
