#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane::services {

// A notice that a service sends to its listeners (loaded, error, dismissed, ...). Listeners may add
// or remove listeners, or destroy the sender, while the notice is being delivered: the list is copied
// before it is walked, and a listener removed during delivery is not called afterwards.
template <typename... Args> class Notice {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds a listener; the id removes it again.
    Id add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++m_lastId, std::move(handler), false});
        m_entries.push_back(entry);
        return entry->id;
    }

    // Removes the listener with this id; an unknown id does nothing.
    void remove(Id id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_entries.erase(it);
                return;
            }
        }
    }

    // Removes every listener.
    void clear() {
        for (auto& entry : m_entries)
            entry->removed = true;
        m_entries.clear();
    }

    std::size_t count() const { return m_entries.size(); }

    // Calls every listener in the order they were added. Only the copy is touched after the first
    // call, since a listener may destroy the object that owns this notice.
    void emit(Args... args) const {
        auto entries = m_entries;
        for (auto& entry : entries) {
            if (!entry->removed)
                entry->handler(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    Id m_lastId = 0;
};

} // namespace orvane::services
