#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/solve/solve.h"

namespace voltaro {

// The sentences a solve says, naming the quantity and the field as its
// wording asks, numbers at six significant digits (more where the
// target would otherwise read as inside what the quantity reached).
class SolveReport {
public:
    SolveReport(const QuantityInfo& quantity, long double target, const FieldInfo& field,
                SolveWording wording = SolveWording::Names);

    // The quantity and the field as the wording names them.
    std::string quantityName() const;
    std::string fieldName() const;
    // A value of the field with its unit: "6.31881 cm".
    std::string fieldValue(double value) const;
    // A span of the field's values with its unit: "0.1–20 cm".
    std::string fieldSpan(double from, double to) const;

    // The quantity crosses the target only across values of the field whose
    // calculation stops with `fault`.
    std::string jumpAtFault(double from, double to, std::string_view fault) const;
    // The quantity passes the target between two neighbouring values the field can hold.
    std::string jumpAt(double at) const;
    // What the quantity took over the range and how many values of the scan
    // stopped, where; or that every calculation stopped (with the first
    // message) when `lowest` is empty.
    std::string noSolution(double from, double to, const std::optional<Reach>& lowest,
                           const std::optional<Reach>& highest, const ScanFaults& faults,
                           const std::vector<std::string>& jumps) const;

private:
    std::string reached(long double low, long double high) const;

    const QuantityInfo& quantity_;
    long double target_;
    const FieldInfo& field_;
    SolveWording wording_;
};

}  // namespace voltaro
