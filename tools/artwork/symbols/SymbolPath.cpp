/*
 * Builds vector outlines as a list of move, line, cubic and close segments and writes them out as
 * path data. Arcs, quadratic curves and glyphs are all turned into those few kinds, so the code
 * that transforms, reverses or prints a path has little to handle. The drawing calls share a
 * cursor: the current point, the start of the subpath and whether it is open, so their order
 * matters. The shape functions build on these calls, and most rely on arc joining itself to an
 * open path with a straight line. Angles are in degrees and y grows downwards, so rising angles
 * turn clockwise on screen.
 */
#include "tools/artwork/symbols/SymbolPath.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) {
    return degrees * kPi / 180.0;
}

} // namespace

Path& Path::moveTo(double x, double y) {
    segments_.push_back({Op::Move, {{x, y}, {}, {}}});
    current_ = start_ = {x, y};
    open_ = true;
    return *this;
}

// With no open subpath there is nothing to draw from, so the call only starts one at the target
// and no line appears.
Path& Path::lineTo(double x, double y) {
    if (!open_) {
        return moveTo(x, y);
    }
    segments_.push_back({Op::Line, {{x, y}, {}, {}}});
    current_ = {x, y};
    return *this;
}

Path& Path::cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (!open_) {
        // Unlike lineTo, this starts the new subpath at the current point, which after close() is
        // the start of the closed one. The curve itself is kept.
        moveTo(current_.x, current_.y);
    }
    segments_.push_back({Op::Cubic, {{x1, y1}, {x2, y2}, {x, y}}});
    current_ = {x, y};
    return *this;
}

// Raises the curve to an exact cubic by placing each handle two thirds of the way from its end
// point to the single control point. From (0, 0) through (3, 3) to (6, 0) the handles are (2, 2)
// and (4, 2).
Path& Path::quadTo(double x1, double y1, double x, double y) {
    const Point p0 = current_;
    return cubicTo(p0.x + 2.0 / 3.0 * (x1 - p0.x), p0.y + 2.0 / 3.0 * (y1 - p0.y), x + 2.0 / 3.0 * (x1 - x),
                   y + 2.0 / 3.0 * (y1 - y), x, y);
}

Path& Path::arc(double cx, double cy, double r, double a0, double a1) {
    const Point first{cx + r * std::cos(rad(a0)), cy + r * std::sin(rad(a0))};
    if (open_) {
        lineTo(first.x, first.y);
    } else {
        moveTo(first.x, first.y);
    }
    // Each piece spans at most 90 degrees, where a cubic follows a circle closely: a sweep of 360
    // gives 4 pieces and 140 gives 2 of 70. The small subtraction stops a rounding error from
    // adding a piece, and an empty sweep still gets one.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / 90.0 - 1e-9)));
    const double step = (a1 - a0) / pieces;
    // Handle length as a fraction of the radius, about 0.5523 for a quarter circle. It turns
    // negative with a falling angle, so the handles point the right way in both directions.
    const double k = 4.0 / 3.0 * std::tan(rad(step) / 4.0);
    for (int i = 0; i < pieces; ++i) {
        const double s = rad(a0 + step * i);
        const double e = rad(a0 + step * (i + 1));
        cubicTo(cx + r * (std::cos(s) - k * std::sin(s)), cy + r * (std::sin(s) + k * std::cos(s)),
                cx + r * (std::cos(e) + k * std::sin(e)), cy + r * (std::sin(e) - k * std::cos(e)),
                cx + r * std::cos(e), cy + r * std::sin(e));
    }
    return *this;
}

// A second close in a row adds nothing. The cursor goes back to the start of the subpath.
Path& Path::close() {
    if (open_) {
        segments_.push_back({Op::Close, {}});
        current_ = start_;
        open_ = false;
    }
    return *this;
}

// Adds the segments as they are, with no joining line, and takes over the cursor of `other`, so
// later calls continue its last subpath. `other` must be a separate object, because its segments
// are read while this list grows.
Path& Path::append(const Path& other) {
    segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
    current_ = other.current_;
    start_ = other.start_;
    open_ = other.open_;
    return *this;
}

// Unused point slots are mapped too, which is harmless as nothing reads them. The cursor moves
// along, so drawing can go on from the result. A mirroring matrix also flips the winding.
Path Path::transformed(const Matrix& m) const {
    Path out = *this;
    for (Segment& s : out.segments_) {
        for (Point& p : s.p) {
            p = m.map(p);
        }
    }
    out.current_ = m.map(current_);
    out.start_ = m.map(start_);
    return out;
}

