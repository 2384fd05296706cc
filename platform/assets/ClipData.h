#pragma once

#include "platform/assets/PathData.h"
#include "platform/display/Geometry.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The validated content of a clip document: plain data, no display objects, safe to make and
// read on any thread. Symbol references are indices into ClipData::symbols.
namespace orvane::assets {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct GradientStopData {
    double offset = 0;
    Rgba color;
};

struct GradientData {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    // Linear: x1, y1, x2, y2. Radial: cx, cy, r (the fourth is unused).
    double coords[4] = {0, 0, 0, 0};
    std::vector<GradientStopData> stops;
};

struct BitmapFillData {
    std::uint32_t bitmap = 0; // index into ClipData::bitmaps
    Matrix matrix;
    bool repeat = true;
    bool smooth = true;
};

using PaintData = std::variant<Rgba, GradientData, BitmapFillData>;

struct StrokeData {
    double width = 1;
    Rgba color;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miterLimit = 4;
};

struct ShapePath {
    std::vector<PathSegment> segments;
    std::optional<PaintData> fill;
    FillRule fillRule = FillRule::NonZero;
    std::optional<StrokeData> stroke;
    double opacity = 1;
};

// One child of a frame or button state.
struct Placement {
    std::uint32_t symbol = 0;
    std::string name;
    std::string id;   // identity across frames for an unnamed placement
    std::string mask; // name of the sibling that masks this one
    // Either the matrix or the five components apply.
    bool hasMatrix = false;
    Matrix matrix;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    double alpha = 1;
    bool visible = true;
    // Identity within the clip's timeline: the same slot in two frames is the same display object.
    std::uint32_t slot = 0;
};

struct Frame {
    std::string label;
    bool stop = false;
    std::vector<Placement> children;
};

struct ClipSymbol {
    std::vector<Frame> frames;
    std::string mask; // name of the own child that masks the whole clip
    std::uint32_t slotCount = 0;
};

struct ButtonSymbol {
    // Absent states are filled from `up` when the document is read.
    std::vector<Placement> up, over, down, hit;
};

struct ShapeSymbol {
    std::vector<ShapePath> paths;
};

struct BitmapSymbol {
    std::uint32_t bitmap = 0; // index into ClipData::bitmaps
    double x = 0, y = 0;
    bool smooth = true;
};

struct TextSymbol {
    std::string font = "Comfortaa";
    double size = 24;
    bool bold = false;
    Rgba color;
    TextAlign align = TextAlign::Left;
    double box[4] = {0, 0, 100, 30};
    std::string text;
};

struct Symbol {
    std::string name; // empty for an inline element
    std::variant<ClipSymbol, ButtonSymbol, ShapeSymbol, BitmapSymbol, TextSymbol> body;
    // Display objects one instance makes over all its frames, the placements its clips' timelines
    // hold (every frame counted), and how deep its placements nest.
    std::uint64_t objectCount = 1;
    std::uint64_t timelineEntries = 0;
    int depth = 0;
};

// A picture a document refers to: a path inside the resource folder, or embedded PNG bytes.
struct BitmapSource {
    std::string src;
    std::string png;
};

struct ClipData {
    std::vector<Symbol> symbols;
    std::map<std::string, std::uint32_t, std::less<>> names; // named symbols only
    std::optional<std::uint32_t> root;
    std::vector<BitmapSource> bitmaps;
};

} // namespace orvane::assets
