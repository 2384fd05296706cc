/*
 * Records vector drawing as a list of paths, each with its own copy of the fill, fill rule and
 * stroke in force when it began, and answers bounds and hit queries from that list. Style calls
 * draw nothing themselves: they set a flag, and the next segment opens a new path. Shape methods
 * break down into moves, lines, curves and closes that go through push(), which grows the path's
 * bounds, moves the pen, stores the command and reports the change. Bounds are thus ready when
 * asked for, while hit tests replay candidate paths through Cairo.
 */
#include "platform/display/Graphics.h"

#include "platform/display/Arc.h"
#include "platform/display/CairoPath.h"

#include <cmath>

namespace orvane {

namespace {

// Grows r to take in a point. The flag, not r's size, tells whether r holds anything yet: a first
// point (5, 5) gives a zero-size rectangle there instead of one stretched from the origin.
void extend(Rect& r, bool& any, double x, double y) {
    if (!any) {
        r = {x, y, 0, 0};
        any = true;
        return;
    }
    double l = std::min(r.x, x), t = std::min(r.y, y);
    double rr = std::max(r.right(), x), b = std::max(r.bottom(), y);
    r = {l, t, rr - l, b - t};
}

// Points where a 1-D quadratic or cubic Bezier turns, as curve parameters in (0, 1).
template <typename F> void quadExtrema(double p0, double p1, double p2, F&& at) {
    // The slope is zero at t = (p0 - p1) / (p0 - 2*p1 + p2). For 0, 10, 0 that is -10 / -20 = 0.5.
    // A zero denominator means a constant slope, so there is no single turning point.
    double den = p0 - 2 * p1 + p2;
    if (den != 0) {
        double t = (p0 - p1) / den;
        if (t > 0 && t < 1)
            at(t);
    }
}

// Calls at() for up to two turning points. Curve ends are left out, because callers add the end
// points themselves.
template <typename F> void cubicExtrema(double p0, double p1, double p2, double p3, F&& at) {
    // Derivative: 3[(p1-p0)(1-t)^2 + 2(p2-p1)t(1-t) + (p3-p2)t^2] = a t^2 + b t + c.
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    // The common factor 3 is dropped from all three coefficients, which leaves the roots
    // unchanged.
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    // With a near zero the quadratic formula would divide by almost nothing, so the linear rest is
    // solved. For 0, 10, 10, 0: a = 0, b = -20, c = 10, giving t = 0.5.
    if (std::abs(a) < 1e-12) {
        if (b != 0) {
            double t = -c / b;
            if (t > 0 && t < 1)
                at(t);
        }
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0)
        return;
    double sq = std::sqrt(disc);
    for (double t : {(-b + sq) / (2 * a), (-b - sq) / (2 * a)}) {
        if (t > 0 && t < 1)
            at(t);
    }
}

// The surface and context are made on first use and kept for the life of the process. All callers
// share one context and its current path, so queries must not run on two threads at once.
cairo_t* scratchContext() {
    // One tiny surface serves every geometry query; the path is replaced each time.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

BitmapPaint bitmapPaint(std::shared_ptr<const PixelBuffer> pixels, const Matrix& matrix, Tiling tiling,
                        Sampling sampling) {
    return BitmapPaint{std::move(pixels), matrix, tiling == Tiling::Repeat, sampling == Sampling::Smooth};
}

} // namespace

// A snapshot to compare with a later one. Since clear() raises the generation, equal counts before
// and after a clear still give different marks.
Graphics::Mark Graphics::mark() const {
    return {m_generation, m_paths.size(), m_paths.empty() ? 0 : m_paths.back().commands.size()};
}

void Graphics::changed() {
    if (m_onChange)
        m_onChange();
}

// Also drops the current styles and returns the pen to the origin, so a following lineTo() starts
// at (0, 0). Listeners are told last, when the state is already empty.
void Graphics::clear() {
    ++m_generation;
    m_paths.clear();
    m_fill.reset();
    m_stroke.reset();
    m_fillRule = FillRule::NonZero;
    m_needNewPath = true;
    m_pen = m_subpathStart = {};
    changed();
}

// A non-finite thickness removes the line, while zero or a negative value keeps a stroke of
// thickness 0. Nothing is reported as changed, because paths already recorded keep their own
// stroke.
void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha, LineCap cap, LineJoin join,
                         double miterLimit) {
    if (!std::isfinite(thickness)) {
        noLine();
        return;
    }
    m_stroke = StrokeStyle{std::max(thickness, 0.0), SolidPaint{rgb & 0xffffff, std::clamp(alpha, 0.0, 1.0)},
                           cap, join, miterLimit};
    m_needNewPath = true;
}

void Graphics::lineGradientStyle(double thickness, GradientPaint gradient, LineCap cap, LineJoin join,
                                 double miterLimit) {
    m_stroke = StrokeStyle{std::max(thickness, 0.0), std::move(gradient), cap, join, miterLimit};
    m_needNewPath = true;
}

void Graphics::lineBitmapStyle(double thickness, std::shared_ptr<const PixelBuffer> pixels,
                               const Matrix& matrix, Tiling tiling, Sampling sampling, LineCap cap,
                               LineJoin join, double miterLimit) {
    m_stroke = StrokeStyle{std::max(thickness, 0.0), bitmapPaint(std::move(pixels), matrix, tiling, sampling),
                           cap, join, miterLimit};
    m_needNewPath = true;
}

void Graphics::lineStyle(const StrokeStyle& style) {
    m_stroke = style;
    // Unlike the overload with separate values, a non-finite thickness becomes 0 here and the
    // stroke stays.
    m_stroke->thickness = std::isfinite(style.thickness) ? std::max(style.thickness, 0.0) : 0.0;
    m_needNewPath = true;
}

void Graphics::beginPaintFill(Paint paint) {
    // The fill in progress must end first, so that its open outline is closed on the old path
    // before the new paint takes over.
    endFill();
    m_fill = std::move(paint);
    m_needNewPath = true;
}

void Graphics::noLine() {
    m_stroke.reset();
    m_needNewPath = true;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    endFill();
    m_fill = SolidPaint{rgb & 0xffffff, std::clamp(alpha, 0.0, 1.0)};
    m_needNewPath = true;
}

void Graphics::beginGradientFill(GradientPaint gradient) {
    endFill();
    m_fill = std::move(gradient);
    m_needNewPath = true;
}

void Graphics::beginBitmapFill(std::shared_ptr<const PixelBuffer> pixels, const Matrix& matrix, Tiling tiling,
                               Sampling sampling) {
    endFill();
    m_fill = bitmapPaint(std::move(pixels), matrix, tiling, sampling);
    m_needNewPath = true;
}

// Applies to the whole path being drawn, including segments already in it, and to later paths.
// When a fill is in progress, call this after the next begin method, since ending that fill puts
// the rule back to NonZero.
void Graphics::setFillRule(FillRule rule) {
    m_fillRule = rule;
    if (!m_needNewPath && !m_paths.empty()) {
        m_paths.back().fillRule = rule;
        changed();
    }
}

// Does nothing without a fill, so an outline that only has a stroke stays open and the fill rule
// is kept. Closing must come before the new-path flag is set, or the Close would land in a fresh
// path. After (0,0), (10,0), (10,10) the pen differs from the start, so a Close is added; an
// outline already back at its start gets none.
void Graphics::endFill() {
    if (!m_fill)
        return;
    // An open outline is closed, so its stroke runs all the way round as the fill does.
    if (!m_needNewPath && !m_paths.empty() && !m_paths.back().commands.empty() &&
        m_paths.back().commands.back().op != PathCommand::Op::Close && !(m_pen == m_subpathStart))
        closePath();
    m_fill.reset();
    m_fillRule = FillRule::NonZero;
    m_needNewPath = true;
}

void Graphics::startPath() {
    GraphicsPath path;
    path.fill = m_fill;
    path.fillRule = m_fillRule;
    path.stroke = m_stroke;
    m_paths.push_back(std::move(path));
    m_needNewPath = false;
}

// Paths are opened only when a segment needs one, so several style calls in a row leave no empty
// paths behind.
GraphicsPath& Graphics::current() {
    if (m_needNewPath || m_paths.empty())
        startPath();
    return m_paths.back();
}

void Graphics::push(PathCommand command) {
    // Must be read before current(), which clears the flag.
    bool fresh = m_needNewPath || m_paths.empty();
    GraphicsPath& path = current();
    // A path that does not begin with a move gets one at the pen, so drawing carries on across a
    // style change. After lineTo(10, 0), a new line style and lineTo(20, 0), the second path
    // starts with a move to (10, 0).
    if (fresh && command.op != PathCommand::Op::Move)
        path.commands.push_back({PathCommand::Op::Move, 0, 0, 0, 0, m_pen.x, m_pen.y});

    // Paths with no paint get no extent, as bounds() and hitTest() pass over them.
    if (path.fill || path.stroke) {
        // Grow the bounds by this segment only: a long stroke being drawn stays cheap.
        bool any = path.hasExtent;
        Rect r = path.bounds;
        // Half the stroke lies on each side of the outline. A line from (0, 0) to (10, 0) of
        // thickness 4 gives x from -2 to 12 and y from -2 to 2.
        double pad = path.stroke ? path.stroke->thickness / 2 : 0;
        auto add = [&](double x, double y) {
            extend(r, any, x - pad, y - pad);
            extend(r, any, x + pad, y + pad);
        };
        // The segment starts where the pen still is, so the bounds must be grown before the pen
        // moves further down.
        Point from = m_pen;
        switch (command.op) {
        // A move alone paints nothing; its point enters the bounds only once a segment leaves it.
        case PathCommand::Op::Move:
            break;
        case PathCommand::Op::Line:
            add(from.x, from.y);
            add(command.x, command.y);
            break;
        case PathCommand::Op::Quad:
            add(from.x, from.y);
            add(command.x, command.y);
            // Only the x reach matters here, so the point is paired with end values of y that are
            // already inside. For x values 0, 10, 0 the curve turns at t = 0.5 with x = 5, so the
            // bounds stop there and not at the control point's 10.
            quadExtrema(from.x, command.x1, command.x, [&](double t) {
                double u = 1 - t;
                add(u * u * from.x + 2 * u * t * command.x1 + t * t * command.x, from.y);
                add(u * u * from.x + 2 * u * t * command.x1 + t * t * command.x, command.y);
            });
            quadExtrema(from.y, command.y1, command.y, [&](double t) {
                double u = 1 - t;
                add(from.x, u * u * from.y + 2 * u * t * command.y1 + t * t * command.y);
            });
            break;
        case PathCommand::Op::Cubic:
            add(from.x, from.y);
            add(command.x, command.y);
            cubicExtrema(from.x, command.x1, command.x2, command.x, [&](double t) {
                double u = 1 - t;
                add(u * u * u * from.x + 3 * u * u * t * command.x1 + 3 * u * t * t * command.x2 +
                        t * t * t * command.x,
                    from.y);
            });
            cubicExtrema(from.y, command.y1, command.y2, command.y, [&](double t) {
                double u = 1 - t;
                add(from.x, u * u * u * from.y + 3 * u * u * t * command.y1 + 3 * u * t * t * command.y2 +
                                t * t * t * command.y);
            });
            break;
        case PathCommand::Op::Close:
            // The closing segment runs from the pen to the subpath's start; the coordinates in the
            // command itself are unused.
            add(from.x, from.y);
            add(m_subpathStart.x, m_subpathStart.y);
            break;
        }
        path.bounds = r;
        path.hasExtent = any;
    }

    switch (command.op) {
    case PathCommand::Op::Move:
        m_pen = m_subpathStart = {command.x, command.y};
        break;
    case PathCommand::Op::Close:
        m_pen = m_subpathStart;
        break;
    default:
        m_pen = {command.x, command.y};
        break;
    }
    path.commands.push_back(command);
    // Reported once the command, bounds and pen agree, so a listener that queries this object sees
    // the finished segment. A shape made of several segments reports once for each.
    changed();
}

void Graphics::moveTo(double x, double y) {
    push({PathCommand::Op::Move, 0, 0, 0, 0, x, y});
}

void Graphics::lineTo(double x, double y) {
    push({PathCommand::Op::Line, 0, 0, 0, 0, x, y});
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    push({PathCommand::Op::Quad, cx, cy, 0, 0, x, y});
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    push({PathCommand::Op::Cubic, c1x, c1y, c2x, c2y, x, y});
}

void Graphics::closePath() {
    push({PathCommand::Op::Close, 0, 0, 0, 0, 0, 0});
}

void Graphics::arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x,
                     double y) {
    // Without a curve for these values the arc becomes a straight line, so the pen still reaches
    // (x, y).
    auto pieces = arcToCubics(m_pen, rx, ry, rotationDegrees, largeArc, sweep, {x, y});
    if (!pieces) {
        lineTo(x, y);
        return;
    }
    for (const CubicPiece& piece : *pieces)
        cubicCurveTo(piece.c1.x, piece.c1.y, piece.c2.x, piece.c2.y, piece.to.x, piece.to.y);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    closePath();
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // The ellipse sizes are full corner diameters, hence the halving, and each radius is capped at
    // half its side so that corners cannot overlap. An ellipse width of 20 gives a radius of 10 on
    // a width of 100, but 5 on a width of 10.
    double rx = std::min(std::abs(ellipseWidth) / 2, std::abs(width) / 2);
    double ry = std::min(std::abs(ellipseHeight) / 2, std::abs(height) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, width, height);
        return;
    }
    moveTo(x + rx, y);
    lineTo(x + width - rx, y);
    arcTo(rx, ry, 0, false, true, x + width, y + ry);
    lineTo(x + width, y + height - ry);
    arcTo(rx, ry, 0, false, true, x + width - rx, y + height);
    lineTo(x + rx, y + height);
    arcTo(rx, ry, 0, false, true, x, y + height - ry);
    lineTo(x, y + ry);
    arcTo(rx, ry, 0, false, true, x + rx, y);
    closePath();
}

