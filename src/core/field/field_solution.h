#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/field/electrode.h"
#include "core/field/ring_charge.h"

namespace voltaro::field {

enum class Surroundings { EarthedFloor, Isolated };

struct FieldAt {
    double r;
    double z;
    double field;  // magnitude, kV/cm per kV of the terminal
};

// The field of electrodes held at their potentials (the terminal at 1), by the
// charge simulation method: ring charges inside each electrode whose potentials
// match the electrode's on as many points of its surface, refined until the
// capacitance settles to 1 part in 10^5 and the potential between those points
// is right to 10^-4 of the terminal's.
class FieldSolution {
public:
    // Throws Error(Refused) for a size that is not more than 0, shapes that
    // touch or overlap or cross the floor, and a solve that does not settle.
    // With a density (> 0), one solve with that many contour points per unit
    // of ∫ ds / ℓ and no refinement, to see how the method converges.
    FieldSolution(std::vector<Electrode> electrodes, Surroundings surroundings, double density = 0);

    // The terminal's capacitance, pF: 2·W / V², earthed parts taking their share.
    double capacitance() const { return capacitance_; }
    // The charge of each electrode at 1 kV of the terminal, µC.
    std::span<const double> charges() const { return electrodeCharges_; }
    // The highest field on the surfaces and where, kV/cm per kV.
    FieldAt highestField() const;
    // The highest field on one electrode's surface.
    FieldAt highestField(std::size_t electrode) const { return highest_[electrode]; }

    // At 1 kV of the terminal: kV, and kV/cm. Inside an electrode, its own
    // potential and no field.
    double potential(double r, double z) const;
    PotentialAndField potentialAndField(double r, double z) const;
    // The same with K and E taken together by the arithmetic-geometric mean, a
    // third of the time and as precise but for the last digits: for maps.
    PotentialAndField mappedPotentialAndField(double r, double z) const;

    // The largest error of the potential on the surfaces between the points
    // where it is matched, as a fraction of the terminal's.
    double potentialError() const { return potentialError_; }
    int chargeCount() const { return static_cast<int>(rings_.size()); }
    int refinements() const { return refinements_; }

    const std::vector<Electrode>& electrodes() const { return electrodes_; }
    Surroundings surroundings() const { return surroundings_; }

private:
    const Electrode* inside(double r, double z) const;
    double chargesPotential(double r, double z) const;
    PotentialAndField chargesPotentialAndField(double r, double z) const;
    template <typename Charges>
    PotentialAndField outsideOrIn(double r, double z, Charges charges) const;

    std::vector<Electrode> electrodes_;
    Surroundings surroundings_;
    std::vector<Ring> rings_;
    std::vector<double> charges_;  // q / (4π·ε0), kV·cm
    RingCharges mapped_;           // the same with the floor's images
    std::vector<double> electrodeCharges_;
    std::vector<FieldAt> highest_;
    double capacitance_ = 0;
    double potentialError_ = 0;
    int refinements_ = 0;
};

// The solution of `electrodes` in `surroundings`, solved again only when they
// change: a sweep or solve of the voltage, the air or the surface factor meets
// the same assembly at every point. The last one is kept, one per thread.
std::shared_ptr<const FieldSolution> solvedField(const std::vector<Electrode>& electrodes, Surroundings surroundings);

// The capacitance matrix of the electrodes, pF: entry (i, j) the charge of i
// per volt on j with every other electrode earthed.
std::vector<std::vector<double>> capacitanceMatrix(const std::vector<Electrode>& electrodes, Surroundings surroundings);

}  // namespace voltaro::field
