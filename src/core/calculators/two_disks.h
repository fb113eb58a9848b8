#pragma once

#include <string>
#include <vector>

#include "core/calculator.h"

namespace voltaro {

// The largest radius of two equal disks cut from one rectangular plate. An empty
// line and one sentence.
extern const Calculator twoDisks;

// Why two disks of `radius` cannot be cut from a plate `length` by `width`
// (cm), in the order a cutting template refuses them: a size not more than 0.
std::vector<std::string> twoDisksProblems(double length, double width, double radius);

}  // namespace voltaro
