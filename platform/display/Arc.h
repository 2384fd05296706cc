#pragma once

#include "platform/display/Geometry.h"

#include <optional>
#include <vector>

namespace orvane {

// One cubic curve from the previous point: its two control points and its end.
struct CubicPiece {
    Point c1, c2, to;
};

// An SVG elliptical arc (endpoint form) from `from` to `to`, as cubic pieces of at most a quarter turn
// each, the last one ending exactly at `to`; radii too small to span the ends are grown as SVG says.
// Empty when the ends meet (nothing is drawn); none when the arc is the straight line to `to` (a radius
// of zero, or radii so far beyond the chord that the arithmetic breaks down).
std::optional<std::vector<CubicPiece>> arcToCubics(Point from, double rx, double ry, double rotationDegrees,
                                                   bool largeArc, bool sweep, Point to);

} // namespace orvane