// Keeps the order of the subpaths but flips the direction of each, which ring needs for its hole.
// A closed M A, L B, L C, Z becomes M C, L B, L A, Z.
Path Path::reversed() const {
    // Split into subpaths, then walk each backwards.
    Path out;
    std::size_t i = 0;
    while (i < segments_.size()) {
        std::size_t j = i + 1;
        while (j < segments_.size() && segments_[j].op != Op::Move) {
            ++j;
        }
        // Points at the end of each segment of this subpath.
        std::vector<Point> ends;
        for (std::size_t k = i; k < j; ++k) {
            const Segment& s = segments_[k];
            if (s.op == Op::Move || s.op == Op::Line) {
                ends.push_back(s.p[0]);
            } else if (s.op == Op::Cubic) {
                ends.push_back(s.p[2]);
            } else {
                ends.push_back(ends.empty() ? Point{} : ends.front());
            }
        }
        const bool closed = segments_[j - 1].op == Op::Close;
        // The close segment has no point of its own to walk back from, so the walk starts at the
        // segment before it.
        std::size_t last = closed ? j - 2 : j - 1;
        out.moveTo(ends[last - i].x, ends[last - i].y);
        for (std::size_t k = last; k > i; --k) {
            const Segment& s = segments_[k];
            // `ends` counts from the start of this subpath, so this is where segment k began and
            // where its reversed form must finish.
            const Point& to = ends[k - 1 - i];
            if (s.op == Op::Cubic) {
                // The handles swap places because the curve now runs the other way.
                out.cubicTo(s.p[1].x, s.p[1].y, s.p[0].x, s.p[0].y, to.x, to.y);
            } else {
                out.lineTo(to.x, to.y);
            }
        }
        if (closed) {
            out.close();
        }
        i = j;
    }
    return out;
}

// Commands are absolute, and only M, L, C and Z can occur. The preview reads just these four, so a
// new kind of segment has to be added there as well.
std::string Path::d() const {
    std::string out;
    auto put = [&out](const Point& p) {
        out += formatNumber(p.x, 2);
        out += ' ';
        out += formatNumber(p.y, 2);
    };
    for (const Segment& s : segments_) {
        switch (s.op) {
        case Op::Move:
            out += 'M';
            put(s.p[0]);
            break;
        case Op::Line:
            out += 'L';
            put(s.p[0]);
            break;
        case Op::Cubic:
            out += 'C';
            put(s.p[0]);
            out += ' ';
            put(s.p[1]);
            out += ' ';
            put(s.p[2]);
            break;
        case Op::Close:
            out += 'Z';
            break;
        }
    }
    return out;
}

Path rect(double x, double y, double w, double h) {
    Path p;
    p.moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
    return p;
}

Path roundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that corners can't overlap: a 10 by 4 box with
    // r = 5 gets 2 and fully round ends. The straight sides are the lines arc adds between
    // corners.
    r = std::min({r, w / 2, h / 2});
    Path p;
    p.arc(x + w - r, y + r, r, -90, 0)
        .arc(x + w - r, y + h - r, r, 0, 90)
        .arc(x + r, y + h - r, r, 90, 180)
        .arc(x + r, y + r, r, 180, 270)
        .close();
    return p;
}

Path circle(double cx, double cy, double r) {
    return ellipse(cx, cy, r, r);
}

Path ellipse(double cx, double cy, double rx, double ry) {
    Path unit;
    unit.arc(0, 0, 1, 0, 360).close();
    // The right-hand matrix applies first, so the unit circle is scaled about the origin and then
    // moved. Swapping them would scale the centre too.
    return unit.transformed(Matrix::translation(cx, cy) * Matrix::scaling(rx, ry));
}

// Here `r` is the distance from the corner at which the curve begins, not the radius of a circle.
// Fewer than three points give an empty path.
Path roundPolygon(const std::vector<Point>& pts, double r) {
    Path p;
    const std::size_t n = pts.size();
    if (n < 3) {
        return p;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Point& v = pts[i];
        const Point& prev = pts[(i + n - 1) % n];
        const Point& next = pts[(i + 1) % n];
        const double lp = std::hypot(prev.x - v.x, prev.y - v.y);
        const double ln = std::hypot(next.x - v.x, next.y - v.y);
        // At most half of each edge goes to a corner, so neighbouring curves can meet but not
        // cross: on an edge of 10, r = 2 leaves 6 straight and r = 8 leaves none. Repeated points
        // have length 0 and skip the division.
        const double tp = lp > 0 ? std::min(r / lp, 0.5) : 0;
        const double tn = ln > 0 ? std::min(r / ln, 0.5) : 0;
        const Point a{v.x + (prev.x - v.x) * tp, v.y + (prev.y - v.y) * tp};
        const Point b{v.x + (next.x - v.x) * tn, v.y + (next.y - v.y) * tn};
        if (i == 0) {
            p.moveTo(a.x, a.y);
        } else {
            p.lineTo(a.x, a.y);
        }
        if (r > 0) {
            p.quadTo(v.x, v.y, b.x, b.y);
        }
    }
    return p.close();
}

