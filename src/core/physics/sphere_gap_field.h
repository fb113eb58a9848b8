#pragma once

#include <array>

namespace voltaro {

// What a sphere faces across the gap.
enum class SphereGapArrangement {
    TwoSpheres,     // an equal sphere
    SphereToPlane,  // an earthed plane
};

// The electric field on the axis of a sphere gap, per kV across it: a sphere of
// radius R facing an equal sphere at a gap d, the two at +V/2 and −V/2, or an
// earthed plane at d, whose image is a sphere at −V at 2d. Kelvin's images in
// the two spheres, summed to the precision of long double.
//
// The path runs along the axis from the sphere's surface to the plane of
// symmetry half-way to the mirrored sphere.
//
// A gap below 1/10000 of the radius needs tens of thousands of images, and its
// field differs from the uniform V/d by less than d/(3R), under 0.004 %: it is
// taken as uniform. Up to 1/10 of the radius, where hundreds to thousands of
// images are summed, the field is summed once at a few points of the path and
// interpolated between them.
class SphereGapField {
public:
    // Radius and spacing in cm, both more than 0.
    SphereGapField(long double radius, long double spacing, SphereGapArrangement arrangement);

    // kV/cm for 1 kV across the gap, `depth` cm from the sphere's surface
    // along the path, 0 ≤ depth ≤ pathLength().
    long double at(long double depth) const;
    long double pathLength() const { return pathLength_; }
    long double radius() const { return radius_; }
    // The gaps between the surface and the symmetry plane the path crosses:
    // two for two spheres, whose halves are mirror images, one for a plane.
    int mirroredHalves() const { return mirroredHalves_; }

    // The points the field is summed at, when it is interpolated between them.
    static constexpr int tabulatedPoints = 16;

private:
    long double imageSum(long double depth) const;

    long double radius_;
    long double spacing_;
    bool uniform_;
    long double centres_;  // distance from the sphere's centre to its mirror's
    long double pathLength_;
    long double potential_;  // of the sphere, kV per kV across the gap
    int mirroredHalves_;
    bool tabulated_ = false;
    std::array<long double, tabulatedPoints> depths_{};
    std::array<long double, tabulatedPoints> fields_{};
};

}  // namespace voltaro
