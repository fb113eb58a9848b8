#pragma once

#include "core/calculator.h"

namespace voltaro {

// Terminal and corona, the other way round: the smallest sphere radius whose
// corona onset voltage is a voltage, solved from the terminal's own
// calculation. An empty line, the radius found, then that radius's terminal
// lines.
extern const Calculator terminalRadius;

}  // namespace voltaro