void Graphics::drawCircle(double cx, double cy, double radius) {
    drawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
}

// Four cubic quarters starting at the rightmost point, passing the bottom first. Control points
// lie k times the radius from each quarter's ends, about 55.2 for a radius of 100. The pen
// finishes at the rightmost point.
void Graphics::drawEllipse(double x, double y, double width, double height) {
    double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
    constexpr double k = 0.5522847498307936;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    closePath();
}

Rect Graphics::bounds() const {
    Rect r;
    for (const GraphicsPath& path : m_paths) {
        if (path.fill || path.stroke)
            r = r.united(path.bounds);
    }
    return r;
}

// True as soon as one painted path covers p, trying the latest first. Only the presence of a fill
// or stroke counts, not its alpha, so a fully transparent fill is still hit.
bool Graphics::hitTest(Point p) const {
    cairo_t* cr = scratchContext();
    for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it) {
        const GraphicsPath& path = *it;
        if (!(path.fill || path.stroke))
            continue;
        // The bounds test is inclusive so that a point on a hairline's edge still counts.
        const Rect& b = path.bounds;
        // This cheap rejection spares building the Cairo path for shapes that are nowhere near the
        // point.
        if (p.x < b.x || p.y < b.y || p.x > b.right() || p.y > b.bottom())
            continue;
        setPath(cr, path);
        if (path.fill) {
            if (cairo_in_fill(cr, p.x, p.y))
                return cairo_new_path(cr), true;
        }
        if (path.stroke) {
            // Cairo works out stroke coverage from the context's line settings, which the shared
            // context still holds from an earlier path, so they are set before each stroke query.
            setStrokeStyle(cr, *path.stroke);
            if (cairo_in_stroke(cr, p.x, p.y))
                return cairo_new_path(cr), true;
        }
    }
    cairo_new_path(cr);
    return false;
}

} // namespace orvane
