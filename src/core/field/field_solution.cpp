#include "core/field/field_solution.h"

#include <Eigen/Dense>
#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/errors.h"

namespace voltaro::field {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// 4π·ε0 in pF/cm: the capacitance of a charge q / (4π·ε0) = 1 kV·cm per kV.
constexpr double picofaradsPerCentimetre = 4 * std::numbers::pi * 8.8541878128 * 0.01;
constexpr double microcoulombsPerPicofaradKilovolt = 0.001;

// Settled when the capacitance changes by less than this between two refinements
// and the potential between the matched points is right to potentialTolerance.
constexpr double capacitanceTolerance = 1e-5;
constexpr double potentialTolerance = 1e-4;

// Points per unit of ∫ ds / ℓ (ℓ the local length scale) at the first try,
// and the growth from one try to the next.
constexpr double startingDensity = 1.8;
constexpr double densityGrowth = 1.5;
constexpr int fewestPoints = 8;
// Beyond this many charges a calculation, every try before it included, would
// no longer take milliseconds (800 take about 0.3 s in all).
constexpr int mostCharges = 800;

// A charge sits this many local spacings inside the surface, and never deeper
// than this fraction of the electrode's depth there.
constexpr double chargeDepthPerSpacing = 2.5;
constexpr double deepestFraction = 0.6;
// Spacings may grow by this much per unit of arc length, so that neighbouring
// charges sit at like depths.
constexpr double spacingGrowth = 0.25;

// Near a joint of an arc and a straight piece the spacing shrinks to this
// fraction, growing again by jointGrading per unit of arc length.
constexpr double jointScale = 0.3;
constexpr double jointGrading = 0.5;

// The highest field is placed to 2^-23 of its arc length, where the field is
// right to far better than 10^-6; Brent's method gets there in about a dozen steps.
constexpr int highestFieldBits = 24;
constexpr boost::uintmax_t highestFieldSearchSteps = 40;

// The step out of a surface, as a fraction of its local length scale, over
// which the potential's fall gives the field where the highest is looked for.
constexpr double normalStep = 1e-5;

// Samples of an outline from which the points are placed.
constexpr int placementSamples = 512;

const char* kindName(Electrode::Kind kind)
{
    switch (kind) {
        case Electrode::Kind::Sphere:
            return "sphere";
        case Electrode::Kind::Torus:
            return "torus";
        case Electrode::Kind::Capsule:
            return "capsule";
        case Electrode::Kind::Disk:
            return "disk";
    }
    return "electrode";
}

[[noreturn]] void refuse(const std::string& message)
{
    throw Error(ErrorKind::Refused, message);
}

std::string named(const std::vector<Electrode>& electrodes, std::size_t i)
{
    std::string name = std::string("the ") + kindName(electrodes[i].kind);
    if (electrodes.size() > 1)
        name += " (electrode " + std::to_string(i + 1) + ")";
    return name;
}

void checkShapes(const std::vector<Electrode>& electrodes, Surroundings surroundings, bool terminalNeeded)
{
    if (electrodes.empty())
        refuse("There is no electrode");
    bool anyLive = false;
    for (std::size_t i = 0; i < electrodes.size(); ++i) {
        const Electrode& e = electrodes[i];
        const std::string name = named(electrodes, i);
        const bool twoSizes = e.kind != Electrode::Kind::Sphere;
        if (!(e.first > 0 && e.first < infinity) || (twoSizes && !(e.second > 0 && e.second < infinity)))
            refuse("Each size of " + name + " must be more than 0");
        if (!std::isfinite(e.height) || !std::isfinite(e.potential))
            refuse("The height and potential of " + name + " must be numbers");
        anyLive = anyLive || e.potential != 0;
        switch (e.kind) {
            case Electrode::Kind::Torus:
                if (!(e.second < e.first / 2))
                    refuse("The tube diameter of " + name + " must be less than half its outer diameter");
                if (e.second < thinnestTube * e.first)
                    refuse("The tube diameter of " + name + thinnestTubeReason);
                break;
            case Electrode::Kind::Capsule:
                if (e.second < 2 * e.first)
                    refuse("The length of " + name + " must be at least twice its radius");
                break;
            case Electrode::Kind::Disk:
                if (e.second > e.first)
                    refuse("The thickness of " + name + " must be at most its diameter");
                break;
            case Electrode::Kind::Sphere:
                break;
        }
        if (surroundings == Surroundings::EarthedFloor && !(bottom(e) > 1e-9 * extent(e)))
            refuse("The lowest point of " + name + " must be above the floor: it would touch it");
    }
    if (terminalNeeded && !anyLive)
        refuse("No electrode is at the terminal's voltage");
    // Shapes are convex in their half-plane, so two that do not overlap are
    // told apart by their outlines' distance, and one inside another by a point.
    for (std::size_t i = 0; i < electrodes.size(); ++i) {
        const Outline outline(electrodes[i]);
        for (std::size_t j = 0; j < electrodes.size(); ++j) {
            if (i == j)
                continue;
            const double scale = std::min(extent(electrodes[i]), extent(electrodes[j]));
            double nearest = infinity;
            for (int k = 0; k <= placementSamples; ++k) {
                const SurfacePoint p = outline.at(outline.length() * k / placementSamples);
                nearest = std::min(nearest, signedDistance(electrodes[j], p.r, p.z));
            }
            if (!(nearest > 1e-9 * scale)) {
                std::string message = named(electrodes, std::min(i, j)) + " and " + named(electrodes, std::max(i, j)) +
                                      " touch or overlap";
                message[0] = 'T';
                refuse(message);
            }
        }
    }
}

// Where the contour points of one electrode lie: ∫ ds / ℓ(s) is cut into equal
// steps, ℓ the smaller of the radius of curvature and √(radius · gap) to the
// floor or the nearest other electrode, which is the width over which the charge
// gathers where a surface nears another.
class Placement {
public:
    Placement(const std::vector<Electrode>& electrodes, std::size_t index, Surroundings surroundings,
              double jointFraction)
        : outline_(electrodes[index])
    {
        const double largest = extent(electrodes[index]) / 2;
        std::vector<double> scale(placementSamples + 1);
        step_ = outline_.length() / placementSamples;
        for (int k = 0; k <= placementSamples; ++k) {
            const SurfacePoint p = outline_.at(k * step_);
            double gap = surroundings == Surroundings::EarthedFloor ? p.z : infinity;
            for (std::size_t j = 0; j < electrodes.size(); ++j)
                if (j != index)
                    gap = std::min(gap, signedDistance(electrodes[j], p.r, p.z));
            const double radius = std::min({p.curvatureRadius, p.depth, largest});
            scale[k] = std::min(radius, std::sqrt(radius * gap));
        }
        for (double joint : outline_.joints())
            for (int k = 0; k <= placementSamples; ++k)
                scale[k] = std::min(scale[k], jointFraction * scale[k] + jointGrading * std::abs(k * step_ - joint));
        const int rounds = outline_.closed() ? 2 : 1;
        for (int round = 0; round < rounds; ++round) {
            for (int k = 1; k <= placementSamples; ++k)
                scale[k] = std::min(scale[k], scale[k - 1] + spacingGrowth * step_);
            for (int k = placementSamples - 1; k >= 0; --k)
                scale[k] = std::min(scale[k], scale[k + 1] + spacingGrowth * step_);
            if (outline_.closed())
                scale[0] = scale[placementSamples] = std::min(scale[0], scale[placementSamples]);
        }
        weight_.resize(placementSamples + 1);
        cumulative_.assign(placementSamples + 1, 0);
        for (int k = 0; k <= placementSamples; ++k)
            weight_[k] = 1 / scale[k];
        for (int k = 1; k <= placementSamples; ++k)
            cumulative_[k] = cumulative_[k - 1] + 0.5 * (weight_[k - 1] + weight_[k]) * step_;
    }