Path star(double cx, double cy, double outer, double inner, int points, double r, double rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The -90 puts the first tip at the top. Outer and inner corners alternate: 4 points give
        // tips every 90 degrees with inner corners halfway between.
        const double a = rad(rotation - 90 + 180.0 * i / points);
        const double rr = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return roundPolygon(pts, r);
}

// Drawn 1 unit wide around the origin and then scaled, so `w` is the full width. The centre lies
// between the notch at -0.22 and the tip at 0.46.
Path heart(double cx, double cy, double w) {
    Path p;
    p.moveTo(0, -0.22)
        .cubicTo(-0.08, -0.42, -0.5, -0.46, -0.5, -0.1)
        .cubicTo(-0.5, 0.14, -0.2, 0.3, 0, 0.46)
        .cubicTo(0.2, 0.3, 0.5, 0.14, 0.5, -0.1)
        .cubicTo(0.5, -0.46, 0.08, -0.42, 0, -0.22)
        .close();
    return p.transformed(Matrix::translation(cx, cy) * Matrix::scaling(w, w));
}

Path cloud(double cx, double cy, double w, double h) {
    // Overlapping round parts; under the nonzero rule their fill is one cloud.
    const double x0 = cx - w / 2;
    const double y1 = cy + h / 2;
    Path p;
    // The parts must all wind the same way, since a reversed one would cut a hole. The tallest
    // bump reaches exactly `h` above the flat base, but the right one sticks out past `w` once `h`
    // is more than about 0.71 of it.
    p.append(roundRect(x0, y1 - h * 0.5, w, h * 0.5, h * 0.25));
    p.append(circle(x0 + w * 0.3, y1 - h * 0.5, h * 0.36));
    p.append(circle(x0 + w * 0.58, y1 - h * 0.58, h * 0.42));
    p.append(circle(x0 + w * 0.8, y1 - h * 0.42, h * 0.28));
    return p;
}

Path ring(double cx, double cy, double outer, double inner) {
    Path p = circle(cx, cy, outer);
    // The inner circle runs against the outer one, so the windings cancel to 0 inside it and the
    // nonzero rule leaves a hole.
    p.append(circle(cx, cy, inner).reversed());
    return p;
}

// (cx, cy) is the centre of the round part, not of the whole: the tip is 2 r above it and the
// bottom r below.
Path drop(double cx, double cy, double r) {
    Path p;
    p.moveTo(cx, cy - 2 * r)
        .cubicTo(cx + 0.35 * r, cy - 1.5 * r, cx + r, cy - 0.8 * r, cx + r, cy)
        .arc(cx, cy, r, 0, 180)
        .cubicTo(cx - r, cy - 0.8 * r, cx - 0.35 * r, cy - 1.5 * r, cx, cy - 2 * r)
        .close();
    return p;
}

// The round ends reach `hw` beyond both points: (0, 0) to (10, 0) with hw = 2 covers x from -2 to
// 12. Equal points give a circle.
Path capsule(double x1, double y1, double x2, double y2, double hw) {
    const double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / kPi;
    Path p;
    p.arc(x2, y2, hw, a - 90, a + 90).arc(x1, y1, hw, a + 90, a + 270).close();
    return p;
}

std::pair<Path, double> textOutline(const std::string& text, const std::string& font, double size, double cx,
                                    double cy, bool bold) {
    // Nothing is painted; the tiny surface only provides the context Pango needs for laying out
    // text.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting would snap the glyphs to whole pixels and distort outlines that are scaled later.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    // Set after parsing, so `bold` overrides any weight named in the font string.
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_extents(layout, &ink, &logical);
    const double inkX = static_cast<double>(ink.x) / PANGO_SCALE;
    const double inkW = static_cast<double>(ink.width) / PANGO_SCALE;
    const double inkY = static_cast<double>(ink.y) / PANGO_SCALE;
    const double inkH = static_cast<double>(ink.height) / PANGO_SCALE;
    // Centres the visible ink, not the line box with its room for ascenders and descenders. With
    // cx = 50, ink starting at 1 and 20 wide, the text starts at 39 and its ink covers 40 to 60.
    cairo_move_to(cr, cx - inkX - inkW / 2, cy - inkY - inkH / 2);
    pango_cairo_layout_path(cr, layout);
    cairo_path_t* cp = cairo_copy_path(cr);
    Path out;
    // The length counts the header as well as its points, so it leads to the next element, and the
    // points of this one start at d[1].
    for (int i = 0; i < cp->num_data; i += cp->data[i].header.length) {
        const cairo_path_data_t* d = &cp->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            out.moveTo(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_LINE_TO:
            out.lineTo(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CURVE_TO:
            out.cubicTo(d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x, d[3].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            out.close();
            break;
        }
    }
    cairo_path_destroy(cp);
    pango_font_description_free(desc);
    g_object_unref(layout);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {out, inkW};
}

} // namespace orvane::artwork
