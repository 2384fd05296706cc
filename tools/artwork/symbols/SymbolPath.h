// Path geometry for the artwork generator: a path of move/line/cubic/close segments that prints as SVG
// path data, and makers for the rounded shapes the artwork is drawn from. Points and transforms are the
// runtime's own (platform/display/Geometry.h), so a path transforms as the placements that show it.
#pragma once

#include "platform/display/Geometry.h"
#include "tools/artwork/Numbers.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::artwork {

class Path {
public:
    enum class Op { Move, Line, Cubic, Close };
    struct Segment {
        Op op;
        Point p[3];
    };

    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& cubicTo(double x1, double y1, double x2, double y2, double x, double y);
    Path& quadTo(double x1, double y1, double x, double y);
    // A circular arc around (cx, cy) from angle a0 to a1 (degrees, clockwise on screen); joins the current
    // point with a line, or starts a new subpath when there is none.
    Path& arc(double cx, double cy, double r, double a0, double a1);
    Path& close();
    Path& append(const Path& other);

    Path transformed(const Matrix& m) const;
    // The same outline drawn the other way round, so it cuts a hole under the nonzero rule.
    Path reversed() const;
    bool empty() const { return segments_.empty(); }
    const std::vector<Segment>& segments() const { return segments_; }
    // SVG path data with absolute commands and numbers rounded to two decimals.
    std::string d() const;

private:
    std::vector<Segment> segments_;
    Point current_{};
    Point start_{};
    bool open_ = false;
};

Path rect(double x, double y, double w, double h);
Path roundRect(double x, double y, double w, double h, double r);
Path circle(double cx, double cy, double r);
Path ellipse(double cx, double cy, double rx, double ry);
// A polygon whose corners are rounded by radius r (clamped to half of each edge).
Path roundPolygon(const std::vector<Point>& points, double r);
// A star of n points, the first pointing up; corners rounded by r.
Path star(double cx, double cy, double outer, double inner, int points, double r = 0, double rotation = 0);
// A heart of the given width, centred on (cx, cy).
Path heart(double cx, double cy, double w);
// A cloud: a flat-bottomed row of bumps inside the box (cx ± w/2, cy ± h/2).
Path cloud(double cx, double cy, double w, double h);
// A ring: outer circle with the inner one as a hole.
Path ring(double cx, double cy, double outer, double inner);
// A droplet pointing up, centred on its round part.
Path drop(double cx, double cy, double r);
// A thick polyline outline through the points with round ends (used for simple strokes as fills).
Path capsule(double x1, double y1, double x2, double y2, double halfWidth);

// Text laid out by Pango and turned into outlines, centred horizontally on cx with its ink box centred
// vertically on cy. Returns the outlines and the ink width.
std::pair<Path, double> textOutline(const std::string& text, const std::string& font, double size, double cx,
                                    double cy, bool bold = true);

} // namespace orvane::artwork
