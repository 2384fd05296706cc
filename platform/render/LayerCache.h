#pragma once

#include "platform/display/Graphics.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace orvane {

// What the stage renderer remembers of one object between frames.
struct RenderState {
    ~RenderState();
    RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    std::uint64_t owner = 0;       // id of the LayerCache that keeps this state
    std::uint64_t paintedSelf = 0; // changeStamp() when last painted
    std::uint64_t paintedTree = 0; // treeStamp() when last painted
    Rect device;                   // where the object was drawn (empty when not shown)
    Matrix matrixPainted;          // content space to device when last painted
    double alphaPainted = 1;
    Graphics::Mark marked; // how much a Shape had drawn when last painted
    struct Child {
        const DisplayObject* object;
        Rect device;
        std::uint64_t tree; // the child's treeStamp() when last painted
    };
    std::vector<Child> children; // the child list when last painted

    // Layer of a masked or cached container: children [0, baked.size()) are drawn into `content`.
    cairo_surface_t* content = nullptr;
    cairo_surface_t* coverage = nullptr; // the mask's coverage over the same region
    PixelRect region;
    Matrix matrix;                // content space to device when the layer was made
    std::uint64_t layerSelf = 0;  // the container's changeStamp() when the layer was made
    std::uint64_t layerSeen = 0;  // stamp of the last frame's paint that used the layer
    std::uint64_t layerFrame = 0; // the frame of that paint
    std::uint64_t seenBefore = 0; // layerSeen of the frame before it
    struct Baked {
        const DisplayObject* object;
        std::uint64_t tree;
        Graphics::Mark marked; // of a Shape: how much of its drawing is in the layer
        Matrix matrix;         // of a Shape: its content space to the layer
    };
    std::vector<Baked> baked;
    // Copies of `content` holding the first `count` baked children, so that taking a baked child out
    // (an undo) paints again only what lies above the nearest copy below it.
    struct Checkpoint {
        std::size_t count;
        cairo_surface_t* surface;
    };
    std::vector<Checkpoint> checkpoints;
    const DisplayObject* changingTop = nullptr; // a top child that changed other than by growing

    void dropLayer();
    void dropCheckpointsAbove(std::size_t count);
};

// Retained layers of masked and cached containers, kept in the objects' RenderData between frames.
// A layer holds the container's own drawing and its bottom children that have stopped changing;
// children above the first one that still changes are drawn live over it each time.
class LayerCache {
public:
    LayerCache();
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws object from its layer when it has one; false when it should be drawn directly.
    bool paintLayered(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                      const Rect& device);
    // This cache's state on object (made fresh when missing or written by someone else).
    RenderState& state(const DisplayObject& object);
    // A new frame begins: a frame may paint a layer in several passes, one per changed rectangle.
    void nextFrame() { ++m_frame; }
    // Number of children drawn into layers since the cache was made (for tests and benchmarks).
    std::uint64_t bakedCount() const { return m_bakedCount; }
    std::uint64_t rebuildCount() const { return m_rebuildCount; }
    std::uint64_t restoreCount() const { return m_restoreCount; }

private:
    void rebuild(RenderState& s, Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                 const PixelRect& region);
    // Takes a copy of the layer before child `index` is baked, when that is worth keeping.
    void checkpoint(RenderState& s, std::size_t index, bool top);
    // Goes back to the nearest copy holding at most `count` children; false when there is none.
    bool restore(RenderState& s, std::size_t count);
    std::uint64_t m_id;
    std::uint64_t m_bakedCount = 0;
    std::uint64_t m_rebuildCount = 0;
    std::uint64_t m_restoreCount = 0;
    std::uint64_t m_frame = 0;
};

} // namespace orvane
