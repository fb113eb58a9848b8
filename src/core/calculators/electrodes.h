#pragma once

#include "core/calculator.h"

namespace voltaro {

// An assembly of round electrodes on one axis (spheres, tori, capsules, disks,
// each at a fraction of the terminal's voltage), in the day's air, above an
// earthed floor or isolated, by the field engine: the terminal's capacitance,
// the highest surface field and the highest on each electrode at a voltage, the
// voltages at which it breaks out and goes into corona, its charge and energy.
extern const Calculator electrodes;

// The most electrodes whose highest fields are also reported as quantities
// (field_1, field_2, ...); the lines show every electrode's.
inline constexpr std::size_t electrodeFieldQuantities = 6;

}  // namespace voltaro
