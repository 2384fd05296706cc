#include "platform/render/Renderer.h"

#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Culling.h"
#include "platform/render/LayerCache.h"
#include "platform/render/Painter.h"

#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace orvane {

namespace {

// Antialiased edges reach into the pixel around a shape's box.
Rect padded(const Rect& r) {
    if (r.empty())
        return r;
    return {std::floor(r.x) - 1, std::floor(r.y) - 1, std::ceil(r.right()) - std::floor(r.x) + 2,
            std::ceil(r.bottom()) - std::floor(r.y) + 2};
}

bool shownAlone(const DisplayObject& o) {
    return o.visible() && o.alpha() > 0 && !o.maskedObject();
}

// Where a shape shown as before changed, when all that changed is drawing added to it (a stroke
// being drawn): only the new segments' area, not the whole stroke again.
std::optional<Rect> grownArea(const DisplayObject& o, const Matrix& toDevice, bool shown,
                              const RenderState& s) {
    auto* shape = dynamic_cast<const Shape*>(&o);
    if (!shape || !shown || s.device.empty() || o.mask() || o.scrollRect() ||
        !(toDevice == s.matrixPainted) || o.alpha() != s.alphaPainted)
        return std::nullopt;
    auto grown = grownSince(shape->graphics(), s.marked);
    if (!grown)
        return std::nullopt;
    return grown->empty() ? Rect{} : toDevice.mapRect(*grown);
}

} // namespace

struct Renderer::Impl {
    LayerCache layers;
    std::vector<Rect> dirty;
    Damage damage;
    const PixelBuffer* lastTarget = nullptr;

    void addDirty(const Rect& r, const Rect& area) {
        Rect clipped = padded(r).intersected(area);
        if (!clipped.empty())
            dirty.push_back(clipped);
    }

    // Finds what must be repainted: where changed objects were and where they are now.
    void collect(const DisplayObject& o, const Matrix& toDevice, bool shown, const Rect& area) {
        RenderState& s = layers.state(o);
        if (s.paintedTree != 0 && o.treeStamp() <= s.paintedTree)
            return;
        shown = shown && shownAlone(o);
        if (s.paintedTree == 0 || o.changeStamp() > s.paintedSelf) {
            if (auto grown = grownArea(o, toDevice, shown, s)) {
                addDirty(*grown, area);
                return;
            }
            addDirty(s.device, area);
            if (shown)
                addDirty(Painter::deviceBounds(o, toDevice), area);
            return; // the new area covers the whole subtree
        }
        auto* container = dynamic_cast<const Container*>(&o);
        if (!container)
            return;
        const auto& children = container->children();
        if (sameList(s, children)) {
            // The common case on a busy page: one child among many changed.
            for (std::size_t i = 0; i < children.size(); ++i) {
                const DisplayObject& c = *children[i];
                if (c.treeStamp() > s.children[i].tree)
                    collect(c, contentToDevice(c, toDevice), shown, area);
            }
            return;
        }
        std::unordered_set<const DisplayObject*> now, before;
        now.reserve(children.size());
        before.reserve(s.children.size());
        for (const auto& c : children)
            now.insert(c.get());
        // Children gone since the last paint leave their area behind; children that stayed but
        // changed places change what covers what, so their parent is painted whole.
        std::vector<const DisplayObject*> oldOrder, newOrder;
        for (const auto& old : s.children) {
            before.insert(old.object);
            if (now.count(old.object))
                oldOrder.push_back(old.object);
            else
                addDirty(old.device, area);
        }
        for (const auto& c : children) {
            if (before.count(c.get()))
                newOrder.push_back(c.get());
        }
        bool reordered = oldOrder != newOrder;
        if (reordered) {
            addDirty(s.device, area);
            if (shown)
                addDirty(Painter::deviceBounds(o, toDevice), area);
            return;
        }
        for (const auto& c : children)
            collect(*c, contentToDevice(*c, toDevice), shown, area);
    }

    static bool sameList(const RenderState& s, const std::vector<std::shared_ptr<DisplayObject>>& children) {
        if (s.children.size() != children.size())
            return false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (s.children[i].object != children[i].get())
                return false;
        }
        return true;
    }

    // Records what was painted, for the next frame's comparison.
    void commit(const DisplayObject& o, const Matrix& toDevice, bool shown, bool force) {
        RenderState& s = layers.state(o);
        if (!force && s.paintedTree != 0 && o.treeStamp() <= s.paintedTree)
            return;
        force = force || s.paintedTree == 0 || o.changeStamp() > s.paintedSelf;
        shown = shown && shownAlone(o);
        s.device = shown ? Painter::deviceBounds(o, toDevice) : Rect{};
        s.matrixPainted = toDevice;
        s.alphaPainted = o.alpha();
        if (auto* shape = dynamic_cast<const Shape*>(&o))
            s.marked = shape->graphics().mark();
        s.paintedSelf = o.changeStamp();
        s.paintedTree = o.treeStamp();
        auto* container = dynamic_cast<const Container*>(&o);
        if (!container)
            return;
        const auto& children = container->children();
        if (!force && sameList(s, children)) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                const DisplayObject& c = *children[i];
                if (c.treeStamp() > s.children[i].tree) {
                    commit(c, contentToDevice(c, toDevice), shown, false);
                    s.children[i] = {&c, layers.state(c).device, c.treeStamp()};
                }
            }
            return;
        }
        s.children.clear();
        s.children.reserve(children.size());
        for (const auto& c : children) {
            commit(*c, contentToDevice(*c, toDevice), shown, force);
            s.children.push_back({c.get(), layers.state(*c).device, c->treeStamp()});
        }
    }
};

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

