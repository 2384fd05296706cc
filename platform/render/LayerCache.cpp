#include "platform/render/LayerCache.h"

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/render/Culling.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace orvane {

RenderState::~RenderState() {
    dropLayer();
}

void RenderState::dropLayer() {
    if (content)
        cairo_surface_destroy(content);
    if (coverage)
        cairo_surface_destroy(coverage);
    content = coverage = nullptr;
    baked.clear();
    dropCheckpointsAbove(0);
    checkpoints.clear();
    changingTop = nullptr;
}

void RenderState::dropCheckpointsAbove(std::size_t count) {
    auto kept = checkpoints.begin();
    for (auto& c : checkpoints) {
        if (c.count > count || count == 0)
            cairo_surface_destroy(c.surface);
        else
            *kept++ = c;
    }
    checkpoints.erase(kept, checkpoints.end());
}

namespace {

// The states of the renderers that drew an object. Ids are never reused, so a state left behind by a
// renderer that is gone is never taken for a new one's. When a third renderer arrives, a state of a
// renderer that is gone makes room first, so a one-off renderer never pushes out the one that keeps
// drawing the stage; otherwise the oldest goes.
struct RenderSlots : RenderData {
    std::vector<std::unique_ptr<RenderState>> states;
};

std::uint64_t g_nextCacheId = 1;
// Renderers run on the app thread only.
std::unordered_set<std::uint64_t> g_liveCaches;

} // namespace

LayerCache::LayerCache() : m_id(g_nextCacheId++) {
    g_liveCaches.insert(m_id);
}

LayerCache::~LayerCache() {
    g_liveCaches.erase(m_id);
}

RenderState& LayerCache::state(const DisplayObject& object) {
    auto& slot = object.renderData();
    auto* slots = dynamic_cast<RenderSlots*>(slot.get());
    if (!slots) {
        auto fresh = std::make_unique<RenderSlots>();
        slots = fresh.get();
        slot = std::move(fresh);
    }
    auto& states = slots->states;
    for (auto& s : states) {
        if (s->owner == m_id)
            return *s;
    }
    if (states.size() >= 2) {
        auto gone = std::find_if(states.begin(), states.end(),
                                 [](const auto& s) { return !g_liveCaches.count(s->owner); });
        states.erase(gone != states.end() ? gone : states.begin());
    }
    slots->states.push_back(std::make_unique<RenderState>());
    slots->states.back()->owner = m_id;
    return *slots->states.back();
}

namespace {

// Whole pixels covering r; far-off coordinates are pinned so that they stay ints.
PixelRect roundOut(const Rect& r) {
    auto pin = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    int x = pin(std::floor(r.x)), y = pin(std::floor(r.y));
    return {x, y, pin(std::ceil(r.right())) - x, pin(std::ceil(r.bottom())) - y};
}

// A cairo context on a layer surface. Painters set absolute matrices, so drawing into a layer uses
// toLayer() matrices rather than a translation on the context.
struct LayerContext {
    cairo_t* cr;
    LayerContext(cairo_surface_t* surface, const PixelRect&) : cr(cairo_create(surface)) {}
    ~LayerContext() { cairo_destroy(cr); }
    LayerContext(const LayerContext&) = delete;
    LayerContext& operator=(const LayerContext&) = delete;
};

constexpr int kMaxLayerSide = 8192;

Matrix toLayer(const PixelRect& region, const Matrix& toDevice) {
    return Matrix::translation(-region.x, -region.y) * toDevice;
}

Rect layerArea(const PixelRect& region) {
    return {0, 0, double(region.width), double(region.height)};
}

} // namespace

void LayerCache::rebuild(RenderState& s, Painter& painter, const DisplayObject& object,
                         const Matrix& toDevice, const PixelRect& region) {
    s.dropLayer();
    ++m_rebuildCount;
    s.region = region;
    s.matrix = toDevice;
    s.layerSelf = object.contentStamp();
    s.scrollMade = object.scrollRect();
    s.content = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.width, region.height);
    {
        // The object's own drawing lies beneath every child, so it goes into the layer first.
        LayerContext layer(s.content, region);
        Painter own = painter;
        own.cr = layer.cr;
        own.clip = own.area = layerArea(region);
        own.layers = this;
        own.paintOwn(object, toLayer(region, toDevice));
    }
    if (object.mask()) {
        s.coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, region.width, region.height);
        LayerContext layer(s.coverage, region);
        Painter maskPainter = painter;
        maskPainter.cr = layer.cr;
        maskPainter.clip = maskPainter.area = layerArea(region);
        maskPainter.paintMask(object, toLayer(region, toDevice));
    }
}

