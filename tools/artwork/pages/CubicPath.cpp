/*
 * Builds outlines from path data, ellipses, rectangles or point lists, and moves, measures, prints
 * or flattens them. A path is a list of subpaths, each with a start point, segments and a closed
 * flag. A segment stores no start of its own: it continues from the previous end, so the order of
 * segments matters. Straight segments carry handles at their thirds, which gives them the same
 * form as curves. Only toData acts on the closed flag; bounds and flatten ignore it.
 */
#include "tools/artwork/pages/CubicPath.h"

#include "platform/assets/PathData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::artwork::pages {

// Works in place. The handles of straight segments are mapped too, so that they move along with
// their end points.
void Path::transform(const Matrix& m) {
    for (auto& sub : subpaths) {
        sub.start = m.map(sub.start);
        for (auto& seg : sub.segments) {
            seg.c1 = m.map(seg.c1);
            seg.c2 = m.map(seg.c2);
            seg.to = m.map(seg.to);
        }
    }
}

// Returns least x, least y, greatest x, greatest y. Curves count with their handles, not their
// true extremes, so the box can be larger than the drawn curve but never cuts it.
std::array<double, 4> Path::bounds() const {
    double inf = std::numeric_limits<double>::infinity();
    // Inverted at first, so that the first point sets all four sides. A path without subpaths
    // returns it unchanged.
    std::array<double, 4> box{inf, inf, -inf, -inf};
    auto add = [&box](Point p) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    };
    for (const auto& sub : subpaths) {
        add(sub.start);
        for (const auto& seg : sub.segments) {
            if (!seg.straight) {
                add(seg.c1);
                add(seg.c2);
            }
            add(seg.to);
        }
    }
    return box;
}

std::string Path::toData(int decimals) const {
    std::string out;
    auto num = [&](double v) {
        // The separator is chosen from the printed text, not from the value: -0.001 at two
        // decimals prints as "0" and still needs a space after a digit.
        std::string text = formatNumber(v, decimals);
        // A minus sign separates numbers by itself.
        if (!out.empty() && text[0] != '-' &&
            (std::isdigit(static_cast<unsigned char>(out.back())) || out.back() == '.'))
            out += ' ';
        out += text;
    };
    auto point = [&](Point p) {
        num(p.x);
        num(p.y);
    };
    for (const auto& sub : subpaths) {
        out += 'M';
        point(sub.start);
        char last = 'M';
        for (const auto& seg : sub.segments) {
            char command = seg.straight ? 'L' : 'C';
            // A repeated command letter is left out: two lines after a move give "M0 0L5 0 5 5".
            if (command != last)
                out += command;
            last = command;
            if (!seg.straight) {
                point(seg.c1);
                point(seg.c2);
            }
            point(seg.to);
        }
        if (sub.closed)
            out += 'Z';
    }
    return out;
}