Renderer::Stats Renderer::stats() const {
    return {m_impl->layers.rebuildCount(), m_impl->layers.restoreCount(), m_impl->layers.bakedCount()};
}

PixelRect Damage::bounds() const {
    PixelRect all;
    for (const PixelRect& r : rects)
        all = all.united(r);
    return all;
}

namespace {

// Whole pixels covering r.
PixelRect wholePixels(const Rect& r) {
    int x = int(std::floor(r.x)), y = int(std::floor(r.y));
    return {x, y, int(std::ceil(r.right())) - x, int(std::ceil(r.bottom())) - y};
}

// Two rectangles are painted as one when their union costs little more than both apart: each
// separate pass walks the tree again, which is worth about this many pixels.
constexpr long long kPassCost = 64 * 64;
// More passes than this cost more in walking than they save in pixels.
constexpr std::size_t kMaxPasses = 16;

long long mergeCost(const PixelRect& a, const PixelRect& b) {
    return a.united(b).area() - a.area() - b.area();
}

// The dirty areas as few separate pixel rectangles: near or overlapping ones merged, far ones kept apart.
void mergeInto(const std::vector<Rect>& dirty, std::vector<PixelRect>& out) {
    out.clear();
    for (const Rect& d : dirty) {
        PixelRect r = wholePixels(d);
        // Merging may make a rectangle reach others, so each merge is offered to the rest again.
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (mergeCost(out[i], r) <= kPassCost) {
                    r = r.united(out[i]);
                    out.erase(out.begin() + std::ptrdiff_t(i));
                    merged = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    while (out.size() > kMaxPasses) {
        std::size_t bi = 0, bj = 1;
        long long best = mergeCost(out[0], out[1]);
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                if (long long c = mergeCost(out[i], out[j]); c < best) {
                    best = c;
                    bi = i;
                    bj = j;
                }
            }
        }
        out[bi] = out[bi].united(out[bj]);
        out.erase(out.begin() + std::ptrdiff_t(bj));
    }
}

} // namespace

const Damage& Renderer::render(Stage& stage, PixelBuffer& target) {
    Damage& damage = m_impl->damage;
    damage.rects.clear();
    if (target.width() != stage.stageWidth() || target.height() != stage.stageHeight()) {
        target = PixelBuffer(stage.stageWidth(), stage.stageHeight());
        m_forceFull = true;
    }
    if (m_impl->lastTarget != &target)
        m_forceFull = true;
    if (!m_forceFull && !stage.needsRedraw())
        return damage;
    std::uint64_t stamp = stage.currentStamp();
    Rect area{0, 0, double(target.width()), double(target.height())};
    Matrix root = contentToDevice(stage, Matrix::identity());
    auto& dirty = m_impl->dirty;
    dirty.clear();
    RenderState& stageState = m_impl->layers.state(stage);
    if (m_forceFull || stageState.paintedTree == 0 || stage.changeStamp() > stageState.paintedSelf) {
        dirty.push_back(area);
    } else {
        m_impl->collect(stage, root, true, area);
    }
    mergeInto(dirty, damage.rects);
    m_impl->layers.nextFrame(stamp);
    // A new screen: what shares a scrolled list's window is kept as a layer from its first paint, so
    // that the list's first step costs what the others do.
    long long painted = 0;
    for (const PixelRect& r : damage.rects)
        painted += r.area();
    if (2 * painted >= static_cast<long long>(target.width()) * target.height())
        m_impl->layers.findLists(stage, root);

    if (!damage.empty()) {
        cairo_surface_t* surface = surfaceFor(target);
        cairo_t* cr = cairo_create(surface);
        std::uint32_t bg = stage.color();
        for (const PixelRect& r : damage.rects) {
            // Each rectangle is a pass of its own, so that what lies between far-apart changes is
            // neither walked nor painted.
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, ((bg >> 16) & 255) / 255.0, ((bg >> 8) & 255) / 255.0,
                                 (bg & 255) / 255.0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            Rect clip{double(r.x), double(r.y), double(r.width), double(r.height)};
            Painter painter{.cr = cr, .clip = clip, .area = area, .smooth = true, .layers = &m_impl->layers};
            painter.paint(stage, root, Painter::Role::Root);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        target.touch();
    }
    m_impl->commit(stage, root, true, m_forceFull);
    stage.markPainted(stamp);
    m_impl->lastTarget = &target;
    m_forceFull = false;
    return damage;
}

void drawToBuffer(const DisplayObject& source, PixelBuffer& target, const Matrix& matrix,
                  const DrawOptions& options) {
    if (target.empty())
        return;
    Rect full{0, 0, double(target.width()), double(target.height())};
    Rect clip = options.clip ? options.clip->intersected(full) : full;
    // Whole pixels: a clip edge inside a pixel would blend half of it.
    double l = std::floor(clip.x), t = std::floor(clip.y);
    clip = Rect{l, t, std::ceil(clip.right()) - l, std::ceil(clip.bottom()) - t}.intersected(full);
    if (clip.empty())
        return;
    cairo_surface_t* surface = surfaceFor(target);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    if (options.whiteBackground) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    Painter painter{.cr = cr,
                    .clip = clip,
                    .area = full,
                    .smooth = options.smooth,
                    .layers = nullptr,
                    .keptLayers = options.keptLayers,
                    .leaveOut = options.leaveOut};
    Matrix toDevice = contentToDevice(source, matrix * source.transform().inverted());
    painter.paint(source, toDevice, Painter::Role::Root);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    target.touch();
}

} // namespace orvane
