#pragma once

#include <vector>

#include "core/project/project_file.h"

namespace voltaro {

class CalculatorWindows;

// Every calculator's texts and choices in the calculator windows, for a
// project file: a window not built yet gives its defaults, which it would
// open with.
std::vector<ProjectEntry> windowsProject(const CalculatorWindows& windows);

// Puts `project` into the calculator windows, pressing nothing and showing no
// window: each gets the defaults of what the project does not hold, then what
// it holds. A window not built yet is built, hidden, only when the project
// holds texts or choices other than those it would open with.
void putProject(CalculatorWindows& windows, const Project& project);

}  // namespace voltaro
