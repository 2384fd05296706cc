#pragma once

#include "platform/display/Graphics.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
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
    Matrix matrix;                  // content space to device when the layer was made
    std::uint64_t layerSelf = 0;    // the container's contentStamp() when the layer was made
    std::optional<Rect> scrollMade; // its scroll rectangle then
    std::uint64_t layerSeen = 0;    // stamp of the last frame's paint that used the layer
    std::uint64_t layerFrame = 0;   // the frame of that paint
    std::uint64_t seenBefore = 0;   // layerSeen of the frame before it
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
    std::uint64_t repaintFrame = 0;             // the last frame that painted it again over much of itself
    bool repaintedBefore = false;               // whether the frame before that did too

    void dropLayer();
    void dropCheckpointsAbove(std::size_t count);
};

// Retained layers, kept in the objects' RenderData between frames: of masked and cached containers,
// of the entries of a scrolled content, and of the containers that share a scrolled content's window.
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
    // Draws object from a layer that a live cache keeps of it, when that layer holds what drawing it
    // through toDevice would give (a picture of the page taken from what the screen already shows);
    // changes no cache. False when it should be drawn directly.
    static bool paintKept(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                          const Rect& device);
    // Keeps the layers of the entries of a scrolled content drawn through toDevice: drops those far
    // from the target, makes them early for those about to show.
    void tendList(Painter& painter, const Container& list, const Matrix& toDevice);
    // Finds the scrolled contents under root (drawn through toDevice): their windows, and the containers
    // that hold them. Called before a paint of most of the target (a new screen).
    void findLists(const DisplayObject& root, const Matrix& toDevice);
    // This cache's state on object (made fresh when missing or written by someone else).
    RenderState& state(const DisplayObject& object);
    // This cache's state on object, if it has one.
    RenderState* find(const DisplayObject& object) const;
    // A new frame begins, its paint at the tree's stamp `stamp`: a frame may paint a layer in several
    // passes, one per changed rectangle.
    void nextFrame(std::uint64_t stamp) {
        ++m_frame;
        m_settledStamp = m_frameStamp;
        m_frameStamp = stamp;
    }
    // Number of children drawn into layers since the cache was made (for tests and benchmarks).
    std::uint64_t bakedCount() const { return m_bakedCount; }
    std::uint64_t rebuildCount() const { return m_rebuildCount; }
    std::uint64_t restoreCount() const { return m_restoreCount; }

private:
    // A layer brought up to date: drawn at region, children from `live` on drawn over it through matrix.
    struct Prepared {
        RenderState* state = nullptr; // none when nothing of the object shows
        PixelRect region;
        std::size_t live = 0;
        Matrix matrix;
    };
    // Makes or updates object's layer; none when the object is better drawn directly. The steps:
    // layerRegion, reuseOrRestore, bakeSettled; paintLayered then composites the layer.
    std::optional<Prepared> prepare(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                                    const Rect& device);
    // The target pixels the layer covers; none when it would be too large to keep.
    static std::optional<PixelRect> layerRegion(const DisplayObject& object, const Matrix& toDevice,
                                                const Rect& device, bool drawnOn, const Painter& painter);
    // What of the previous frame's layer serves again at region (which follows a layer moved by whole
    // pixels): the matrix it is drawn through and the baked Shape that only grew, if any (SIZE_MAX).
    struct Reused {
        Matrix matrix;
        std::size_t grows;
    };
    // Keeps the layer, goes back to a copy below the first baked child that changed, or makes it again.
    Reused reuseOrRestore(RenderState& s, Painter& painter, const DisplayObject& object,
                          const Matrix& toDevice, PixelRect& region);
    // Paints into the layer what a grown Shape added and the children that have settled; returns the
    // first child drawn live over the layer.
    std::size_t bakeSettled(RenderState& s, Painter& painter, const DisplayObject& object,
                            const PixelRect& region, const Reused& reused, bool drawnOn);
    // Whether an object without mask or cache flag is drawn through a layer where it stands (dropping
    // one that no longer fits).
    bool keptInPlace(const DisplayObject& object, const Matrix& toDevice, const Rect& device,
                     const Painter& painter);
    void findLists(const DisplayObject& object, const Matrix& toDevice,
                   std::vector<const DisplayObject*>& path);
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
    std::uint64_t m_frameStamp = 0;   // the tree's stamp at this frame's paint
    std::uint64_t m_settledStamp = 0; // and at the previous one
    int m_inside = 0;                 // layers being drawn into or over, one inside another
    std::uint64_t m_earlyFrame = 0;   // the last frame that made a list entry's layer before it showed
    std::vector<Rect> m_windows;      // device windows of the scrolled contents on the target
    std::unordered_set<const DisplayObject*> m_listHolders; // those contents and their ancestors
};

} // namespace orvane
