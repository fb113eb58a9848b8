// The fault table's one test: each calculator's rows come from its own test file.
#include "calculators/calculator_run.h"

namespace voltaro::testing_support {

TEST_P(CalculatorFaultTest, StopsAtItsStep)
{
    expectStopsAt(*GetParam().calculator, GetParam().fault);
}

}  // namespace voltaro::testing_support
