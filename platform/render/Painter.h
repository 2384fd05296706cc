#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

#include <cairo.h>
#include <unordered_set>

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
    // Without layers of its own: draws containers from the layers a live renderer keeps of them where
    // those hold what drawing them would give.
    bool keptLayers = false;
    // Objects left out of the drawing, as if hidden.
    const std::unordered_set<const DisplayObject*>* leaveOut = nullptr;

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

// The content space of `object` to device pixels, its parent's content space being drawn through
// parentToDevice. A scroll offset moves the content by whole device pixels, so that a scrolled list
// draws the same pixels at every step and the pictures kept of its children stay exact.
Matrix contentToDevice(const DisplayObject& object, const Matrix& parentToDevice);
// The space of the object's scroll window (its scroll rectangle's top-left at the origin) to device
// pixels, from the object's content space to device pixels.
Matrix windowToDevice(const DisplayObject& object, const Matrix& toDevice);
// Clips cr to the object's scroll window.
void clipToWindow(cairo_t* cr, const DisplayObject& object, const Matrix& toDevice);

// Cairo surface over a PixelBuffer's memory (no copy); the caller destroys it.
cairo_surface_t* surfaceFor(const PixelBuffer& pixels);
void setCairoMatrix(cairo_t* cr, const Matrix& m);

} // namespace orvane
