#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "core/drawing/drawing.h"

namespace voltaro {

// The box a text takes on the sheet, its descenders included.
Rect textBox(const Text& text);
Rect unionOf(const Rect& a, const Rect& b);
bool overlaps(const Rect& a, const Rect& b);
bool contains(const Rect& outer, Point p);

// Where pieces put ink, for laying notes and pages out: each line as points
// no more than 1 mm apart, each text as its box, and the outlines of closed
// cut paths, whose inside is the piece that will be cut out.
class DrawnArea {
public:
    explicit DrawnArea(std::span<const Piece> pieces);

    bool empty() const { return !hasBounds_; }
    Rect bounds() const { return bounds_; }
    const std::vector<Point>& cutPoints() const { return cutPoints_; }
    // The points of every other line: marks, reference outlines, scales.
    const std::vector<Point>& otherPoints() const { return otherPoints_; }
    const std::vector<Rect>& textBoxes() const { return boxes_; }

    // Whether `rect` holds no line and no text and lies outside every closed cut outline.
    bool clear(const Rect& rect) const;
    // Takes `box` as drawn on from now on.
    void addBox(const Rect& box);

private:
    void addPoint(Point p, bool cut);
    void addOutline(const std::vector<Point>& outline);
    bool inOutline(Point p) const;

    // A side of a closed cut outline.
    struct Side {
        Point from;
        Point to;
        std::size_t outline;
    };

    std::vector<Point> cutPoints_;
    std::vector<Point> otherPoints_;
    std::unordered_map<long long, std::vector<Point>> cells_;  // every point, by 16 mm square
    std::vector<Rect> boxes_;
    std::unordered_map<long long, std::vector<Side>> bands_;  // the sides, by the 16 mm rows they cross
    std::size_t outlines_ = 0;
    Rect bounds_;
    bool hasBounds_ = false;
};

}  // namespace voltaro
