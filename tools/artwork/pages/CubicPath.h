#pragma once

#include "platform/display/Geometry.h"
#include "tools/artwork/Numbers.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::artwork::pages {

// One cubic segment from the previous point; lines are cubics with their control points on the chord.
struct Cubic {
    Point c1, c2, to;
    bool straight = false;
};

struct Subpath {
    Point start;
    std::vector<Cubic> segments;
    bool closed = false;
};

// A path as absolute cubic segments, the common form every SVG element is turned into.
struct Path {
    std::vector<Subpath> subpaths;

    bool empty() const { return subpaths.empty(); }
    void transform(const Matrix& m);
    // Axis-aligned bounds of the control polygon (a safe over-estimate of the curve's bounds).
    std::array<double, 4> bounds() const;
    // Absolute path data with M, L, C and Z, numbers rounded to `decimals` places.
    std::string toData(int decimals) const;
    // Each subpath as a polyline; curves are split into chords no longer than about `tolerance`.
    std::vector<std::vector<Point>> flatten(double tolerance) const;
};

// The path of SVG path data, read by the runtime's own parser (platform/assets/PathData.h).
// Throws std::runtime_error on malformed data.
Path pathFromData(std::string_view data);

Path ellipsePath(double cx, double cy, double rx, double ry);
Path rectPath(double x, double y, double w, double h, double rx, double ry);
Path polyPath(const std::vector<Point>& points, bool closed);

} // namespace orvane::artwork::pages
