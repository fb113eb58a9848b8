/*
 * Builds the half-plane outline of round electrodes and measures distances to them. The Outline
 * constructor joins arcs and straight pieces in travel order, open shapes starting at the foot of
 * the axis, and at() walks those pieces to turn an arc length into a point, normal and curvature.
 * signedDistance, extent and bottom work straight from the stored sizes without an Outline, so a
 * change to a shape's geometry has to be made in both places.
 */
#include "core/field/electrode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace voltaro::field {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

Electrode Electrode::sphere(double radius, double height, double potential)
{
    return {Kind::Sphere, radius, 0, height, potential};
}
Electrode Electrode::torus(double outerDiameter, double tubeDiameter, double height, double potential)
{
    return {Kind::Torus, outerDiameter, tubeDiameter, height, potential};
}
Electrode Electrode::capsule(double radius, double length, double height, double potential)
{
    return {Kind::Capsule, radius, length, height, potential};
}
Electrode Electrode::disk(double diameter, double thickness, double height, double potential)
{
    return {Kind::Disk, diameter, thickness, height, potential};
}

Outline::Outline(const Electrode& e)
{
    const double h = e.height;
    switch (e.kind) {
        case Electrode::Kind::Sphere:
            addArc(0, h, e.first, -pi / 2, pi / 2);
            break;
        case Electrode::Kind::Torus: {
            const double tube = e.second / 2;
            // Starting at -pi puts the start on the side of the tube nearest the axis. Outer
            // diameter 10 and tube 2 give a circle of radius 1 centred at r = 4.
            addArc(e.first / 2 - tube, h, tube, -pi, pi);
            closed_ = true;
            break;
        }
        case Electrode::Kind::Capsule: {
            const double a = e.first;
            // Half the length of the cylinder between the caps: radius 2 and length 10 give 3, so
            // the caps are centred at h - 3 and h + 3.
            const double straight = e.second / 2 - a;
            addArc(0, h - straight, a, -pi / 2, 0);
            // A length of exactly twice the radius leaves a sphere; a straight piece of no length
            // would divide by zero in addStraight.
            if (straight > 0)
                addStraight(a, h - straight, a, h + straight, a);
            addArc(0, h + straight, a, 0, pi / 2);
            break;
        }
        case Electrode::Kind::Disk: {
            const double half = e.second / 2;
            // Radius of the flat faces: diameter 10 and thickness 2 give 4, with a rim of radius 1
            // around them.
            const double flat = e.first / 2 - half;
            if (flat > 0)
                addStraight(0, h - half, flat, h - half, half);
            addArc(std::max(flat, 0.0), h, half, -pi / 2, pi / 2);
            if (flat > 0)
                addStraight(flat, h + half, 0, h + half, half);
            break;
        }
    }
}

void Outline::addArc(double centreR, double centreZ, double radius, double fromAngle, double toAngle)
{
    Piece p{};
    p.arc = true;
    p.centreR = centreR;
    p.centreZ = centreZ;
    p.radius = radius;
    p.startAngle = fromAngle;
    p.length = radius * (toAngle - fromAngle);
    pieces_.push_back(p);
    total_ += p.length;
}

void Outline::addStraight(double fromR, double fromZ, double toR, double toZ, double depth)
{
    Piece p{};
    p.length = std::hypot(toR - fromR, toZ - fromZ);
    p.startR = fromR;
    p.startZ = fromZ;
    p.directionR = (toR - fromR) / p.length;
    p.directionZ = (toZ - fromZ) / p.length;
    p.depth = depth;
    pieces_.push_back(p);
    total_ += p.length;
}

SurfacePoint Outline::at(double s) const
{
    std::size_t i = 0;
    // The strict comparison gives a joint to the piece that ends there. The last piece is never
    // walked past, so the clamp below absorbs what rounding leaves beyond its end.
    while (i + 1 < pieces_.size() && s > pieces_[i].length) {
        s -= pieces_[i].length;
        ++i;
    }
    const Piece& p = pieces_[i];
    s = std::clamp(s, 0.0, p.length);
    if (p.arc) {
        const double angle = p.startAngle + s / p.radius;
        const double c = std::cos(angle);
        const double sn = std::sin(angle);
        // The poles lie exactly on the axis.
        const double r = std::max(0.0, p.centreR + p.radius * c);
        return {r, p.centreZ + p.radius * sn, c, sn, p.radius, p.radius};
    }
    // Anticlockwise, the outward normal is the direction turned clockwise.
    return {p.startR + s * p.directionR, p.startZ + s * p.directionZ, p.directionZ, -p.directionR, infinity, p.depth};
}

std::vector<double> Outline::joints() const
{
    std::vector<double> joints;
    double s = 0;
    for (std::size_t i = 0; i + 1 < pieces_.size(); ++i) {
        s += pieces_[i].length;
        // Two arcs in a row, as in a capsule without a cylinder, make no joint.
        if (pieces_[i].arc != pieces_[i + 1].arc)
            joints.push_back(s);
    }
    return joints;
}

double signedDistance(const Electrode& e, double r, double z)
{
    const double dz = z - e.height;
    switch (e.kind) {
        case Electrode::Kind::Sphere:
            return std::hypot(r, dz) - e.first;
        case Electrode::Kind::Torus:
            return std::hypot(r - (e.first - e.second) / 2, dz) - e.second / 2;
        case Electrode::Kind::Capsule:
            // Distance to the part of the axis between the cap centres, less the radius. With
            // radius 2 and length 10, a point on the axis 6 above the centre is 3 from that part,
            // so 1 outside.
            return std::hypot(r, std::max(std::abs(dz) - (e.second / 2 - e.first), 0.0)) - e.first;
        case Electrode::Kind::Disk:
            // Over the flat faces only the vertical distance counts; beyond them it is the
            // distance to the centre of the rim's half round.
            return std::hypot(std::max(r - (e.first - e.second) / 2, 0.0), dz) - e.second / 2;
    }
    return infinity;
}

double extent(const Electrode& e)
{
    switch (e.kind) {
        case Electrode::Kind::Sphere:
            return 2 * e.first;
        case Electrode::Kind::Torus:
        case Electrode::Kind::Disk:
            return e.first;
        case Electrode::Kind::Capsule:
            return std::max(e.second, 2 * e.first);
    }
    return 0;
}

double bottom(const Electrode& e)
{
    switch (e.kind) {
        case Electrode::Kind::Sphere:
            return e.height - e.first;
        case Electrode::Kind::Torus:
        case Electrode::Kind::Disk:
            return e.height - e.second / 2;
        case Electrode::Kind::Capsule:
            return e.height - e.second / 2;
    }
    return 0;
}

}  // namespace voltaro::field
