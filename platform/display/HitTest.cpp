/*
 * Finds what lies at a point given in an object's content space: hitObject looks for the object
 * that takes the input, coversLocal only for coverage. Both check scroll rectangle and mask before
 * content, and descend by mapping the point through each child's inverted content matrix. Masks
 * are themselves tested with coversLocal, so the two walks meet in maskAllows.
 */
#include "platform/display/HitTest.h"

#include "platform/display/Button.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace orvane {

namespace {

bool maskAllows(const DisplayObject& object, Point local) {
    const auto& mask = object.mask();
    if (!mask)
        return true;
    return coversLocal(*mask, object.maskMatrix().inverted().map(local), false);
}

// Content means a non-interactive object was hit and no ancestor has claimed it yet.
enum class HitKind { Miss, Content, Target };

struct Hit {
    HitKind kind = HitKind::Miss;
    DisplayObject* target = nullptr;
};

Hit hitObject(DisplayObject& object, Point local) {
    if (!object.visible() || object.maskedObject())
        return {};
    if (object.scrollRect() && !object.scrollRect()->contains(local))
        return {};
    if (!maskAllows(object, local))
        return {};
    auto* container = dynamic_cast<Container*>(&object);
    // A button answers for its hit area only; its states are never targets.
    if (container && !dynamic_cast<Button*>(&object)) {
        const auto& children = container->children();
        // Last child first, so the later of two overlapping children wins.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            DisplayObject& child = **it;
            Hit h = hitObject(child, child.contentMatrix().inverted().map(local));
            if (h.kind == HitKind::Miss)
                continue;
            // With mouseChildren off, a hit on a child counts as the container's own; if its mouse
            // input is off too, the result is a Miss and the search goes on beneath.
            if (!container->mouseChildren())
                return object.mouseEnabled() ? Hit{HitKind::Target, &object} : Hit{};
            if (h.kind == HitKind::Target)
                return h;
            // Drawn content of a non-interactive child belongs to this container; if this container
            // takes no input, the touch reaches what lies beneath.
            if (object.mouseEnabled())
                return {HitKind::Target, &object};
        }
    }
    // Own content comes after the children, which lie in front of it.
    if (object.hitContent(local)) {
        if (!object.isInteractive())
            return {HitKind::Content, nullptr};
        return object.mouseEnabled() ? Hit{HitKind::Target, &object} : Hit{};
    }
    return {};
}

} // namespace

bool coversLocal(const DisplayObject& object, Point local, bool respectVisible) {
    if (respectVisible && !object.visible())
        return false;
    if (object.scrollRect() && !object.scrollRect()->contains(local))
        return false;
    if (!maskAllows(object, local))
        return false;
    if (object.hitContent(local))
        return true;
    auto* container = dynamic_cast<const Container*>(&object);
    if (!container || dynamic_cast<const Button*>(&object))
        return false;
    for (const auto& child : container->children()) {
        // An object serving as a mask adds no coverage of its own.
        if (child->maskedObject())
            continue;
        if (coversLocal(*child, child->contentMatrix().inverted().map(local), respectVisible))
            return true;
    }
    return false;
}

DisplayObject* findTarget(DisplayObject& root, Point local) {
    Hit h = hitObject(root, local);
    // Content that no ancestor claimed ends as nullptr.
    return h.kind == HitKind::Target ? h.target : nullptr;
}

} // namespace orvane
