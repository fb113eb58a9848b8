#pragma once

#include "core/physics/sphere_gap_field.h"

namespace voltaro {

// The spark-over voltage of a sphere gap in air (kV peak, as a.c. peak, d.c.
// or negative impulse): sphere `diameter` and `spacing` in cm, `density` the
// relative air density δ. All three more than 0 and finite.
//
// The higher of two estimates of the voltage at which the gap breaks down,
// each close to the published sphere-gap tables where the other falls short
// (docs/sphere-gap-model.md):
long double sphereGapBreakdownVoltage(long double diameter, long double spacing, long double density,
                                      SphereGapArrangement arrangement);

// The streamer criterion along the axis: the voltage at which the effective
// ionisation integrated over the gap reaches the value that makes a
// uniform-field gap break down. It is the uniform-field law for a small gap.
long double streamerVoltage(long double diameter, long double spacing, long double density,
                            SphereGapArrangement arrangement);

// Peek's law: the voltage at which the field at the sphere's surface reaches
// the visual corona field of a sphere of that radius. Close for a gap of a few
// millimetres and more, where the ionisation zone is thin against the gap.
long double surfaceFieldVoltage(long double diameter, long double spacing, long double density,
                                SphereGapArrangement arrangement);

// The same three for the gap whose `field` is given, which a calculation at
// several air densities builds once.
long double sphereGapBreakdownVoltage(const SphereGapField& field, long double density);
long double streamerVoltage(const SphereGapField& field, long double density);
long double surfaceFieldVoltage(const SphereGapField& field, long double density);

}  // namespace voltaro
