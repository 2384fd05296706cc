#pragma once

#include "platform/time/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {

// Callbacks run once per frame tick, for code that is not a display object (display objects listen for
// the tick event on themselves instead).
class FrameTicks {
public:
    // Calls `callback` on every frame tick from the next one on, until the subscription is cancelled.
    [[nodiscard]] Subscription subscribe(std::function<void()> callback);

    // Runs the callbacks in the order they subscribed. One that subscribes during the dispatch is first
    // called on the next tick; one cancelled during it is not called again, not even later in this one.
    void dispatch();

    // Number of live subscriptions.
    std::size_t count() const;

private:
    struct Entry {
        std::shared_ptr<bool> alive;
        std::shared_ptr<std::function<void()>> callback;
    };
    std::vector<Entry> m_entries;
};

} // namespace orvane
