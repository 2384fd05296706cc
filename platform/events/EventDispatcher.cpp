#include "platform/events/EventDispatcher.h"

namespace orvane {

namespace {

// The frame loop reaches tick listeners through this list instead of walking every tree, so
// objects off the stage hear ticks too. Never destroyed, so that objects held by other statics may
// still unregister at exit.
std::vector<EventDispatcher*>& tickRegistry() {
    static auto* registry = new std::vector<EventDispatcher*>;
    return *registry;
}

} // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& entry : m_entries)
        entry->removed = true;
    m_entries.clear();
    updateTickRegistration();
}

void EventDispatcher::add(EventType type, std::string_view name, const Listener& listener) {
    if (!listener)
        return;
    for (const auto& entry : m_entries) {
        if (entry->type == type && entry->name == name && entry->listener == listener)
            return;
    }
    m_entries.push_back(std::make_shared<Entry>(Entry{type, std::string(name), listener}));
    updateTickRegistration();
}

void EventDispatcher::remove(EventType type, std::string_view name, const Listener& listener) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->type == type && (*it)->name == name && (*it)->listener == listener) {
            (*it)->removed = true;
            m_entries.erase(it);
            break;
        }
    }
    updateTickRegistration();
}

void EventDispatcher::removeAllListeners() {
    for (auto& entry : m_entries)
        entry->removed = true;
    m_entries.clear();
    updateTickRegistration();
}

bool EventDispatcher::hasListener(EventType type) const {
    for (const auto& entry : m_entries) {
        if (entry->type == type)
            return true;
    }
    return false;
}

bool EventDispatcher::hasListener(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry->type == EventType::Named && entry->name == name)
            return true;
    }
    return false;
}

void EventDispatcher::deliver(Event& event) {
    // Walk a snapshot: handlers may change the list; removed entries are skipped by their flag.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& entry : m_entries) {
        if (entry->type == event.type() && (event.type() != EventType::Named || entry->name == event.name()))
            snapshot.push_back(entry);
    }
    for (const auto& entry : snapshot) {
        if (entry->removed)
            continue;
        Listener listener = entry->listener; // keeps the handler alive if it removes itself
        listener(event);
        if (event.immediatePropagationStopped())
            break;
    }
}

void EventDispatcher::updateTickRegistration() {
    bool listens = hasListener(EventType::FrameTick);
    if (listens == m_inTickRegistry)
        return;
    auto& registry = tickRegistry();
    if (listens) {
        registry.push_back(this);
    } else {
        registry.erase(std::find(registry.begin(), registry.end(), this));
    }
    m_inTickRegistry = listens;
}

std::vector<EventDispatcher*> EventDispatcher::tickListeners() {
    return tickRegistry();
}

bool EventDispatcher::isTickListener(const EventDispatcher* dispatcher) {
    const auto& registry = tickRegistry();
    return std::find(registry.begin(), registry.end(), dispatcher) != registry.end();
}

} // namespace orvane
