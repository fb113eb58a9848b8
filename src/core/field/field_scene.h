#pragma once

#include <memory>
#include <vector>

#include "core/calculator.h"
#include "core/field/electrode.h"
#include "core/field/field_solution.h"

namespace voltaro {

class CalculationReport;

namespace field {

// What a picture of a calculation's field shows: its electrodes, whether a
// floor is under them, and the terminal's voltage.
struct FieldScene {
    std::vector<Electrode> electrodes;
    Surroundings surroundings = Surroundings::EarthedFloor;
    double voltage = 0;  // kV
    // The field as the calculation solved it; none to be solved afresh.
    std::shared_ptr<const FieldSolution> solution;
};

}  // namespace field

// Whether `calculator`'s window shows a picture of the field.
bool hasFieldPicture(const Calculator& calculator);

// The scene of one calculation of `calculator` on `inputs`, appending no line
// anywhere. Throws the Error that stops the calculation.
field::FieldScene fieldScene(const Calculator& calculator, const Inputs& inputs);

// The scenes of the toroid and the electrode assembly, from the inputs of a
// calculation that went through and what it reported.
field::FieldScene toroidScene(const Inputs& inputs, const CalculationReport& report);
field::FieldScene assemblyScene(const Inputs& inputs, const CalculationReport& report);

}  // namespace voltaro