    const Outline& outline() const { return outline_; }
    double total() const { return cumulative_.back(); }
    bool closed() const { return outline_.closed(); }

    // The arc length at which ∫ ds / ℓ reaches w, and the local ℓ.
    double arcLength(double w) const
    {
        const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), w);
        if (it == cumulative_.begin())
            return 0;
        if (it == cumulative_.end())
            return outline_.length();
        const auto k = static_cast<std::size_t>(it - cumulative_.begin());
        const double fraction = (w - cumulative_[k - 1]) / (cumulative_[k] - cumulative_[k - 1]);
        return step_ * (static_cast<double>(k - 1) + fraction);
    }
    double scaleAt(double s) const
    {
        const auto k = std::min(static_cast<std::size_t>(std::lround(s / step_)), weight_.size() - 1);
        return 1 / weight_[k];
    }

private:
    Outline outline_;
    double step_ = 0;
    std::vector<double> weight_;
    std::vector<double> cumulative_;
};

struct Point {
    double r;
    double z;
    std::size_t owner;
};

struct Discretisation {
    std::vector<Ring> rings;  // one behind each contour point
    std::vector<Point> points;
    std::vector<Point> tests;
    // Along each outline, the contour points: where the highest field is first looked for.
    std::vector<std::vector<double>> surfaceArcs;
};

