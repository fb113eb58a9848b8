#pragma once

#include <vector>

namespace voltaro::field {

// A conductor that is round about the vertical axis, centred on it. Lengths in
// cm, heights of the shape's centre above the floor (z = 0).
struct Electrode {
    enum class Kind { Sphere, Torus, Capsule, Disk };
    Kind kind;
    double first;   // sphere, capsule: radius; torus: outer diameter; disk: diameter
    double second;  // torus: tube diameter; capsule: length end to end; disk: thickness; sphere: unused
    double height;
    double potential = 1;  // as a fraction of the terminal's voltage: 1 the terminal, 0 an earthed part

    bool operator==(const Electrode&) const = default;

    static Electrode sphere(double radius, double height, double potential = 1);
    static Electrode torus(double outerDiameter, double tubeDiameter, double height, double potential = 1);
    // A cylinder with hemispherical ends, its length end to end.
    static Electrode capsule(double radius, double length, double height, double potential = 1);
    // A flat disk whose rim is a half round of the disk's thickness.
    static Electrode disk(double diameter, double thickness, double height, double potential = 1);
};

// The thinnest tube a torus may have, as a fraction of its outer diameter: a
// thinner one is lost in the rounding of its points' distance from the axis
// (at 10^-12 they are placed to 10^-4 of the tube), and the refusal that says so.
inline constexpr double thinnestTube = 1e-12;
inline constexpr const char* thinnestTubeReason =
    " must be at least 1e-12 times its outer diameter: a thinner tube is lost in the rounding of the numbers";

// A point of the electrode's surface in the half-plane r ≥ 0, with its outward
// normal, its radius of curvature in that plane (∞ on a flat or straight part)
// and how deep the electrode is below it (the distance to its middle).
struct SurfacePoint {
    double r;
    double z;
    double normalR;
    double normalZ;
    double curvatureRadius;
    double depth;
};

// The outline of an electrode in the half-plane r ≥ 0: an arc of a circle, or
// a straight piece, or several joined, followed with the electrode on the left.
// Open outlines run from the axis to the axis; a torus's is closed.
class Outline {
public:
    explicit Outline(const Electrode& electrode);

    double length() const { return total_; }
    bool closed() const { return closed_; }
    // The point at arc length s from the start, 0 ≤ s ≤ length().
    SurfacePoint at(double s) const;
    // Where an arc meets a straight piece: the curvature jumps there, and so
    // does the gradient of the surface charge.
    std::vector<double> joints() const;

private:
    struct Piece {
        double length;
        bool arc;
        double centreR, centreZ, radius, startAngle;           // an arc, anticlockwise
        double startR, startZ, directionR, directionZ, depth;  // a straight piece
    };
    void addArc(double centreR, double centreZ, double radius, double fromAngle, double toAngle);
    void addStraight(double fromR, double fromZ, double toR, double toZ, double depth);

    std::vector<Piece> pieces_;
    double total_ = 0;
    bool closed_ = false;
};

// The distance from (r, z) to the electrode's surface: positive outside, negative inside.
double signedDistance(const Electrode& electrode, double r, double z);

// Its largest extent, across or along the axis.
double extent(const Electrode& electrode);

// Its lowest point's height.
double bottom(const Electrode& electrode);

}  // namespace voltaro::field