namespace {

// A layer with this many baked children is quick enough to make again from nothing.
constexpr std::size_t kCheapRebuild = 32;
// Copies are kept every this many children, the newest few of them.
constexpr std::size_t kCheckpointSpacing = 16;
constexpr std::size_t kPeriodicCheckpoints = 3;

void copySurface(cairo_surface_t* from, cairo_surface_t* to) {
    cairo_t* cr = cairo_create(to);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(to);
}

bool opaque(const Paint& paint) {
    if (auto* solid = std::get_if<SolidPaint>(&paint))
        return solid->alpha >= 1;
    if (auto* bitmap = std::get_if<BitmapPaint>(&paint))
        return bitmap->alpha >= 1; // the strokes' textures are opaque tiles
    const auto& gradient = std::get<GradientPaint>(paint);
    return gradient.alpha >= 1 && std::all_of(gradient.stops.begin(), gradient.stops.end(),
                                              [](const GradientStop& s) { return (s.argb >> 24) == 255; });
}

// Whether a baked child changed only by drawing more of an opaque stroke, so that painting what it
// added over the layer gives what painting all of it would: the overlap is painted with the same
// opaque pixels again.
bool grewOnly(const DisplayObject& child, const Matrix& parentToLayer, const RenderState::Baked& b) {
    auto* shape = dynamic_cast<const Shape*>(&child);
    if (!shape || !child.visible() || child.alpha() < 1 || child.mask() || child.scrollRect() ||
        !(contentToDevice(child, parentToLayer) == b.matrix) || !grownSince(shape->graphics(), b.marked))
        return false;
    const auto& paths = shape->graphics().paths();
    for (std::size_t p = b.marked.paths ? b.marked.paths - 1 : 0; p < paths.size(); ++p) {
        if ((paths[p].fill && !opaque(*paths[p].fill)) ||
            (paths[p].stroke && !opaque(paths[p].stroke->paint)))
            return false;
    }
    return true;
}

} // namespace

void LayerCache::checkpoint(RenderState& s, std::size_t index, bool top) {
    bool periodic = index >= kCheapRebuild && index % kCheckpointSpacing == 0;
    if (!top && !periodic)
        return;
    if (!s.checkpoints.empty() && s.checkpoints.back().count == index)
        return;
    // Only the newest copy below a top child is kept besides the periodic ones.
    auto kept = s.checkpoints.begin();
    for (auto& c : s.checkpoints) {
        if (c.count % kCheckpointSpacing != 0 || c.count < kCheapRebuild)
            cairo_surface_destroy(c.surface);
        else
            *kept++ = c;
    }
    s.checkpoints.erase(kept, s.checkpoints.end());
    if (periodic && s.checkpoints.size() >= kPeriodicCheckpoints) {
        cairo_surface_destroy(s.checkpoints.front().surface);
        s.checkpoints.erase(s.checkpoints.begin());
    }
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.region.width, s.region.height);
    copySurface(s.content, copy);
    s.checkpoints.push_back({index, copy});
}

bool LayerCache::restore(RenderState& s, std::size_t count) {
    s.dropCheckpointsAbove(count);
    if (s.checkpoints.empty())
        return false;
    const RenderState::Checkpoint& c = s.checkpoints.back();
    copySurface(c.surface, s.content);
    s.baked.resize(c.count);
    ++m_restoreCount;
    return true;
}