Discretisation discretise(const std::vector<Placement>& placements, double density)
{
    Discretisation d;
    d.surfaceArcs.resize(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& place = placements[i];
        const int n = std::max(fewestPoints, static_cast<int>(std::ceil(density * place.total())));
        const int intervals = place.closed() ? n : n - 1;
        const double stepW = place.total() / intervals;
        for (int k = 0; k < n; ++k) {
            const double s = place.arcLength(k * stepW);
            const SurfacePoint p = place.outline().at(s);
            const double spacing = stepW * place.scaleAt(s);
            const double depth = std::min(chargeDepthPerSpacing * spacing, deepestFraction * p.depth);
            d.points.push_back({p.r, p.z, i});
            d.rings.push_back({std::max(0.0, p.r - depth * p.normalR), p.z - depth * p.normalZ});
            d.surfaceArcs[i].push_back(s);
            if (k < intervals) {
                const double between = place.arcLength((k + 0.5) * stepW);
                const SurfacePoint t = place.outline().at(between);
                d.tests.push_back({t.r, t.z, i});
            }
        }
    }
    return d;
}

// The image of a ring in the earthed floor carries the opposite charge.
Ring image(const Ring& ring)
{
    return {ring.radius, -ring.height};
}

double unitPotential(const Ring& ring, double r, double z, bool floor)
{
    double v = ringPotential(ring, r, z);
    if (floor)
        v -= ringPotential(image(ring), r, z);
    return v;
}

PotentialAndField unitField(const Ring& ring, double r, double z, bool floor)
{
    PotentialAndField f = ringPotentialAndField(ring, r, z);
    if (floor) {
        const PotentialAndField mirrored = ringPotentialAndField(image(ring), r, z);
        f.potential -= mirrored.potential;
        f.fieldR -= mirrored.fieldR;
        f.fieldZ -= mirrored.fieldZ;
    }
    return f;
}

// Each point's potential from each ring, per unit charge.
Eigen::MatrixXd influence(const std::vector<Point>& points, const std::vector<Ring>& rings, bool floor)
{
    Eigen::MatrixXd a(static_cast<Eigen::Index>(points.size()), static_cast<Eigen::Index>(rings.size()));
    for (std::size_t j = 0; j < rings.size(); ++j)
        for (std::size_t i = 0; i < points.size(); ++i)
            a(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) =
                unitPotential(rings[j], points[i].r, points[i].z, floor);
    return a;
}

