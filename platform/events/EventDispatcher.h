#pragma once

#include "platform/events/Event.h"
#include "platform/events/Listener.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Holds listeners per event type (and per name for Named events) and delivers events to them.
// Delivery walks a copy of the list, so handlers may add or remove listeners safely; a listener
// removed during delivery is not called afterwards.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a listener for a type; the same listener twice stays one registration.
    void addListener(EventType type, const Listener& listener) { add(type, {}, listener); }
    // Registers a listener for a Named event.
    void addListener(std::string_view name, const Listener& listener) {
        add(EventType::Named, name, listener);
    }
    // Makes a new listener around fn, registers it and returns it (keep it to remove it later).
    Listener on(EventType type, Listener::Handler fn) {
        Listener l(std::move(fn));
        addListener(type, l);
        return l;
    }
    void removeListener(EventType type, const Listener& listener) { remove(type, {}, listener); }
    void removeListener(std::string_view name, const Listener& listener) {
        remove(EventType::Named, name, listener);
    }
    bool hasListener(EventType type) const;
    bool hasListener(std::string_view name) const;

    // Calls this object's own listeners for the event (no bubbling; see DisplayObject::dispatchEvent).
    void deliver(Event& event);

protected:
    // Whether a FrameTick listener is registered.
    bool listensForTicks() const { return m_listensForTicks; }
    // Called when the first FrameTick listener is added and when the last one goes (not on destruction),
    // so that the frame loop can keep a list of whom to tick.
    virtual void tickListeningChanged(bool /*listens*/) {}

private:
    struct Entry {
        EventType type;
        std::string name;
        Listener listener;
        bool removed = false;
    };
    void add(EventType type, std::string_view name, const Listener& listener);
    void remove(EventType type, std::string_view name, const Listener& listener);
    void updateTickListening();

    std::vector<std::shared_ptr<Entry>> m_entries;
    bool m_listensForTicks = false;
};

} // namespace orvane
