/*
 * Samples lines into points filed by grid square, so that asking whether a rectangle is free looks
 * only at points near it. The constructor sends each edge through pointsOf into the grid and the
 * running bounds, keeps closed cut paths as sides sorted into horizontal bands, and stores texts
 * as boxes. A query tries the boxes, then the points, then whether the rectangle's middle is
 * inside a cut outline. A box added later counts from the next query on.
 */
#include "core/drawing/drawn_area.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/sheet.h"

namespace voltaro {
namespace {

constexpr long double spacing = 1;    // mm, at most, between the points of a line
constexpr long double cellSize = 16;  // mm

// Two squares share a key only if their rows differ by a multiple of 1000003. Even then clear()
// tests each point itself, so a shared key costs time but changes no answer.
long long cellKey(long long column, long long row)
{
    return column * 1000003LL + row;
}

long long cellOf(long double coordinate)
{
    // A plain cast would round towards zero and merge the squares on either side of it: with
    // floor, -3 mm falls in square -1 and 3 mm in square 0.
    return static_cast<long long>(std::floor(coordinate / cellSize));
}

// The points of `edge` from its start, no more than `spacing` apart, its end included.
std::vector<Point> pointsOf(const Edge& edge)
{
    std::vector<Point> points;
    if (const auto* straight = std::get_if<Line>(&edge)) {
        const long double dx = static_cast<long double>(straight->to.x) - straight->from.x;
        const long double dy = static_cast<long double>(straight->to.y) - straight->from.y;
        // At least one step, so a line of no length gives its point twice instead of dividing by
        // zero. A 2.5 mm line takes 3 steps: 4 points about 0.83 mm apart.
        const long steps = std::max(1L, static_cast<long>(std::ceil(std::hypot(dx, dy) / spacing)));
        for (long i = 0; i <= steps; ++i) {
            const long double t = static_cast<long double>(i) / steps;
            points.push_back(
                {static_cast<double>(straight->from.x + dx * t), static_cast<double>(straight->from.y + dy * t)});
        }
        return points;
    }
    const Arc& curve = std::get<Arc>(edge);
    constexpr long double degree = 3.14159265358979323851L / 180;
    // Measured along the arc, which is no shorter than the straight gap between points, so the
    // spacing holds: a quarter turn of radius 10 is 15.7 mm and takes 16 steps.
    const long double length = std::fabs(static_cast<long double>(curve.sweepAngle)) * degree * curve.radius;
    const long steps = std::max(1L, static_cast<long>(std::ceil(length / spacing)));
    for (long i = 0; i <= steps; ++i) {
        const long double angle =
            (static_cast<long double>(curve.startAngle) + static_cast<long double>(curve.sweepAngle) * i / steps) *
            degree;
        points.push_back({static_cast<double>(curve.centre.x + curve.radius * std::cos(angle)),
                          static_cast<double>(curve.centre.y + curve.radius * std::sin(angle))});
    }
    return points;
}

}  // namespace

Rect textBox(const Text& text)
{
    const long double width = estimatedWidth(text.text, text.height);
    const long double left = text.anchor == TextAnchor::Middle ? text.baseline.x - width / 2 : text.baseline.x;
    // A quarter of the height lies below the baseline: height 4 on baseline 100 covers y 96 to
    // 101.
    return {static_cast<double>(left), static_cast<double>(text.baseline.y - text.height), static_cast<double>(width),
            static_cast<double>(text.height * 1.25L)};
}

Rect unionOf(const Rect& a, const Rect& b)
{
    const long double left = std::min(a.left, b.left);
    const long double top = std::min(a.top, b.top);
    const long double right =
        std::max(static_cast<long double>(a.left) + a.width, static_cast<long double>(b.left) + b.width);
    const long double bottom =
        std::max(static_cast<long double>(a.top) + a.height, static_cast<long double>(b.top) + b.height);
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
            static_cast<double>(bottom - top)};
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < static_cast<long double>(b.left) + b.width && b.left < static_cast<long double>(a.left) + a.width &&
           a.top < static_cast<long double>(b.top) + b.height && b.top < static_cast<long double>(a.top) + a.height;
}