// One column per set of electrode potentials, one row per point.
Eigen::MatrixXd prescribed(const std::vector<Point>& points, const Eigen::MatrixXd& potentialSets)
{
    Eigen::MatrixXd v(static_cast<Eigen::Index>(points.size()), potentialSets.cols());
    for (std::size_t i = 0; i < points.size(); ++i)
        v.row(static_cast<Eigen::Index>(i)) = potentialSets.row(static_cast<Eigen::Index>(points[i].owner));
    return v;
}

[[noreturn]] void unsettled()
{
    refuse("The field of these electrodes could not be computed to 1 part in 100000: "
           "they may be too close to each other or to the floor, or too thin for their size");
}

struct Solved {
    Discretisation discretisation;
    Eigen::MatrixXd charges;  // one column per set of potentials
    double potentialError = 0;
    int refinements = 0;
};

// The charge of each electrode, one column per set of potentials.
Eigen::MatrixXd electrodeCharges(const Discretisation& d, const Eigen::MatrixXd& q, std::size_t electrodes)
{
    Eigen::MatrixXd sums = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(electrodes), q.cols());
    for (std::size_t j = 0; j < d.points.size(); ++j)
        sums.row(static_cast<Eigen::Index>(d.points[j].owner)) += q.row(static_cast<Eigen::Index>(j));
    return sums;
}

// The charges for each set of electrode potentials (a column each), with more
// points each try until every electrode's charge in every set settles and the
// potential between the points is right; or once, at a fixed density (> 0).
Solved solveRefined(const std::vector<Electrode>& electrodes, Surroundings surroundings,
                    const Eigen::MatrixXd& potentialSets, double fixedDensity = 0)
{
    const bool floor = surroundings == Surroundings::EarthedFloor;
    const double scale = potentialSets.cwiseAbs().maxCoeff();

    Eigen::MatrixXd previous;
    double density = fixedDensity > 0 ? fixedDensity : startingDensity;
    for (int attempt = 0;; ++attempt, density *= densityGrowth) {
        // The charge near a joint converges slowest: its spacing shrinks as the square of the others'.
        std::vector<Placement> placements;
        for (std::size_t i = 0; i < electrodes.size(); ++i)
            placements.emplace_back(electrodes, i, surroundings, jointScale * startingDensity / density);
        Discretisation d = discretise(placements, density);
        if (d.rings.size() > static_cast<std::size_t>(mostCharges))
            unsettled();
        // Factorised in place: a copy of the matrix would cost as much again in memory traffic.
        Eigen::MatrixXd matrix = influence(d.points, d.rings, floor);
        const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(matrix);
        Eigen::MatrixXd q = lu.solve(prescribed(d.points, potentialSets));
        if (!q.allFinite())
            unsettled();
        Eigen::MatrixXd sums = electrodeCharges(d, q, electrodes.size());
        // The potential between the points costs as much as the solve: it is
        // checked only once the charges have settled.
        const bool settled =
            attempt > 0 && (sums - previous).cwiseAbs().maxCoeff() <= capacitanceTolerance * sums.cwiseAbs().maxCoeff();
        if (settled || fixedDensity > 0) {
            const Eigen::MatrixXd residual =
                influence(d.tests, d.rings, floor) * q - prescribed(d.tests, potentialSets);
            const double error = residual.size() > 0 ? residual.cwiseAbs().maxCoeff() / scale : 0.0;
            if (!std::isfinite(error))
                unsettled();
            if (fixedDensity > 0 || error <= potentialTolerance)
                return {std::move(d), std::move(q), error, fixedDensity > 0 ? 0 : attempt};
        }
        previous = std::move(sums);
    }
}

}  // namespace

