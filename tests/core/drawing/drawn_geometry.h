/*
 * Finds pieces, paths and edges in a drawing and measures them, so that tests can compare what is
 * drawn with what was calculated. A test usually goes from pieceOf to cutPathOf and then to
 * edgesOf or boundsOf. Lengths are summed up in long double, to keep the measuring error well
 * below the tolerances of the tests.
 */
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/drawing/drawing.h"

namespace voltaro::testing_support {

// Measures of what a drawing holds, taken from its description.

inline const Piece& pieceOf(const Drawing& drawing, const std::string& id)
{
    // The result refers into the drawing, which must outlive it, so a temporary drawing must not
    // be passed. An unknown id throws and thereby fails the test with the id in the message.
    for (const Piece& piece : drawing.pieces)
        if (piece.id == id)
            return piece;
    throw std::invalid_argument("no piece " + id);
}

inline const Path& cutPathOf(const Piece& piece)
{
    for (const Path& path : piece.paths)
        if (path.kind == LineKind::Cut)
            return path;
    throw std::invalid_argument(piece.id + " has no cut path");
}

template <typename EdgeKind>
std::vector<EdgeKind> edgesOf(const Path& path)
{
    std::vector<EdgeKind> found;
    for (const Edge& edge : path.edges)
        if (const auto* e = std::get_if<EdgeKind>(&edge))
            found.push_back(*e);
    return found;
}

// The sweep is in degrees and its sign is only a direction, so it is dropped: radius 10 with a
// sweep of -90 gives about 15.71.
inline long double arcLength(const Arc& a)
{
    return static_cast<long double>(a.radius) * std::fabs(static_cast<long double>(a.sweepAngle)) *
           3.14159265358979323851L / 180;
}

inline long double lineLength(const Line& l)
{
    return std::hypot(static_cast<long double>(l.to.x) - l.from.x, static_cast<long double>(l.to.y) - l.from.y);
}

// Measured against b, the expected value. If b is 0 the result is infinite or not a number, and a
// less-than check on it fails.
inline long double relativeDifference(long double a, long double b)
{
    return std::fabs(a - b) / std::fabs(b);
}

// The box around a path's edges: its lines' ends and its arcs' ends and
// their points at each quarter turn that they pass.
inline Rect boundsOf(const Path& path)
{
    // Starting from infinities lets the first point set all four sides. A path without edges would
    // give a box of infinite negative size.
    long double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    const auto take = [&](long double x, long double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (const Edge& edge : path.edges) {
        if (const auto* l = std::get_if<Line>(&edge)) {
            take(l->from.x, l->from.y);
            take(l->to.x, l->to.y);
            continue;
        }
        const Arc& a = std::get<Arc>(edge);
        take(a.from.x, a.from.y);
        take(a.to.x, a.to.y);
        const long double low = std::min(a.startAngle, a.startAngle + a.sweepAngle);
        const long double high = std::max(a.startAngle, a.startAngle + a.sweepAngle);
        // Starts at the first multiple of 90 degrees not below low. An arc from 30 to 200 gives
        // ceil(0.33) * 90 = 90, then 180, and stops before 270. Its ends alone would miss the
        // bulge between them.
        for (long double quarter = std::ceil(low / 90) * 90; quarter <= high; quarter += 90) {
            const long double radians = quarter * 3.14159265358979323851L / 180;
            take(a.centre.x + a.radius * std::cos(radians), a.centre.y + a.radius * std::sin(radians));
        }
    }
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
            static_cast<double>(bottom - top)};
}

}  // namespace voltaro::testing_support
