#pragma once

#include <QLabel>
#include <string>
#include <vector>

#include "core/line_sink.h"

class QMainWindow;

namespace voltaro {

// The line under a calculator window's buttons that says why the design of its
// last calculation cannot be built; the log never has it. The window grows by
// the line's height, so that no control moves.
class WarningLine : public QLabel {
public:
    explicit WarningLine(QMainWindow& window);

    // Empties the line, for the next calculation.
    void clearWarnings();
    // Adds a warning: the line shows the first, with how many more there are,
    // and its tooltip every one.
    void addWarning(std::string_view reason);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // The first reason as wide as the line is, the middle left out where it is not.
    void elide();

    std::vector<std::string> reasons_;
    QString full_;
    int controlsLeft_ = 0;  // the leftmost control's x in the window
};

// Passes what a calculation reports on to the log, but its warnings to the warning line.
class WarningSplitter : public LineSink {
public:
    WarningSplitter(LineSink& log, WarningLine& line) : log_(log), line_(line) {}

    void addLine(std::string_view text) override { log_.addLine(text); }
    void addInput(std::string_view name, double value) override { log_.addInput(name, value); }
    void addTextInput(std::string_view name, std::string_view text) override { log_.addTextInput(name, text); }
    void addQuantity(const QuantityInfo& quantity, long double value) override { log_.addQuantity(quantity, value); }
    void addCase(const CaseInfo& kind, std::string_view value) override { log_.addCase(kind, value); }
    void addWarning(std::string_view reason) override { line_.addWarning(reason); }
    void addCalculation(const Inputs& typed, const CalculationRow& row) override { log_.addCalculation(typed, row); }

private:
    LineSink& log_;
    WarningLine& line_;
};

}  // namespace voltaro