namespace {

// An entry of a scrolled content moves with every step of it.
bool inScrolledList(const DisplayObject& object) {
    return object.parent() && object.parent()->scrollRect();
}

using Children = std::vector<std::shared_ptr<DisplayObject>>;

const Children& childrenOf(const DisplayObject& object) {
    static const Children none;
    auto* container = dynamic_cast<const Container*>(&object);
    return container ? container->children() : none;
}

// A layer kept only because its object is drawn again where it stands.
bool heldInPlace(const DisplayObject& object) {
    return !object.mask() && !object.cacheAsBitmap() && !inScrolledList(object);
}

// The device area a layer of object covers: a masked container's mask box (cut to the target for a
// part that is drawn on), a cached one's whole content, one kept in place what of it is on the target;
// all cut to the container's own scroll window.
Rect layerExtent(const DisplayObject& object, const Matrix& toDevice, const Rect& device, bool drawnOn,
                 const Rect& area) {
    if (heldInPlace(object))
        return device.intersected(area);
    if (!object.mask())
        return device;
    Rect extent = Painter::deviceBounds(*object.mask(), toDevice * object.maskMatrix());
    if (drawnOn)
        extent = extent.intersected(area);
    if (const auto& scroll = object.scrollRect())
        extent = extent.intersected(
            windowToDevice(object, toDevice).mapRect({0, 0, scroll->width, scroll->height}));
    return extent;
}

bool sameLinear(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

bool wholePixels(double v) {
    return std::abs(v - std::round(v)) <= 1e-9;
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.empty() ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
            inner.y + inner.height <= outer.y + outer.height);
}

// Draws a layer at region of the target: its content, the live children from `live` on drawn over it
// through m (the container's content space to device pixels), then the mask's coverage and the alpha.
void compositeLayer(Painter& painter, const DisplayObject& object, const RenderState& s,
                    const PixelRect& region, std::size_t live, const Matrix& m) {
    const Children& children = childrenOf(object);
    cairo_t* cr = painter.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, region.x, region.y, region.width, region.height);
    cairo_clip(cr);
    double alpha = object.alpha();
    bool group = live < children.size() || alpha < 1;
    if (group)
        cairo_push_group(cr);
    if (live < children.size()) {
        cairo_set_source_surface(cr, s.content, region.x, region.y);
        cairo_paint(cr);
        cairo_save(cr);
        clipToWindow(cr, object, m);
        for (std::size_t i = live; i < children.size(); ++i)
            painter.paintChild(*children[i], m);
        cairo_restore(cr);
        cairo_identity_matrix(cr);
        cairo_pop_group_to_source(cr);
    } else if (group) {
        cairo_set_source_surface(cr, s.content, region.x, region.y);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
    } else {
        cairo_set_source_surface(cr, s.content, region.x, region.y);
    }
    if (s.coverage) {
        if (alpha < 1)
            cairo_push_group(cr);
        cairo_mask_surface(cr, s.coverage, region.x, region.y);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    } else {
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

} // namespace

RenderState* LayerCache::find(const DisplayObject& object) const {
    auto* slots = dynamic_cast<RenderSlots*>(object.renderData().get());
    if (!slots)
        return nullptr;
    for (auto& s : slots->states) {
        if (s->owner == m_id)
            return s.get();
    }
    return nullptr;
}

void LayerCache::tendList(Painter& painter, const Container& list, const Matrix& toDevice) {
    // Entries more than the target's size away lose their layers, so a long list keeps pictures only of
    // what is in view or about to be. One entry a frame that is about to come into view (within half
    // the target's size) gets its layer before it shows, so that a step bringing a row in costs copies.
    const Rect& area = painter.area;
    const Rect near{area.x - area.width, area.y - area.height, 3 * area.width, 3 * area.height};
    const Rect soon{area.x - area.width / 2, area.y - area.height / 2, 2 * area.width, 2 * area.height};
    for (const auto& child : list.children()) {
        if (!dynamic_cast<const Container*>(child.get()) || !child->visible() || child->alpha() <= 0 ||
            child->maskedObject())
            continue;
        const Matrix childToDevice = contentToDevice(*child, toDevice);
        const Rect device = Painter::deviceBounds(*child, childToDevice);
        RenderState* s = find(*child);
        if (s && s->content && !device.intersects(near)) {
            s->dropLayer();
        } else if ((!s || !s->content) && m_earlyFrame != m_frame && device.intersects(soon) &&
                   !device.intersects(area)) {
            m_earlyFrame = m_frame;
            prepare(painter, *child, childToDevice, device);
        }
    }
}

bool LayerCache::paintLayered(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                              const Rect& device) {
    const bool flagged = dynamic_cast<const Container*>(&object) &&
                         (object.mask() || object.cacheAsBitmap() || inScrolledList(object));
    if (!flagged && !keptInPlace(object, toDevice, device, painter))
        return false;
    auto layer = prepare(painter, object, toDevice, device);
    if (layer && layer->state) {
        // What is drawn live over a layer is so because it may change: it gets no layer of its own.
        ++m_inside;
        compositeLayer(painter, object, *layer->state, layer->region, layer->live, layer->matrix);
        --m_inside;
    }
    return layer.has_value();
}

bool LayerCache::keptInPlace(const DisplayObject& object, const Matrix& toDevice, const Rect& device,
                             const Painter& painter) {
    // Kept as a layer where it stands while it does not change or move: what shares a scrolled list's
    // window (the backdrop beneath, a header over it), as every step of the list paints the window
    // again; and a backdrop (a third of the target or more) that has settled and is painted again over
    // a quarter of itself or more in two frames in a row (under an animation). The page under a stroke
    // is smaller: it keeps no second copy of itself. One painted again in small pieces (the page
    // under a stroke) is not: drawing a piece costs what its own area does. Nothing drawn into or over
    // another layer gets one of its own, so that no pixels are kept twice; what holds a list changes with
    // every step and gets none.
    RenderState* s = find(object);
    const bool holder = m_inside > 0 || m_listHolders.count(&object);
    const bool unchanged = s && s->paintedTree != 0 && object.treeStamp() <= s->paintedTree;
    if (s && s->content) {
        if (!holder && unchanged && s->matrix == toDevice)
            return true;
        s->dropLayer();
        return false;
    }
    // Settled: unchanged since before the previous paint, so that what changes every other frame gets none.
    const bool fresh = !s || s->paintedTree == 0;
    const bool settled = unchanged && object.treeStamp() <= m_settledStamp && s->matrixPainted == toDevice;
    const Rect covered = device.intersected(painter.clip), shown = device.intersected(painter.area);
    if (holder || !(fresh || settled) || 4 * covered.width * covered.height < device.width * device.height)
        return false;
    if (std::any_of(m_windows.begin(), m_windows.end(), [&](const Rect& w) { return w.intersects(device); }))
        return true;
    if (!settled || 3 * shown.width * shown.height < painter.area.width * painter.area.height)
        return false;
    // Only when it was painted so in the previous frame too: a one-off repaint (an undo of everything, a
    // popup closing) makes no layer.
    if (s->repaintFrame != m_frame) {
        s->repaintedBefore = s->repaintFrame + 1 == m_frame;
        s->repaintFrame = m_frame;
    }
    return s->repaintedBefore;
}

void LayerCache::findLists(const DisplayObject& root, const Matrix& toDevice) {
    m_windows.clear();
    m_listHolders.clear();
    std::vector<const DisplayObject*> path;
    findLists(root, toDevice, path);
}

void LayerCache::findLists(const DisplayObject& object, const Matrix& toDevice,
                           std::vector<const DisplayObject*>& path) {
    if (!object.visible() || object.maskedObject())
        return;
    if (object.scrollRect()) {
        m_windows.push_back(Painter::deviceBounds(object, toDevice));
        m_listHolders.insert(path.begin(), path.end());
        m_listHolders.insert(&object);
    }
    auto* container = dynamic_cast<const Container*>(&object);
    // A masked part (a page's strokes) holds no list; its children are not walked.
    if (!container || object.mask())
        return;
    path.push_back(&object);
    for (const auto& child : container->children())
        findLists(*child, contentToDevice(*child, toDevice), path);
    path.pop_back();
}

std::optional<PixelRect> LayerCache::layerRegion(const DisplayObject& object, const Matrix& toDevice,
                                                 const Rect& device, bool drawnOn, const Painter& painter) {
    // A masked part of a page keeps only what can be seen of it; a cached subtree and an entry of a
    // scrolled list keep all of themselves, so that moving them (a scroll step) reuses the layer,
    // drawn at whole-pixel offsets. The mask's own box is used rather than the content's, so a stroke
    // that reaches further out inside the mask does not make the layer again.
    PixelRect region = roundOut(layerExtent(object, toDevice, device, drawnOn, painter.area));
    if (!drawnOn && (region.width > kMaxLayerSide || region.height > kMaxLayerSide ||
                     double(region.width) * region.height > 4 * painter.area.width * painter.area.height))
        return std::nullopt;
    return region;
}

LayerCache::Reused LayerCache::reuseOrRestore(RenderState& s, Painter& painter, const DisplayObject& object,
                                              const Matrix& toDevice, PixelRect& region) {
    const bool whole = !object.mask();
    Reused reused{toDevice, SIZE_MAX};
    bool same = s.content && s.layerSelf == object.contentStamp() && s.scrollMade == object.scrollRect() &&
                sameLinear(s.matrix, toDevice) && s.region.width == region.width &&
                s.region.height == region.height;
    if (same) {
        double dx = toDevice.tx - s.matrix.tx, dy = toDevice.ty - s.matrix.ty;
        double ix = std::round(dx), iy = std::round(dy);
        PixelRect moved{s.region.x + int(ix), s.region.y + int(iy), s.region.width, s.region.height};
        if (whole) {
            region = moved;
        } else if (!wholePixels(dx) || !wholePixels(dy) || moved.x != region.x || moved.y != region.y) {
            same = false;
        }
        if (same) {
            reused.matrix = Matrix::translation(ix, iy) * s.matrix;
            s.matrix = reused.matrix;
            s.region = region;
        }
    }
    const Children& children = childrenOf(object);
    if (same) {
        // The baked children must still be the bottom of the list, unchanged (the top one of them may
        // have grown); otherwise (an undo, a clear, a change below the top) the layer goes back to a
        // copy below the first change, or is made again.
        std::size_t first = std::min(s.baked.size(), children.size());
        for (std::size_t i = 0; i < first; ++i) {
            const DisplayObject& child = *children[i];
            const RenderState::Baked& b = s.baked[i];
            if (&child == b.object && child.treeStamp() == b.tree)
                continue;
            if (&child == b.object && i + 1 == s.baked.size() &&
                grewOnly(child, toLayer(region, reused.matrix), b)) {
                reused.grows = i;
                continue;
            }
            first = i;
            break;
        }
        if (first < s.baked.size()) {
            if (first + 1 == s.baked.size() && first + 1 == children.size() &&
                children[first].get() == s.baked[first].object)
                s.changingTop = s.baked[first].object;
            if (!restore(s, first))
                same = false;
        }
    }
    if (!same)
        rebuild(s, painter, object, toDevice, region);
    return reused;
}

std::size_t LayerCache::bakeSettled(RenderState& s, Painter& painter, const DisplayObject& object,
                                    const PixelRect& region, const Reused& reused, bool drawnOn) {
    // Children that did not change since the previous frame join the layer; the first one that is
    // still changing and everything above it are drawn live. A Shape on top of a page's part that is
    // changing (the stroke being drawn) joins too, and then only what it adds is painted into the layer.
    const Children& children = childrenOf(object);
    const Matrix& m = reused.matrix;
    if (s.layerFrame != m_frame) {
        s.seenBefore = s.layerSeen;
        s.layerSeen = object.currentStamp();
        s.layerFrame = m_frame;
    }
    if (!children.empty() && children.back().get() != s.changingTop)
        s.changingTop = nullptr;
    std::size_t live = s.baked.size();
    ++m_inside;
    std::unique_ptr<LayerContext> layer;
    Painter bake = painter;
    bake.clip = bake.area = layerArea(region);
    bake.layers = this;
    auto open = [&] {
        if (!layer) {
            layer = std::make_unique<LayerContext>(s.content, region);
            bake.cr = layer->cr;
        }
    };
    if (reused.grows < s.baked.size()) {
        auto& b = s.baked[reused.grows];
        const auto& shape = static_cast<const Shape&>(*children[reused.grows]);
        open();
        bake.paintAdded(shape, b.matrix, b.marked);
        b.tree = shape.treeStamp();
        b.marked = shape.graphics().mark();
    }
    while (live < children.size()) {
        const DisplayObject& child = *children[live];
        bool settled = child.treeStamp() <= s.seenBefore || s.seenBefore == 0;
        bool top = live + 1 == children.size();
        auto* shape = dynamic_cast<const Shape*>(&child);
        // The settled top child of a page's part stays live: it is the one most likely to change
        // again (an undo). Only such a part is drawn on and keeps copies; a moving layer keeps all of
        // what has settled, as it is drawn again at every step.
        bool drawing = drawnOn && top && !settled && shape && &child != s.changingTop;
        if (top ? !(drawing || (!drawnOn && settled)) : !settled)
            break;
        open();
        if (drawnOn)
            checkpoint(s, live, top);
        const Matrix toLayerChild = contentToDevice(child, toLayer(region, m));
        bake.paintChild(child, toLayer(region, m));
        s.baked.push_back(
            {&child, child.treeStamp(), shape ? shape->graphics().mark() : Graphics::Mark{}, toLayerChild});
        ++m_bakedCount;
        ++live;
    }
    if (layer)
        cairo_surface_flush(s.content);
    --m_inside;
    return live;
}

std::optional<LayerCache::Prepared> LayerCache::prepare(Painter& painter, const DisplayObject& object,
                                                        const Matrix& toDevice, const Rect& device) {
    const bool drawnOn = object.mask() && !inScrolledList(object);
    std::optional<PixelRect> region = layerRegion(object, toDevice, device, drawnOn, painter);
    if (!region)
        return std::nullopt;
    if (region->empty())
        return Prepared{};
    RenderState& s = state(object);
    const Reused reused = reuseOrRestore(s, painter, object, toDevice, *region);
    const std::size_t live = bakeSettled(s, painter, object, *region, reused, drawnOn);
    return Prepared{&s, *region, live, reused.matrix};
}

bool LayerCache::paintKept(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                           const Rect& device) {
    auto* slots = dynamic_cast<const RenderSlots*>(object.renderData().get());
    if (!slots || !painter.smooth)
        return false;
    const Children& children = childrenOf(object);
    for (const auto& kept : slots->states) {
        const RenderState& s = *kept;
        if (!s.content || !g_liveCaches.count(s.owner) || s.layerSelf != object.contentStamp() ||
            s.scrollMade != object.scrollRect() || !sameLinear(s.matrix, toDevice) ||
            s.baked.size() > children.size())
            continue;
        double dx = toDevice.tx - s.matrix.tx, dy = toDevice.ty - s.matrix.ty;
        if (!wholePixels(dx) || !wholePixels(dy))
            continue;
        const PixelRect region{s.region.x + int(std::round(dx)), s.region.y + int(std::round(dy)),
                               s.region.width, s.region.height};
        // The layer must hold all that this drawing can reach, its baked children as they are now.
        const bool drawnOn = object.mask() && !inScrolledList(object);
        const Rect reach =
            layerExtent(object, toDevice, device, drawnOn, painter.area).intersected(painter.clip);
        if (!contains(region, roundOut(reach)))
            continue;
        bool current = true;
        for (std::size_t i = 0; i < s.baked.size() && current; ++i) {
            const DisplayObject& child = *children[i];
            current = &child == s.baked[i].object && child.treeStamp() == s.baked[i].tree &&
                      !(painter.leaveOut && painter.leaveOut->count(&child));
        }
        if (!current)
            continue;
        compositeLayer(painter, object, s, region, s.baked.size(),
                       Matrix::translation(std::round(dx), std::round(dy)) * s.matrix);
        return true;
    }
    return false;
}

} // namespace orvane
