/*
 * Draws a tree of display objects through Cairo. Painter::paint culls an object against the clip,
 * tries a retained layer for it, and otherwise calls paintContent, which draws the object's own
 * graphics and then each child through paintChild, back into paint. Matrices are full maps from
 * content space to device pixels, set on the context anew by each drawing helper instead of being
 * multiplied onto what is there. Translucency and masks go through Cairo groups, so they count
 * once for the whole object. The context's clip, matrix and source are shared state, kept in
 * balance by save and restore pairs.
 */
#include "platform/render/Painter.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/CairoPath.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextLayout.h"
#include "platform/render/Culling.h"
#include "platform/render/LayerCache.h"

#include <cmath>

namespace orvane {

// The surface points into the buffer's memory, so the buffer must stay alive and unmoved until
// drawing from the surface is over.
cairo_surface_t* surfaceFor(const PixelBuffer& pixels) {
    // Cairo only reads a source surface, so handing it the const buffer's memory is safe.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.data()));
    // ARGB32 in Cairo means premultiplied colour in native-endian words; a buffer with straight
    // alpha would come out too bright at its translucent pixels.
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, pixels.width(), pixels.height(),
                                               pixels.stride());
}

// Replaces the context's matrix and does not add to it. Cairo wants the two numbers that x
// contributes to (a, b) first, then those of y (c, d), then the translation.
void setCairoMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

namespace {

// The device displacement of a scroll offset, on whole pixels.
Point snappedOffset(const Rect& scroll, const Matrix& linear) {
    // Only the linear part counts, as an offset is a distance and not a position. At a scale of
    // 1.5, scrolling by y = 5 gives 7.5, which rounds to 8 device pixels.
    return {std::round(linear.a * scroll.x + linear.c * scroll.y),
            std::round(linear.b * scroll.x + linear.d * scroll.y)};
}

} // namespace

// The offset is in device pixels, so its translation stands leftmost and acts after the scaling.
// Put on the right, it would be scaled again and lose its whole-pixel step.
Matrix contentToDevice(const DisplayObject& object, const Matrix& parentToDevice) {
    Matrix toWindow = parentToDevice * object.transform();
    const auto& scroll = object.scrollRect();
    if (!scroll)
        return toWindow;
    const Point offset = snappedOffset(*scroll, toWindow);
    return Matrix::translation(-offset.x, -offset.y) * toWindow;
}

// Takes back the shift made by contentToDevice. That shift changed only the translation, so
// snappedOffset finds the same rounded offset from toDevice as it did from the unshifted matrix.
Matrix windowToDevice(const DisplayObject& object, const Matrix& toDevice) {
    const auto& scroll = object.scrollRect();
    if (!scroll)
        return toDevice;
    const Point offset = snappedOffset(*scroll, toDevice);
    return Matrix::translation(offset.x, offset.y) * toDevice;
}

void clipToWindow(cairo_t* cr, const DisplayObject& object, const Matrix& toDevice) {
    const auto& scroll = object.scrollRect();
    if (!scroll)
        return;
    setCairoMatrix(cr, windowToDevice(object, toDevice));
    cairo_rectangle(cr, 0, 0, scroll->width, scroll->height);
    // Cairo turned the rectangle into device coordinates when it was added, so resetting the
    // matrix does not move it. The clip stays until the caller restores the context; without a
    // save around the call, later siblings would be cut off too.
    cairo_identity_matrix(cr);
    cairo_clip(cr);
}