bool contains(const Rect& outer, Point p)
{
    return p.x >= outer.left && p.x <= static_cast<long double>(outer.left) + outer.width && p.y >= outer.top &&
           p.y <= static_cast<long double>(outer.top) + outer.height;
}

DrawnArea::DrawnArea(std::span<const Piece> pieces)
{
    for (const Piece& piece : pieces) {
        for (const Path& path : piece.paths) {
            const bool cut = path.kind == LineKind::Cut;
            std::vector<Point> outline;
            for (const Edge& edge : path.edges) {
                for (const Point p : pointsOf(edge)) {
                    addPoint(p, cut);
                    if (cut && path.closed)
                        outline.push_back(p);
                }
            }
            if (!outline.empty())
                addOutline(outline);
        }
        for (const Text& text : piece.texts)
            addBox(textBox(text));
    }
}

void DrawnArea::addPoint(Point p, bool cut)
{
    (cut ? cutPoints_ : otherPoints_).push_back(p);
    cells_[cellKey(cellOf(p.x), cellOf(p.y))].push_back(p);
    // The first point replaces the default bounds, as a union with them would pull in the sheet's
    // origin.
    bounds_ = hasBounds_ ? unionOf(bounds_, {p.x, p.y, 0, 0}) : Rect{p.x, p.y, 0, 0};
    hasBounds_ = true;
}

void DrawnArea::addBox(const Rect& box)
{
    boxes_.push_back(box);
    bounds_ = hasBounds_ ? unionOf(bounds_, box) : box;
    hasBounds_ = true;
}

void DrawnArea::addOutline(const std::vector<Point>& outline)
{
    // j trails i and starts at the last point, so the first side closes the outline. A side from y
    // 10 to y 40 is filed in rows 0, 1 and 2.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Side side{outline[j], outline[i], outlines_};
        for (long long row = cellOf(std::min(side.from.y, side.to.y)); row <= cellOf(std::max(side.from.y, side.to.y));
             ++row)
            bands_[row].push_back(side);
    }
    ++outlines_;
}

bool DrawnArea::inOutline(Point p) const
{
    // Inside an outline that a ray to the right crosses an odd number of times.
    const auto band = bands_.find(cellOf(p.y));
    if (band == bands_.end())
        return false;
    // One parity per outline: with a shared one, a point inside two outlines would count as
    // outside.
    std::vector<char> inside(outlines_, 0);
    for (const Side& side : band->second) {
        const Point a = side.from;
        const Point b = side.to;
        // One end must be strictly below p and the other not, so a ray through a corner the
        // outline passes crosses it once. Level sides are skipped, which keeps the divisor from
        // being zero.
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < static_cast<long double>(b.x - a.x) * (p.y - a.y) / (static_cast<long double>(b.y) - a.y) + a.x)
            inside[side.outline] ^= 1;
    }
    return std::find(inside.begin(), inside.end(), 1) != inside.end();
}

bool DrawnArea::clear(const Rect& rect) const
{
    for (const Rect& box : boxes_)
        if (overlaps(box, rect))
            return false;
    const long double right = static_cast<long double>(rect.left) + rect.width;
    const long double bottom = static_cast<long double>(rect.top) + rect.height;
    for (long long column = cellOf(rect.left); column <= cellOf(right); ++column) {
        for (long long row = cellOf(rect.top); row <= cellOf(bottom); ++row) {
            const auto cell = cells_.find(cellKey(column, row));
            if (cell == cells_.end())
                continue;
            for (const Point p : cell->second)
                if (contains(rect, p))
                    return false;
        }
    }
    // A rectangle well inside a large plate meets none of its outline's points, so only this test
    // finds it taken.
    const Point middle{static_cast<double>(rect.left + rect.width / 2),
                       static_cast<double>(rect.top + rect.height / 2)};
    return !inOutline(middle);
}

}  // namespace voltaro
