#include "platform/render/LayerCache.h"

#include "platform/display/Container.h"
#include "platform/display/Sprite.h"

#include <algorithm>
#include <cmath>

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
}

namespace {

// The states of the renderers that drew an object. Ids are never reused, so a state left behind by a
// renderer that is gone is never taken for a new one's; the oldest is dropped when a third arrives.
struct RenderSlots : RenderData {
    std::vector<std::unique_ptr<RenderState>> states;
};

std::uint64_t g_nextCacheId = 1;

} // namespace

LayerCache::LayerCache() : m_id(g_nextCacheId++) {}

RenderState& LayerCache::state(const DisplayObject& object) {
    auto& slot = object.renderData();
    auto* slots = dynamic_cast<RenderSlots*>(slot.get());
    if (!slots) {
        auto fresh = std::make_unique<RenderSlots>();
        slots = fresh.get();
        slot = std::move(fresh);
    }
    for (auto& s : slots->states) {
        if (s->owner == m_id)
            return *s;
    }
    if (slots->states.size() >= 2)
        slots->states.erase(slots->states.begin());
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
    s.content = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.width, region.height);
    if (auto* sprite = dynamic_cast<const Sprite*>(&object); sprite && !sprite->graphics().empty()) {
        // The container's own drawing lies beneath every child, so it goes into the layer first.
        LayerContext layer(s.content, region);
        Painter own = painter;
        own.cr = layer.cr;
        own.clip = own.area = layerArea(region);
        own.layers = this;
        own.paintOwn(*sprite, toLayer(region, toDevice));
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

bool LayerCache::paintLayered(Painter& painter, const DisplayObject& object, const Matrix& toDevice,
                              const Rect& device) {
    auto* container = dynamic_cast<const Container*>(&object);
    if (!container || !(object.mask() || object.cacheAsBitmap()))
        return false;
    // A masked part keeps only what can be seen of it; a cached subtree keeps all of itself, so that
    // moving it (a scrolled list) reuses the layer, drawn at whole-pixel offsets.
    // The mask's own box is used rather than the content's, so a stroke that reaches further out
    // inside the mask does not make the layer again.
    bool cacheOnly = !object.mask();
    Rect extent = device;
    if (!cacheOnly) {
        extent =
            Painter::deviceBounds(*object.mask(), toDevice * object.maskMatrix()).intersected(painter.area);
        if (object.scrollRect())
            extent = extent.intersected(toDevice.mapRect(*object.scrollRect()));
    }
    PixelRect region = roundOut(extent);
    if (cacheOnly && (region.width > kMaxLayerSide || region.height > kMaxLayerSide ||
                      double(region.width) * region.height > 4 * painter.area.width * painter.area.height))
        return false;
    if (region.empty())
        return true;
    RenderState& s = state(object);
    Matrix layerMatrix = toDevice;
    bool same = s.content && s.layerSelf == object.contentStamp() && s.matrix.a == toDevice.a &&
                s.matrix.b == toDevice.b && s.matrix.c == toDevice.c && s.matrix.d == toDevice.d &&
                s.region.width == region.width && s.region.height == region.height;
    if (same) {
        double dx = toDevice.tx - s.matrix.tx, dy = toDevice.ty - s.matrix.ty;
        double ix = std::round(dx), iy = std::round(dy);
        PixelRect moved{s.region.x + int(ix), s.region.y + int(iy), s.region.width, s.region.height};
        if (cacheOnly) {
            region = moved;
        } else if (std::abs(dx - ix) > 1e-9 || std::abs(dy - iy) > 1e-9 || moved.x != region.x ||
                   moved.y != region.y) {
            same = false;
        }
        if (same) {
            layerMatrix = Matrix::translation(ix, iy) * s.matrix;
            s.matrix = layerMatrix;
            s.region = region;
        }
    }
    const auto& children = container->children();
    if (same) {
        // The baked children must still be the bottom of the list, unchanged; otherwise (an undo,
        // a clear, a change below the top) the layer is made again.
        if (s.baked.size() > children.size()) {
            same = false;
        } else {
            for (std::size_t i = 0; i < s.baked.size(); ++i) {
                if (children[i].get() != s.baked[i].object || children[i]->treeStamp() != s.baked[i].tree) {
                    same = false;
                    break;
                }
            }
        }
    }
    if (!same)
        rebuild(s, painter, object, toDevice, region);
    const Matrix& m = layerMatrix;

    // Children that did not change since the previous frame join the layer; the first one that is
    // still changing and everything above it are drawn live.
    if (s.layerFrame != m_frame) {
        s.seenBefore = s.layerSeen;
        s.layerSeen = DisplayObject::currentStamp();
        s.layerFrame = m_frame;
    }
    std::size_t live = s.baked.size();
    {
        std::unique_ptr<LayerContext> layer;
        Painter bake = painter;
        bake.clip = bake.area = layerArea(region);
        bake.layers = this;
        while (live < children.size()) {
            const DisplayObject& child = *children[live];
            // The top child stays live: it is the one most likely to change again (the stroke being
            // drawn, or the one an undo takes away).
            bool settled = child.treeStamp() <= s.seenBefore || s.seenBefore == 0;
            if (!settled || live + 1 == children.size())
                break;
            if (!layer) {
                layer = std::make_unique<LayerContext>(s.content, region);
                bake.cr = layer->cr;
            }
            bake.paintChild(child, toLayer(region, m));
            s.baked.push_back({&child, child.treeStamp()});
            ++m_bakedCount;
            ++live;
        }
        if (layer)
            cairo_surface_flush(s.content);
    }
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
        if (object.scrollRect()) {
            cairo_save(cr);
            setCairoMatrix(cr, m);
            const Rect& sr = *object.scrollRect();
            cairo_rectangle(cr, sr.x, sr.y, sr.width, sr.height);
            cairo_identity_matrix(cr);
            cairo_clip(cr);
        }
        for (std::size_t i = live; i < children.size(); ++i)
            painter.paintChild(*children[i], m);
        if (object.scrollRect())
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
    return true;
}

} // namespace orvane