namespace {

// Cairo save/restore pair.
struct Saved {
    cairo_t* cr;
    // Clip, matrix and source all come back in the destructor, on early returns too. Copying is
    // ruled out since a second restore would unbalance Cairo's stack.
    explicit Saved(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Saved() { cairo_restore(cr); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
};

// Picks one byte as a fraction: for 0xFF8000 and shift 8 that is 0x80, or 128 / 255, about 0.502.
double channel(std::uint32_t argb, int shift) {
    return ((argb >> shift) & 255) / 255.0;
}

// Sets cr's source to a paint; returns false when there is nothing to paint with.
bool setPaint(cairo_t* cr, const Paint& paint, bool smooth) {
    // The top byte of rgb is not read; opacity comes from alpha alone.
    if (auto* solid = std::get_if<SolidPaint>(&paint)) {
        cairo_set_source_rgba(cr, channel(solid->rgb, 16), channel(solid->rgb, 8), channel(solid->rgb, 0),
                              solid->alpha);
        return true;
    }
    if (auto* gradient = std::get_if<GradientPaint>(&paint)) {
        cairo_pattern_t* pattern =
            gradient->kind == GradientPaint::Kind::Linear
                ? cairo_pattern_create_linear(gradient->x1, gradient->y1, gradient->x2, gradient->y2)
                : cairo_pattern_create_radial(gradient->x1, gradient->y1, 0, gradient->x1, gradient->y1,
                                              gradient->r);
        // The opacity of a stop and that of the whole gradient multiply: a stop alpha of 0x80
        // under a gradient alpha of 0.5 gives about 0.251.
        for (const GradientStop& stop : gradient->stops) {
            cairo_pattern_add_color_stop_rgba(pattern, stop.offset, channel(stop.argb, 16),
                                              channel(stop.argb, 8), channel(stop.argb, 0),
                                              channel(stop.argb, 24) * gradient->alpha);
        }
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        // The context holds its own reference by now, so this drops only ours.
        cairo_pattern_destroy(pattern);
        return true;
    }
    const auto& bitmap = std::get<BitmapPaint>(paint);
    if (!bitmap.pixels || bitmap.pixels->empty())
        return false;
    cairo_surface_t* surface = surfaceFor(*bitmap.pixels);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    // Cairo's pattern matrix runs from user space to the picture, the reverse of bitmap.matrix.
    // For a bitmap drawn at twice its size, user x = 10 must look up pixel x = 5.
    Matrix inverse = bitmap.matrix.inverted();
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty);
    cairo_pattern_set_matrix(pattern, &cm);
    cairo_pattern_set_extend(pattern, bitmap.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    // Smoothing needs both the paint's flag and the painter's; either one being false gives
    // nearest-neighbour sampling.
    cairo_pattern_set_filter(pattern, bitmap.smooth && smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

// Fills or strokes the current path (kept) with a paint; a translucent bitmap goes through a group.
void draw(cairo_t* cr, const Paint& paint, bool smooth, bool stroke) {
    // Solid and gradient paints carry their opacity in the source colours, but a surface pattern
    // has no such factor, so only a bitmap needs the group.
    const auto* bitmap = std::get_if<BitmapPaint>(&paint);
    bool group = bitmap && bitmap->alpha < 1;
    if (group)
        cairo_push_group(cr);
    if (setPaint(cr, paint, smooth)) {
        if (stroke)
            cairo_stroke_preserve(cr);
        else
            cairo_fill_preserve(cr);
    }
    // Runs even when setPaint found nothing to paint with, because each pushed group must be
    // popped.
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_paint_with_alpha(cr, std::max(0.0, bitmap->alpha));
        cairo_restore(cr);
    }
}

// The fill goes first, so the stroke covers its edge. Both keep the path, which is why it is
// cleared explicitly at the end; otherwise it would leak into the next drawing.
void paintPath(cairo_t* cr, const GraphicsPath& path, bool smooth) {
    if (path.fill)
        draw(cr, *path.fill, smooth, false);
    if (path.stroke && path.stroke->thickness > 0) {
        setStrokeStyle(cr, *path.stroke);
        draw(cr, path.stroke->paint, smooth, true);
    }
    cairo_new_path(cr);
}

void paintGraphics(cairo_t* cr, const Graphics& graphics, const Matrix& toDevice, const Rect& clip,
                   bool smooth) {
    // The matrix must be in place before path points are added, as Cairo transforms them on entry.
    setCairoMatrix(cr, toDevice);
    // Only what can reach the clip goes to Cairo: a small repaint of a large drawing (a sparkle over
    // the line art, the end of a long stroke) then costs what its own area does. The clip grows by
    // the antialiased edge.
    const bool cull = std::abs(toDevice.determinant()) > 1e-12;
    // The clip is taken back to content space, where the path's points are. At scale 2, a clip at
    // (100, 100) of 50 by 50 grows to (98, 98) of 54 by 54 and becomes (49, 49) of 27 by 27. A
    // matrix that flattens the plane has no inverse, so such paths are passed whole.
    const Rect within =
        cull ? toDevice.inverted().mapRect({clip.x - 2, clip.y - 2, clip.width + 4, clip.height + 4})
             : Rect{};
    for (const GraphicsPath& path : graphics.paths()) {
        if (!(path.fill || path.stroke) || !path.hasExtent)
            continue;
        if (!toDevice.mapRect(path.bounds).intersects(clip))
            continue;
        if (cull) {
            cairo_new_path(cr);
            appendPathWithin(cr, path, within, paintReach(path));
            // The fill rule stays set on the context, so it is chosen again for each path.
            cairo_set_fill_rule(cr, path.fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                       : CAIRO_FILL_RULE_WINDING);
        } else {
            setPath(cr, path);
        }
        paintPath(cr, path, smooth);
    }
}

void paintBitmap(cairo_t* cr, const Bitmap& bitmap, const Matrix& toDevice, bool smooth) {
    const auto& pixels = bitmap.pixels();
    if (!pixels || pixels->empty())
        return;
    setCairoMatrix(cr, toDevice);
    cairo_surface_t* surface = surfaceFor(*pixels);
    cairo_set_source_surface(cr, surface, bitmap.offset().x, bitmap.offset().y);
    // The filter belongs to the source pattern, which exists only once the surface has been set as
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             bitmap.smoothing() && smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, bitmap.offset().x, bitmap.offset().y, pixels->width(), pixels->height());
    cairo_fill(cr);
    cairo_surface_destroy(surface);
}

void paintText(cairo_t* cr, const TextField& field, const Matrix& toDevice) {
    if (field.text().empty())
        return;
    // A Cairo clip can only shrink, so the text box's clip has to be undone by a restore.
    Saved saved(cr);
    setCairoMatrix(cr, toDevice);
    const Rect& box = field.box();
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    std::uint32_t c = field.color();
    // A top byte of zero counts as opaque: 0x00FF0000 draws solid red, while 0x80FF0000 draws it
    // at about half strength.
    double alpha = (c >> 24) ? channel(c, 24) : 1.0;
    cairo_set_source_rgba(cr, channel(c, 16), channel(c, 8), channel(c, 0), alpha);
    PangoLayout* layout = createTextLayout(cr, field);
    cairo_move_to(cr, box.x, box.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

} // namespace

// Empty local bounds give an empty rectangle. With a scroll rectangle, the local bounds are first
// moved to window space: at a scroll of y = 40, a local top of 40 lands on the window's y = 0.
Rect Painter::deviceBounds(const DisplayObject& object, const Matrix& toDevice) {
    // Under rotation this is the box of the turned box: loose, which is fine for culling and repainting.
    Rect local = object.localBounds();
    if (local.empty())
        return {};
    // A scrolled content's bounds are its window, which stays where it is whatever the offset's rounding.
    if (const auto& scroll = object.scrollRect())
        return (windowToDevice(object, toDevice) * Matrix::translation(-scroll->x, -scroll->y))
            .mapRect(local);
    return toDevice.mapRect(local);
}

// Fits a shape that has only grown since the mark, as nothing already painted is taken away. With
// mark.paths = 3 it starts at index 2, the last path painted, draws its new commands, then draws
// the paths from index 3 on in full. With mark.paths = 0 everything is drawn.
void Painter::paintAdded(const Shape& shape, const Matrix& toDevice, const Graphics::Mark& mark) {
    Saved saved(cr);
    setCairoMatrix(cr, toDevice);
    const auto& paths = shape.graphics().paths();
    for (std::size_t p = mark.paths ? mark.paths - 1 : 0; p < paths.size(); ++p) {
        const GraphicsPath& path = paths[p];
        if (!(path.fill || path.stroke) || !path.hasExtent)
            continue;
        cairo_new_path(cr);
        if (p + 1 == mark.paths) {
            // The last path painted before: from the end of what was painted of it.
            if (path.commands.size() <= mark.commands)
                continue;
            // New segments need the old end as their starting point: with 5 commands painted, the
            // pen moves to the end of commands[4] and drawing goes on with commands[5].
            const PathCommand& end = path.commands[mark.commands - 1];
            cairo_move_to(cr, end.x, end.y);
            for (std::size_t k = mark.commands; k < path.commands.size(); ++k)
                appendCommand(cr, path.commands[k]);
        } else {
            appendPath(cr, path);
        }
        cairo_set_fill_rule(cr, path.fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                   : CAIRO_FILL_RULE_WINDING);
        paintPath(cr, path, smooth);
    }
}

// An object serving as a mask is not drawn as a child; its coverage comes in through paintMask.
// The leaveOut set is looked at only here, so an object passed straight to paint is drawn even
// when it is in the set.
void Painter::paintChild(const DisplayObject& child, const Matrix& parentToDevice) {
    if (!child.visible() || child.alpha() <= 0 || child.maskedObject() ||
        (leaveOut && leaveOut->count(&child)))
        return;
    paint(child, contentToDevice(child, parentToDevice));
}

void Painter::paint(const DisplayObject& object, const Matrix& toDevice, Role role) {
    const bool root = role == Role::Root;
    if (!root && (!object.visible() || object.alpha() <= 0 || object.maskedObject()))
        return;
    // Tested before any layer work, so that an object outside the clip costs only its bounds.
    Rect device = deviceBounds(object, toDevice);
    if (!device.intersects(clip))
        return;
    // A root is drawn as itself, not as its layer: its own transform and alpha do not count.
    if (!root && (layers ? layers->paintLayered(*this, object, toDevice, device)
                         : keptLayers && LayerCache::paintKept(*this, object, toDevice, device)))
        return;
    // Reached when the content itself was not drawn from a layer. The entries' layers are tended
    // before paintContent visits the children, which can then use them.
    if (layers && object.scrollRect())
        if (auto* list = dynamic_cast<const Container*>(&object))
            layers->tendList(*this, *list, toDevice);
    double alpha = root ? 1.0 : object.alpha();
    bool masked = object.mask() != nullptr;
    Saved saved(cr);
    clipToWindow(cr, object, toDevice);
    // Drawing straight to the target is enough here; groups cost a surface each.
    if (!masked && alpha >= 1) {
        paintContent(object, toDevice);
        return;
    }
    // A group is as large as the clip; keep it to the object's own pixels, so that many small
    // translucent objects (a particle trail) do not each composite a surface the size of the repaint.
    cairo_identity_matrix(cr);
    // Rounds outward to whole pixels: x from 10.3 to 15.3 becomes 10 to 16, so no antialiased edge
    // is cut.
    cairo_rectangle(cr, std::floor(device.x), std::floor(device.y),
                    std::ceil(device.x + device.width) - std::floor(device.x),
                    std::ceil(device.y + device.height) - std::floor(device.y));
    cairo_clip(cr);
    // Inside the group the content is drawn at full strength. Applying alpha to each child instead
    // would let overlapping children show through one another.
    cairo_push_group(cr);
    paintContent(object, toDevice);
    if (masked) {
        // Content and coverage are collected separately, then the content is let through in
        // proportion to the coverage's alpha. Both patterns are owned here and must be destroyed.
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        paintMask(object, toDevice);
        cairo_pattern_t* coverage = cairo_pop_group(cr);
        cairo_identity_matrix(cr);
        // cairo_mask takes no opacity, so the masked result needs another group before alpha can
        // apply to it.
        if (alpha < 1)
            cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, coverage);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_pattern_destroy(content);
        cairo_pattern_destroy(coverage);
        return;
    }
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Needs an owner that has a mask. Calling paintContent directly passes by the tests in paint,
// which would refuse any object serving as a mask; hidden children of the mask are still skipped
// by paintChild.
void Painter::paintMask(const DisplayObject& owner, const Matrix& toDevice) {
    const DisplayObject& mask = *owner.mask();
    // The mask's own visibility and alpha do not thin its coverage; only its shapes count.
    Painter inner = *this;
    // The copy draws to the same context and clip, but without layers, and with leaveOut cleared
    // so that leaving an object out of a picture does not change the shape of a mask.
    inner.layers = nullptr;
    inner.keptLayers = false;
    inner.leaveOut = nullptr;
    inner.paintContent(mask, toDevice * owner.maskMatrix());
}

// The first matching type wins, and an object of none of these types draws nothing of its own.
void Painter::paintOwn(const DisplayObject& object, const Matrix& toDevice) {
    if (auto* shape = dynamic_cast<const Shape*>(&object))
        paintGraphics(cr, shape->graphics(), toDevice, clip, smooth);
    else if (auto* bitmap = dynamic_cast<const Bitmap*>(&object))
        paintBitmap(cr, *bitmap, toDevice, smooth);
    else if (auto* text = dynamic_cast<const TextField*>(&object))
        paintText(cr, *text, toDevice);
    else if (auto* sprite = dynamic_cast<const Sprite*>(&object))
        paintGraphics(cr, sprite->graphics(), toDevice, clip, smooth);
}

// Children follow in list order, so a later child lies above the earlier ones and all of them
// above the parent's own drawing.
void Painter::paintContent(const DisplayObject& object, const Matrix& toDevice) {
    paintOwn(object, toDevice);
    if (auto* container = dynamic_cast<const Container*>(&object)) {
        for (const auto& child : container->children())
            paintChild(*child, toDevice);
    }
}

} // namespace orvane