FieldSolution::FieldSolution(std::vector<Electrode> electrodes, Surroundings surroundings, double density)
    : electrodes_(std::move(electrodes)), surroundings_(surroundings)
{
    checkShapes(electrodes_, surroundings_, true);
    const auto count = static_cast<Eigen::Index>(electrodes_.size());
    Eigen::MatrixXd potentials(count, 1);
    for (Eigen::Index i = 0; i < count; ++i)
        potentials(i, 0) = electrodes_[static_cast<std::size_t>(i)].potential;
    Solved solved = solveRefined(electrodes_, surroundings_, potentials, density);
    rings_ = std::move(solved.discretisation.rings);
    charges_.assign(solved.charges.data(), solved.charges.data() + solved.charges.rows());
    potentialError_ = solved.potentialError;
    // Each electrode's charges and their images are a group, far from most of a map's points.
    for (std::size_t i = 0; i < electrodes_.size(); ++i) {
        std::vector<Ring> own;
        std::vector<Ring> images;
        std::vector<double> charges;
        std::vector<double> opposite;
        for (std::size_t j = 0; j < rings_.size(); ++j)
            if (solved.discretisation.points[j].owner == i) {
                own.push_back(rings_[j]);
                images.push_back(image(rings_[j]));
                charges.push_back(charges_[j]);
                opposite.push_back(-charges_[j]);
            }
        mapped_.addGroup(own, charges);
        if (surroundings_ == Surroundings::EarthedFloor)
            mapped_.addGroup(images, opposite);
    }
    refinements_ = solved.refinements;

    // W = ½·Σ Q·V, and C = 2·W / V² at V = 1.
    double twiceEnergy = 0;
    electrodeCharges_.assign(electrodes_.size(), 0);
    for (std::size_t j = 0; j < rings_.size(); ++j)
        electrodeCharges_[solved.discretisation.points[j].owner] += charges_[j];
    for (std::size_t i = 0; i < electrodes_.size(); ++i) {
        twiceEnergy += electrodeCharges_[i] * electrodes_[i].potential;
        electrodeCharges_[i] *= picofaradsPerCentimetre * microcoulombsPerPicofaradKilovolt;
    }
    capacitance_ = twiceEnergy * picofaradsPerCentimetre;
    if (!(capacitance_ > 0) || !std::isfinite(capacitance_))
        unsettled();

    // The highest field: the largest at the contour points, then narrowed
    // between its neighbours by Brent's method.
    for (std::size_t i = 0; i < electrodes_.size(); ++i) {
        const Outline outline(electrodes_[i]);
        const auto fieldAt = [&](double s) {
            const SurfacePoint p = outline.at(s);
            const PotentialAndField f = chargesPotentialAndField(p.r, p.z);
            return FieldAt{p.r, p.z, std::hypot(f.fieldR, f.fieldZ)};
        };
        // At a contour point the potential is the electrode's own, so a step out
        // along the normal gives the field, at a third of the cost of its two
        // components, to about 10^-5: enough to tell where it is highest.
        const double own = electrodes_[i].potential;
        const double largest = extent(electrodes_[i]) / 2;
        const auto normalField = [&](double s) {
            const SurfacePoint p = outline.at(s);
            const double step = normalStep * std::min({p.curvatureRadius, p.depth, largest});
            return std::abs(own - chargesPotential(std::max(0.0, p.r + step * p.normalR), p.z + step * p.normalZ)) /
                   step;
        };
        const std::vector<double>& arcs = solved.discretisation.surfaceArcs[i];
        std::size_t best = 0;
        double bestField = -1;
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            const double f = normalField(arcs[k]);
            if (f > bestField) {
                bestField = f;
                best = k;
            }
        }
        FieldAt highest = fieldAt(arcs[best]);
        const bool closed = outline.closed();
        const std::size_t n = arcs.size();
        const double low = best > 0 ? arcs[best - 1] : (closed ? arcs[n - 1] - outline.length() : arcs[0]);
        const double high = best + 1 < n ? arcs[best + 1] : (closed ? arcs[0] + outline.length() : arcs[n - 1]);
        const auto wrapped = [&](double s) {
            return closed ? s - outline.length() * std::floor(s / outline.length()) : s;
        };
        boost::uintmax_t iterations = highestFieldSearchSteps;
        const double found = boost::math::tools::brent_find_minima([&](double s) { return -fieldAt(wrapped(s)).field; },
                                                                   low, high, highestFieldBits, iterations)
                                 .first;
        const FieldAt narrowed = fieldAt(wrapped(found));
        if (narrowed.field > highest.field)
            highest = narrowed;
        if (!std::isfinite(highest.field))
            unsettled();
        highest_.push_back(highest);
    }
}

