#pragma once

#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace orvane {

enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };
enum class FillRule : std::uint8_t { NonZero, EvenOdd };

// A straight colour 0xRRGGBB with an alpha of 0..1.
struct SolidPaint {
    std::uint32_t rgb = 0;
    double alpha = 1;
};

struct GradientStop {
    double offset = 0;      // 0..1 along the gradient
    std::uint32_t argb = 0; // straight 0xAARRGGBB
};

// A linear gradient from (x1, y1) to (x2, y2), or a radial one around (x1, y1) with radius r.
struct GradientPaint {
    enum class Kind : std::uint8_t { Linear, Radial } kind = Kind::Linear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    std::vector<GradientStop> stops;
    double alpha = 1; // applied over the stops' own alpha
};

// Pixels painted through a matrix (pattern space to shape space), tiled or not, smoothed or nearest.
struct BitmapPaint {
    std::shared_ptr<const PixelBuffer> pixels;
    Matrix matrix;
    bool repeat = true;
    bool smooth = true;
    double alpha = 1;
};

using Paint = std::variant<SolidPaint, GradientPaint, BitmapPaint>;

// Whether a bitmap paint repeats beyond its pixels, and how its pixels are sampled.
enum class Tiling { Single, Repeat };
enum class Sampling { Nearest, Smooth };

struct StrokeStyle {
    double thickness = 1;
    Paint paint = SolidPaint{};
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miterLimit = 3;
};

// One drawing step of a path; arcs are stored as cubic curves.
struct PathCommand {
    enum class Op : std::uint8_t { Move, Line, Quad, Cubic, Close } op;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0; // control points (as used by op) and end point
};

// A run of commands drawn with one fill and one stroke (either may be absent).
struct GraphicsPath {
    std::optional<Paint> fill;
    FillRule fillRule = FillRule::NonZero;
    std::optional<StrokeStyle> stroke;
    std::vector<PathCommand> commands;
    Rect bounds;            // of the geometry including half the stroke thickness
    bool hasExtent = false; // whether bounds holds anything yet
};

// The vector drawing of a Shape or Sprite. A new path begins at each style change (beginFill,
// lineStyle...); set the line style before beginFill when both apply to one outline.
class Graphics {
public:
    // Removes everything drawn and resets the styles.
    void clear();

    // Strokes the following lines with a solid colour.
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1, LineCap cap = LineCap::Round,
                   LineJoin join = LineJoin::Round, double miterLimit = 3);
    // Strokes the following lines with a gradient.
    void lineGradientStyle(double thickness, GradientPaint gradient, LineCap cap = LineCap::Round,
                           LineJoin join = LineJoin::Round, double miterLimit = 3);
    // Strokes the following lines with pixels (pattern space to shape space by matrix).
    void lineBitmapStyle(double thickness, std::shared_ptr<const PixelBuffer> pixels,
                         const Matrix& matrix = {}, Tiling tiling = Tiling::Repeat,
                         Sampling sampling = Sampling::Smooth, LineCap cap = LineCap::Round,
                         LineJoin join = LineJoin::Round, double miterLimit = 3);
    // Strokes the following lines with any style (what a decoder builds).
    void lineStyle(const StrokeStyle& style);
    // Stops stroking.
    void noLine();

    void beginFill(std::uint32_t rgb, double alpha = 1);
    void beginGradientFill(GradientPaint gradient);
    void beginBitmapFill(std::shared_ptr<const PixelBuffer> pixels, const Matrix& matrix = {},
                         Tiling tiling = Tiling::Repeat, Sampling sampling = Sampling::Smooth);
    // Fills with any paint (solid, gradient or bitmap, as a decoder builds it).
    void beginPaintFill(Paint paint);
    // Fill rule of the current fill.
    void setFillRule(FillRule rule);
    // Closes the current fill and stops filling.
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve through control (cx, cy).
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // SVG elliptical arc from the pen to (x, y).
    void arcTo(double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep, double x,
               double y);
    // Closes the current sub-path back to its start.
    void closePath();

    void drawRect(double x, double y, double width, double height);
    // Rounded rectangle; ellipseWidth/Height are the corner diameters.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    void drawCircle(double cx, double cy, double radius);
    // Ellipse inside the box (x, y, width, height).
    void drawEllipse(double x, double y, double width, double height);

    // Pen position.
    Point pen() const { return m_pen; }
    const std::vector<GraphicsPath>& paths() const { return m_paths; }
    bool empty() const { return m_paths.empty(); }
    // Bounds of everything drawn, strokes included.
    Rect bounds() const;
    // Whether a point is inside a fill or on a stroke.
    bool hitTest(Point p) const;

    // How much has been drawn, to tell later what was added since.
    struct Mark {
        std::uint64_t generation = 0; // clear() calls
        std::size_t paths = 0;
        std::size_t commands = 0; // of the last of those paths
    };
    Mark mark() const;

    // Called after every change (the owner marks itself dirty).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    GraphicsPath& current();
    void startPath();
    void push(PathCommand command);
    void changed();

    std::vector<GraphicsPath> m_paths;
    std::optional<Paint> m_fill;
    FillRule m_fillRule = FillRule::NonZero;
    std::optional<StrokeStyle> m_stroke;
    bool m_needNewPath = true;
    Point m_pen;
    Point m_subpathStart;
    std::uint64_t m_generation = 0;
    std::function<void()> m_onChange;
};

} // namespace orvane
