#pragma once

#include "platform/display/DisplayContext.h"
#include "platform/display/Forward.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

// What a renderer keeps on an object between frames (layers, last painted area). Owned by the object.
struct RenderData {
    virtual ~RenderData() = default;
};

// Everything drawn on the stage: a transform, alpha, visibility, a name, optional mask and scroll
// rectangle. Objects are held by std::shared_ptr; a parent owns its children and a child knows its
// parent by a plain pointer that the parent clears on removal.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return m_matrix.tx; }
    double y() const { return m_matrix.ty; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double scale);
    void setScaleY(double scale);
    // Sets both scales.
    void setScale(double scale);
    // Degrees, clockwise, in -180..180.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double alpha() const { return m_alpha; }
    // 0 is invisible but still takes pointer input.
    void setAlpha(double alpha);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Width and height of the bounds in the parent's space (the own transform counts without a parent too).
    double width() const;
    double height() const;
    // Scales so that the bounds in the parent reach this size (no-op for an object without content).
    void setWidth(double width);
    void setHeight(double height);

    // The object's content (itself and descendants, without its own transform) in its own space.
    Rect localBounds() const;
    // Bounds of the content in targetSpace's coordinates; nullptr (or the stage) means global.
    Rect bounds(const DisplayObject* targetSpace) const;

    // Local to global (stage) coordinates and back.
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The transform to the parent's space.
    const Matrix& transform() const { return m_matrix; }
    // Sets the transform; scaleX/scaleY/rotation are derived from it (skew is kept until one of them is set).
    void setTransform(const Matrix& matrix);
    // Takes other's transform (position, scale, rotation, skew).
    void copyTransformFrom(const DisplayObject& other) { setTransform(other.transform()); }
    // Local space to global space, including ancestors' transforms and scroll offsets.
    Matrix concatenatedMatrix() const;
    // Local space to targetSpace's space (nullptr = global).
    Matrix matrixTo(const DisplayObject* targetSpace) const;

    // Mask: its coverage clips this object and its children; a mask is never drawn as content and
    // takes no pointer input. It may be anywhere (a sibling, a child, off the stage: then it is
    // placed in this object's parent space). nullptr removes it.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // The transform from the mask's content space to this object's content space.
    Matrix maskMatrix() const;
    // The object this one masks, if any.
    DisplayObject* maskedObject() const { return m_maskOwner; }

    // Scroll rectangle: shows only this rectangle of the content, with its top-left at the origin. The
    // renderer moves a scrolled content by whole pixels of its target.
    const std::optional<Rect>& scrollRect() const { return m_scrollRect; }
    void setScrollRect(std::optional<Rect> rect);

    // Asks the renderer to keep the drawn subtree as a bitmap, redrawn only when it changes.
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool cache);

    // Whether this object itself takes pointer input (children are governed by Container::mouseChildren).
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    // Whether this kind of object can be an event target (Shape and Bitmap cannot: their container is).
    virtual bool isInteractive() const { return true; }

    Container* parent() const { return m_parent; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    // Takes this object out of its parent, if any.
    void removeFromParent();

    // Delivers an event: to this object, then (if it bubbles) to each ancestor up to the stage.
    // The ancestor chain is fixed when delivery starts; listeners added meanwhile still hear it.
    void dispatchEvent(Event& event);

    // --- For renderers and hit testing ---

    // Stamp of the last change of this object's own properties or content.
    std::uint64_t changeStamp() const { return m_selfStamp; }
    // Stamp of the last change of what the object draws itself (graphics, pixels, text, mask, the scroll
    // rectangle's size), leaving out transform, alpha, visibility and the scroll offset.
    std::uint64_t contentStamp() const { return m_contentStamp; }
    // Stamp of the last change anywhere in this subtree (>= changeStamp()).
    std::uint64_t treeStamp() const { return m_treeStamp; }
    // The latest stamp of this object's context (its stage's): grows by one on each change anywhere in it.
    std::uint64_t currentStamp() const { return m_context->stamp(); }
    // The context this object joined when it was made.
    const std::shared_ptr<DisplayContext>& context() const { return m_context; }
    // Own content bounds (graphics, bitmap, text box) without children, in own space.
    virtual Rect contentBounds() const { return {}; }
    // Whether the own content covers a point of own space.
    virtual bool hitContent(Point /*local*/) const { return false; }
    // The transform of the content (transform() followed by the scroll offset).
    Matrix contentMatrix() const;
    // Renderer-owned cache slot.
    std::unique_ptr<RenderData>& renderData() const { return m_renderData; }

protected:
    // Records a change of this object's content for redraw and bounds.
    void markChanged();
    // Records a change of this object's transform, alpha or visibility only.
    void markMoved();
    // Records a change of the child list (the renderer finds what moved by comparing lists).
    void markStructureChanged();
    // Records a change below this object.
    void markTreeChanged(std::uint64_t stamp);
    // Joins or leaves the context's list of objects that hear the frame tick.
    void tickListeningChanged(bool listens) override;

private:
    friend class Container;
    void updateMatrix();
    Rect boundsInParent() const;

    std::shared_ptr<DisplayContext> m_context; // first: the stamps below come from it
    Matrix m_matrix;
    double m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    std::string m_name;
    std::shared_ptr<DisplayObject> m_mask;
    DisplayObject* m_maskOwner = nullptr;
    std::optional<Rect> m_scrollRect;
    Container* m_parent = nullptr;
    std::uint64_t m_selfStamp = 0;
    std::uint64_t m_contentStamp = 0;
    std::uint64_t m_treeStamp = 0;
    mutable std::uint64_t m_boundsStamp = ~std::uint64_t{0};
    mutable Rect m_boundsCache;
    mutable std::unique_ptr<RenderData> m_renderData;
};

} // namespace orvane
