#pragma once

#include <cstddef>
#include <vector>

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

// The arithmetic-geometric mean of 1 and k′ with Σ 2^(n−1)·c_n² over its steps
// (c_0² = k², c_(n+1) = half the difference of the two means): K(k) = π / (2·mean)
// and E(k) = K(k)·(1 − sum), K and E together to the last digits or so.
struct MeanAndSum {
    double mean;
    double sum;
};
MeanAndSum completeIntegralsMean(double complement, double modulusSquared);

// Many ring charges in groups (an electrode's, or its images'): their potential
// and field at a point, for a picture's many points. K and E are taken together
// by the mean rather than by Carlson's forms, in a third of the time; from a
// point more than twice a group's reach from its middle, the group is taken
// as its axial multipoles, right to 10^-13 of its total charge's potential and field.
class RingCharges {
public:
    void addGroup(const std::vector<Ring>& rings, const std::vector<double>& charges);
    PotentialAndField at(double r, double z) const;

    // The multipoles a group keeps, the most a point ever takes.
    static constexpr std::size_t mostMultipoles = 64;

private:
    struct Group {
        std::size_t first;
        std::size_t end;
        double middle;  // on the axis
        double reach;   // of its farthest ring from the middle
        std::vector<double> moments;
        std::vector<double> momentsTimesOrder;  // each times l + 1
    };
    PotentialAndField direct(std::size_t first, std::size_t end, double r, double z) const;
    static PotentialAndField multipoles(const Group& group, double r, double up, double distanceSquared);

    std::vector<double> radii_;
    std::vector<double> heights_;
    std::vector<double> charges_;
    std::vector<Group> groups_;
};

}  // namespace voltaro::field
