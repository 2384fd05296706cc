#pragma once

#include "platform/display/Forward.h"
#include "platform/display/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace orvane {

// The rectangles of the target that one render painted, apart from each other; none when nothing
// changed. Only these need showing.
struct Damage {
    std::vector<PixelRect> rects;
    bool empty() const { return rects.empty(); }
    PixelRect bounds() const;
};

// Paints a stage into a pixel buffer with Cairo, keeping what it needs between frames: masked and
// cached containers keep layers, and only the area that changed since the previous frame is painted.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Paints stage into target (resized to the stage size if it differs; then all of it is painted).
    // Returns what was painted (valid until the next call). target must keep its content between calls.
    const Damage& render(Stage& stage, PixelBuffer& target);
    // Paints everything on the next render (e.g. after the target was written by someone else).
    void invalidateAll() { m_forceFull = true; }

    // Work counters since the renderer was made: layers made from scratch, layers taken back to a
    // kept copy (an undo below the top), and children drawn into layers (each finished child is drawn
    // into its layer once until the layer is made again or taken back below it).
    struct Stats {
        std::uint64_t layerRebuilds = 0;
        std::uint64_t layerRestores = 0;
        std::uint64_t childrenBaked = 0;
    };
    Stats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_forceFull = true;
};

// How drawToBuffer draws.
struct DrawOptions {
    // Smooth bitmaps and bitmap fills (nearest-neighbour otherwise).
    bool smooth = true;
    // Fill the target (inside the clip) with opaque white before drawing.
    bool whiteBackground = false;
    // Only this rectangle of the target (in target pixels) is touched.
    std::optional<Rect> clip;
    // Draw masked and cached containers from the layers the stage's renderer keeps of them, where those
    // hold what drawing them through this matrix would give: a picture of what is on the screen then
    // costs copying its pixels rather than drawing each stroke again.
    bool keptLayers = false;
    // Objects left out, as if hidden (without marking them changed, so kept layers stay usable).
    const std::unordered_set<const DisplayObject*>* leaveOut = nullptr;
};

// Draws source and its descendants into target: source's own space is mapped by matrix to target
// pixels (source's own transform, alpha and visibility are ignored; its mask still applies if set).
void drawToBuffer(const DisplayObject& source, PixelBuffer& target, const Matrix& matrix = {},
                  const DrawOptions& options = {});

} // namespace orvane
