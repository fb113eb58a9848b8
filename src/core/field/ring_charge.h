#pragma once

namespace voltaro::field {

// A ring of charge on the axis of symmetry: radius a (0 for a point charge on
// the axis) at height z0. Its charge q is kept as q / (4π·ε0), so that a point
// charge q at distance d has the potential q / d.
struct Ring {
    double radius;
    double height;
};

struct PotentialAndField {
    double potential;
    double fieldR;
    double fieldZ;
};

// The potential at (r, z) of a unit ring charge.
double ringPotential(const Ring& ring, double r, double z);

// The potential and the field at (r, z) of a unit ring charge.
PotentialAndField ringPotentialAndField(const Ring& ring, double r, double z);

}  // namespace voltaro::field
