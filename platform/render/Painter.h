#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

#include <cairo.h>

namespace orvane {

class LayerCache;

// Draws display objects with Cairo. One Painter serves one pass over a tree.
struct Painter {
    cairo_t* cr = nullptr;
    // Device area that can change; anything outside it is skipped.
    Rect clip;
    // The whole target surface in device pixels (layers never reach beyond it).
    Rect area;
    // Forces nearest-neighbour sampling of every bitmap when false.
    bool smooth = true;
    // Retained layers for masked and cached containers (none for one-off drawing).
    LayerCache* layers = nullptr;

    // A root is drawn whatever its own visibility, alpha or mask role (its mask still applies).
    enum class Role { Child, Root };
    // Draws object through toDevice (its content space to device pixels).
    void paint(const DisplayObject& object, const Matrix& toDevice, Role role = Role::Child);
    // Draws the object's own drawing (graphics, bitmap, text) without its children.
    void paintOwn(const DisplayObject& object, const Matrix& toDevice);
    // Draws the object's own content (graphics, bitmap, text) and then its children.
    void paintContent(const DisplayObject& object, const Matrix& toDevice);
    // Draws what a shape drew since `mark` (new segments of its last path, new paths), through
    // toDevice (its content space to device pixels).
    void paintAdded(const Shape& shape, const Matrix& toDevice, const Graphics::Mark& mark);
    // Draws one child of a container (skips masks, hidden and culled children).
    void paintChild(const DisplayObject& child, const Matrix& parentToDevice);
    // Draws the object's mask coverage into the current group.
    void paintMask(const DisplayObject& owner, const Matrix& toDevice);
    // Device-space bounds of an object drawn through toDevice.
    static Rect deviceBounds(const DisplayObject& object, const Matrix& toDevice);
};

// Cairo surface over a PixelBuffer's memory (no copy); the caller destroys it.
cairo_surface_t* surfaceFor(const PixelBuffer& pixels);
void setCairoMatrix(cairo_t* cr, const Matrix& m);

} // namespace orvane
