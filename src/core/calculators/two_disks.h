#pragma once

#include "core/calculator.h"

namespace voltaro {

// The largest radius of two equal disks cut from one rectangular plate. An empty
// line and one sentence.
extern const Calculator twoDisks;

}  // namespace voltaro
