#pragma once

#include <iosfwd>

#include "cli/arguments.h"
#include "core/sweep/sweep.h"
#include "output/row_writer.h"

namespace voltaro {

// Solves the request's --solve goal once for each row of `sweep` (the other
// fields' combinations): each solution is written as its calculation, after a
// heading "FIELD = VALUE UNIT gives QUANTITY VALUE UNIT" at six digits; a row
// without one, or with a text of another field that is not a number, is
// written with its fault saying why, which goes to `err` too, as does a note
// of each place where the quantity jumps across the target, each after the
// swept fields' texts of its row. Throws UsageError when
// the goal is no goal. Stops after the row being written on Ctrl-C or when
// `out` fails. Returns whether every row written has a solution.
bool solveEach(const Calculator& calc, const SolveArguments& goal, const Sweep& sweep, RowWriter& writer,
               std::ostream& out, std::ostream& err);

}  // namespace voltaro