namespace {

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// Gives one polyline per subpath, in order. The start point is not repeated at the end of a closed
// one.
std::vector<std::vector<Point>> Path::flatten(double tolerance) const {
    std::vector<std::vector<Point>> out;
    for (const auto& sub : subpaths) {
        std::vector<Point> line{sub.start};
        Point from = sub.start;
        for (const auto& seg : sub.segments) {
            if (seg.straight) {
                line.push_back(seg.to);
            } else {
                double length = distance(from, seg.c1) + distance(seg.c1, seg.c2) + distance(seg.c2, seg.to);
                // The handle polygon is at least as long as the curve, so it serves as a cheap
                // upper estimate: length 30 at tolerance 2 gives 15 steps. The limits keep tiny
                // curves bent and large ones affordable.
                int steps = std::clamp(static_cast<int>(std::ceil(length / tolerance)), 2, 64);
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps;
                    Point ab = lerp(from, seg.c1, t), bc = lerp(seg.c1, seg.c2, t),
                          cd = lerp(seg.c2, seg.to, t);
                    // Repeated interpolation (de Casteljau) yields the curve point at t.
                    line.push_back(lerp(lerp(ab, bc, t), lerp(bc, cd, t), t));
                }
            }
            from = seg.to;
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Throws std::runtime_error with the parser's message when the data can't be parsed.
Path pathFromData(std::string_view data) {
    auto segments = assets::parsePathData(data);
    if (!segments)
        throw std::runtime_error(segments.error().message);
    Path path;
    Point current, start;
    for (const assets::PathSegment& s : segments.value()) {
        const Point to{s.to.x, s.to.y};
        switch (s.kind) {
        case assets::PathSegment::Kind::Move:
            path.subpaths.push_back({to, {}, false});
            current = start = to;
            break;
        case assets::PathSegment::Kind::Line:
            // Lines and curves extend the last subpath, so a move must come before them. A line
            // from 0 to 9 gets handles at 3 and 6.
            path.subpaths.back().segments.push_back(
                {lerp(current, to, 1.0 / 3), lerp(current, to, 2.0 / 3), to, true});
            current = to;
            break;
        case assets::PathSegment::Kind::Cubic:
            path.subpaths.back().segments.push_back({{s.c1.x, s.c1.y}, {s.c2.x, s.c2.y}, to, false});
            current = to;
            break;
        case assets::PathSegment::Kind::Close:
            path.subpaths.back().closed = true;
            // Closing returns the pen to the subpath's start.
            current = start;
            break;
        }
    }
    return path;
}

// Four curves, one per quarter, starting and ending at the rightmost point. Handles lie k radii
// from their anchors, about 55.2 for a radius of 100.
Path ellipsePath(double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498307936;
    Path path;
    Subpath sub{{cx + rx, cy}, {}, true};
    sub.segments.push_back({{cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry}, false});
    sub.segments.push_back({{cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy}, false});
    sub.segments.push_back({{cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry}, false});
    sub.segments.push_back({{cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}, false});
    path.subpaths.push_back(std::move(sub));
    return path;
}

Path rectPath(double x, double y, double w, double h, double rx, double ry) {
    // Radii stop at half the side, so opposite corners can't overlap: width 40 turns a radius of
    // 30 into 20.
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    // One zero radius is enough to make all corners sharp.
    if (rx <= 0 || ry <= 0)
        return polyPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    constexpr double k = 0.5522847498307936;
    Path path;
    Subpath sub{{x + rx, y}, {}, true};
    auto line = [&sub](Point from, Point to) {
        sub.segments.push_back({lerp(from, to, 1.0 / 3), lerp(from, to, 2.0 / 3), to, true});
    };
    auto curve = [&sub](Point c1, Point c2, Point to) { sub.segments.push_back({c1, c2, to, false}); };
    line({x + rx, y}, {x + w - rx, y});
    curve({x + w - rx + k * rx, y}, {x + w, y + ry - k * ry}, {x + w, y + ry});
    line({x + w, y + ry}, {x + w, y + h - ry});
    curve({x + w, y + h - ry + k * ry}, {x + w - rx + k * rx, y + h}, {x + w - rx, y + h});
    line({x + w - rx, y + h}, {x + rx, y + h});
    curve({x + rx - k * rx, y + h}, {x, y + h - ry + k * ry}, {x, y + h - ry});
    line({x, y + h - ry}, {x, y + ry});
    curve({x, y + ry - k * ry}, {x + rx - k * rx, y}, {x + rx, y});
    path.subpaths.push_back(std::move(sub));
    return path;
}

Path polyPath(const std::vector<Point>& points, bool closed) {
    Path path;
    // No points give a path without subpaths; a single point gives a subpath without segments.
    if (points.empty())
        return path;
    Subpath sub{points.front(), {}, closed};
    for (size_t i = 1; i < points.size(); ++i)
        sub.segments.push_back({lerp(points[i - 1], points[i], 1.0 / 3),
                                lerp(points[i - 1], points[i], 2.0 / 3), points[i], true});
    path.subpaths.push_back(std::move(sub));
    return path;
}

} // namespace orvane::artwork::pages
