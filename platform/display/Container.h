#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

// A display object with children, drawn bottom (index 0) to top.
class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    // Puts child on top; a child that has a parent (this one included) is moved out of it first.
    DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
    // Puts child at index (clamped to 0..numChildren()).
    DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Makes a T from args, adds it on top and returns it.
    template <typename T, typename... Args> T& add(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *child;
        addChild(std::move(child));
        return ref;
    }
    // Takes child out; returns it (nullptr if it is not a child).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
    // Takes the child at index out; nullptr for a bad index.
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Takes every child out.
    void removeChildren();

    int numChildren() const { return static_cast<int>(m_children.size()); }
    // The child at index, or nullptr.
    DisplayObject* childAt(int index) const;
    std::shared_ptr<DisplayObject> childPtrAt(int index) const;
    // The first child with this name, or nullptr.
    DisplayObject* getChildByName(std::string_view name) const;
    std::shared_ptr<DisplayObject> getChildPtrByName(std::string_view name) const;
    // Index of child, or -1.
    int getChildIndex(const DisplayObject& child) const;
    // Moves child to index (clamped).
    void setChildIndex(DisplayObject& child, int index);
    // Whether object is this container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    // The list itself (a snapshot copy is safe to walk while the tree changes).
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    // Whether children take pointer input; when false this container is the target for hits on them.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool enabled) { m_mouseChildren = enabled; }

protected:
    // Hook for subclasses: a child was removed (by anyone).
    virtual void childRemoved(DisplayObject& /*child*/) {}

private:
    void detach(std::size_t index);
    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_mouseChildren = true;
};

} // namespace orvane
