/*
 * Keeps registrations in one list and calls those that match an event, in the order they were
 * added. Entries are shared pointers, so a delivery in progress and the list see the same removed
 * flag. Adding and removing end in updateTickListening, which turns list changes into calls of the
 * tickListeningChanged hook.
 */
#include "platform/events/EventDispatcher.h"

namespace orvane {

EventDispatcher::~EventDispatcher() {
    // A delivery further up the call stack may still hold these entries in its snapshot; the flag
    // makes it skip the rest.
    for (auto& entry : m_entries)
        entry->removed = true;
    m_entries.clear();
}

void EventDispatcher::add(EventType type, std::string_view name, const Listener& listener) {
    if (!listener)
        return;
    for (const auto& entry : m_entries) {
        if (entry->type == type && entry->name == name && entry->listener == listener)
            return;
    }
    m_entries.push_back(std::make_shared<Entry>(Entry{type, std::string(name), listener}));
    updateTickListening();
}

void EventDispatcher::remove(EventType type, std::string_view name, const Listener& listener) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->type == type && (*it)->name == name && (*it)->listener == listener) {
            (*it)->removed = true;
            // Ends the iterator's validity, so the loop must stop here. One match is enough
            // because add refuses duplicates.
            m_entries.erase(it);
            break;
        }
    }
    updateTickListening();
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
    }
}

void EventDispatcher::updateTickListening() {
    bool listens = hasListener(EventType::FrameTick);
    if (listens == m_listensForTicks)
        return;
    // Stored before the hook runs, so an override that asks listensForTicks() gets the new state.
    m_listensForTicks = listens;
    tickListeningChanged(listens);
}

} // namespace orvane
