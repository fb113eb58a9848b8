#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/drawing/sheet.h"

namespace voltaro {

// What one calculation reports besides its lines, which go nowhere: the
// numbers a cutting template is drawn from.
class CalculationReport : public LineSink {
public:
    void addLine(std::string_view) override {}
    void addInput(std::string_view name, double value) override;
    void addQuantity(const QuantityInfo& quantity, long double value) override;
    void addCase(const CaseInfo& kind, std::string_view value) override;

    // Each throws std::logic_error for a name the calculation did not report.
    double input(const std::string& name) const;
    // As a double, the type the drawing keeps every size in.
    double quantity(const std::string& name) const;
    const std::string& caseOf(const std::string& name) const;

    // The inputs as the window labels them, in the window's order.
    std::vector<InputValue> labelledInputs(const Calculator& calculator) const;

private:
    std::map<std::string, double> inputs_;
    std::map<std::string, long double> quantities_;
    std::map<std::string, std::string> cases_;
};

}  // namespace voltaro
