/*
 * Tracks the one open context through a plain pointer, which open() hands out or fills and which
 * close() or the destructor clears. Closing also empties the lists.
 */
#include "platform/display/DisplayContext.h"

#include <algorithm>

namespace orvane {

namespace {
// The context new objects join; it belongs to whatever holds it (its stages and objects).
DisplayContext* g_open = nullptr;
} // namespace

std::shared_ptr<DisplayContext> DisplayContext::open() {
    if (g_open)
        return g_open->shared_from_this();
    auto context = std::make_shared<DisplayContext>();
    g_open = context.get();
    return context;
}

DisplayContext::~DisplayContext() {
    // Objects can keep a closed context alive while a newer one is open, and its end must leave
    // the newer one in place.
    if (g_open == this)
        g_open = nullptr;
}

void DisplayContext::removeClip(const Clip* clip) {
    std::erase(m_clips, clip);
}

void DisplayContext::removeTickListener(const DisplayObject* object) {
    std::erase(m_tickListeners, object);
}

bool DisplayContext::isTickListener(const DisplayObject* object) const {
    return std::find(m_tickListeners.begin(), m_tickListeners.end(), object) != m_tickListeners.end();
}

void DisplayContext::removeStage() {
    if (--m_stages == 0)
        close();
}

void DisplayContext::close() {
    m_clips.clear();
    m_tickListeners.clear();
    if (g_open == this)
        g_open = nullptr;
}

} // namespace orvane
