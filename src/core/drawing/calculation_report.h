#pragma once

#include <map>
#include <memory>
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
    void addFieldSolution(const std::shared_ptr<const field::FieldSolution>& solution) override
    {
        solution_ = solution;
    }

    // Each throws std::logic_error for a name the calculation did not report.
    double input(const std::string& name) const;
    // As a double, the type the drawing keeps every size in.
    double quantity(const std::string& name) const;
    const std::string& caseOf(const std::string& name) const;
    // The field the calculation solved; none when it solves none.
    const std::shared_ptr<const field::FieldSolution>& fieldSolution() const { return solution_; }

    // The inputs as the window labels them, in the window's order.
    std::vector<InputValue> labelledInputs(const Calculator& calculator) const;

private:
    std::map<std::string, double> inputs_;
    std::map<std::string, long double> quantities_;
    std::map<std::string, std::string> cases_;
    std::shared_ptr<const field::FieldSolution> solution_;
};

}  // namespace voltaro
