/*
 * Keeps the ordered child list and the children's parent pointers in step. The list shares
 * ownership of the children, while the pointer back to the parent owns nothing. Adding goes
 * through addChildAt() and removal through detach(), both of which send events whose handlers may
 * change the tree. Reordering within one container sends none.
 */
#include "platform/display/Container.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace orvane {

Container::Container() = default;

Container::~Container() {
    // Children held elsewhere live on, so they must not keep a pointer to this container.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

DisplayObject& Container::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject& Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    assert(child);
    DisplayObject& ref = *child;
    // contains() counts the object itself, so this also refuses adding a container to itself. A
    // refused child stays where it was.
    if (auto* asContainer = dynamic_cast<Container*>(child.get());
        asContainer && asContainer->contains(this)) {
        log::line("addChild refused: an object cannot be put inside itself or its own descendant");
        return ref;
    }
    if (child->m_parent == this) {
        // Moving within this container: the index counts without the child itself.
        auto it = std::find(m_children.begin(), m_children.end(), child);
        m_children.erase(it);
        // Moving A to index 2 in A, B, C first leaves B, C, then gives B, C, A.
        index = std::clamp(index, 0, numChildren());
        m_children.insert(m_children.begin() + index, std::move(child));
        markStructureChanged();
        return ref;
    }
    if (child->m_parent)
        child->m_parent->removeChild(*child);
    // Clamped only after the old parent let go, since a Removed handler may have changed this
    // list.
    index = std::clamp(index, 0, numChildren());
    child->m_parent = this;
    m_children.insert(m_children.begin() + index, child);
    // The parent is already set, so the new stamp also reaches the new ancestors.
    child->markChanged();
    Event added(EventType::Added);
    child->dispatchEvent(added);
    return ref;
}

// The index must be valid. Removed is sent while the child is still attached, so handlers can
// still see its parent and stage; the local reference keeps it alive throughout.
void Container::detach(std::size_t index) {
    std::shared_ptr<DisplayObject> child = m_children[index];
    Event removed(EventType::Removed);
    child->dispatchEvent(removed);
    // A handler may have moved the child already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    markStructureChanged();
    // The hook runs last, when the list and the parent pointer already show the removal.
    childRemoved(*child);
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject& child) {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == &child) {
            auto keep = m_children[i];
            detach(i);
            return keep;
        }
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        return nullptr;
    auto keep = m_children[static_cast<std::size_t>(index)];
    detach(static_cast<std::size_t>(index));
    return keep;
}

void Container::removeChildren() {
    // The list is tested anew each time because handlers may change it; a child they add is taken
    // out too.
    while (!m_children.empty())
        detach(m_children.size() - 1);
}

DisplayObject* Container::childAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<DisplayObject> Container::childPtrAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

DisplayObject* Container::getChildByName(std::string_view name) const {
    return getChildPtrByName(name).get();
}

std::shared_ptr<DisplayObject> Container::getChildPtrByName(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

int Container::getChildIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == &child)
            return static_cast<int>(i);
    }
    return -1;
}

void Container::setChildIndex(DisplayObject& child, int index) {
    int from = getChildIndex(child);
    if (from < 0)
        return;
    // The child stays counted here, so the last index is the limit: in a list of three, 5 becomes
    // 2.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index)
        return;
    auto keep = m_children[static_cast<std::size_t>(from)];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, std::move(keep));
    markStructureChanged();
}

bool Container::contains(const DisplayObject* object) const {
    // Climbing from the object costs only its depth, not a search of the whole subtree; null gives
    // false.
    for (const DisplayObject* p = object; p; p = p->parent()) {
        if (p == this)
            return true;
    }
    return false;
}

} // namespace orvane
