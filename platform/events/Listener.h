#pragma once

#include "platform/events/Event.h"

#include <functional>
#include <memory>

namespace orvane {

// A handler with identity: copies of one Listener are the same registration, so adding it twice
// keeps one and removing it works. Classes keep their listeners as members.
class Listener {
public:
    using Handler = std::function<void(Event&)>;

    Listener() = default;
    // A new handler identity around fn.
    Listener(Handler fn) : m_fn(std::make_shared<Handler>(std::move(fn))) {}
    // A handler for one concrete event type (PointerEvent, KeyEvent...).
    template <typename E, typename F> static Listener of(F fn) {
        return Listener(Handler([fn = std::move(fn)](Event& e) mutable { fn(e.as<E>()); }));
    }

    explicit operator bool() const { return m_fn && *m_fn; }
    void operator()(Event& event) const {
        if (m_fn && *m_fn)
            (*m_fn)(event);
    }
    bool operator==(const Listener& other) const { return m_fn == other.m_fn; }

private:
    std::shared_ptr<Handler> m_fn;
};

} // namespace orvane