FieldAt FieldSolution::highestField() const
{
    return *std::max_element(highest_.begin(), highest_.end(),
                             [](const FieldAt& a, const FieldAt& b) { return a.field < b.field; });
}

const Electrode* FieldSolution::inside(double r, double z) const
{
    for (const Electrode& e : electrodes_)
        if (signedDistance(e, r, z) <= 0)
            return &e;
    return nullptr;
}

double FieldSolution::potential(double r, double z) const
{
    if (const Electrode* e = inside(r, z))
        return e->potential;
    return chargesPotential(r, z);
}

template <typename Charges>
PotentialAndField FieldSolution::outsideOrIn(double r, double z, Charges charges) const
{
    if (const Electrode* e = inside(r, z))
        return {e->potential, 0, 0};
    if (surroundings_ == Surroundings::EarthedFloor && z <= 0) {
        // The earthed floor is at 0 itself, not at what its images leave of rounding.
        PotentialAndField onFloor = z < 0 ? PotentialAndField{0, 0, 0} : charges(r, z);
        onFloor.potential = 0;
        return onFloor;
    }
    return charges(r, z);
}

PotentialAndField FieldSolution::potentialAndField(double r, double z) const
{
    return outsideOrIn(r, z, [this](double across, double up) { return chargesPotentialAndField(across, up); });
}

PotentialAndField FieldSolution::mappedPotentialAndField(double r, double z) const
{
    return outsideOrIn(r, z, [this](double across, double up) { return mapped_.at(across, up); });
}

double FieldSolution::chargesPotential(double r, double z) const
{
    const bool floor = surroundings_ == Surroundings::EarthedFloor;
    double v = 0;
    for (std::size_t j = 0; j < rings_.size(); ++j)
        v += charges_[j] * unitPotential(rings_[j], r, z, floor);
    return v;
}

PotentialAndField FieldSolution::chargesPotentialAndField(double r, double z) const
{
    const bool floor = surroundings_ == Surroundings::EarthedFloor;
    PotentialAndField sum{0, 0, 0};
    for (std::size_t j = 0; j < rings_.size(); ++j) {
        const PotentialAndField f = unitField(rings_[j], r, z, floor);
        sum.potential += charges_[j] * f.potential;
        sum.fieldR += charges_[j] * f.fieldR;
        sum.fieldZ += charges_[j] * f.fieldZ;
    }
    return sum;
}

std::shared_ptr<const FieldSolution> solvedField(const std::vector<Electrode>& electrodes, Surroundings surroundings)
{
    thread_local std::shared_ptr<const FieldSolution> last;
    if (!last || last->surroundings() != surroundings || last->electrodes() != electrodes)
        last = std::make_shared<const FieldSolution>(electrodes, surroundings);
    return last;
}

std::vector<std::vector<double>> capacitanceMatrix(const std::vector<Electrode>& electrodes, Surroundings surroundings)
{
    checkShapes(electrodes, surroundings, false);
    const auto count = static_cast<Eigen::Index>(electrodes.size());
    const Solved solved = solveRefined(electrodes, surroundings, Eigen::MatrixXd::Identity(count, count));
    const Eigen::MatrixXd sums = electrodeCharges(solved.discretisation, solved.charges, electrodes.size());
    std::vector<std::vector<double>> matrix(electrodes.size(), std::vector<double>(electrodes.size()));
    for (Eigen::Index i = 0; i < count; ++i)
        for (Eigen::Index j = 0; j < count; ++j)
            matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = sums(i, j) * picofaradsPerCentimetre;
    return matrix;
}

}  // namespace voltaro::field
