/*
 * Runs subscribed callbacks once per dispatch; each entry shares a flag with its handle, and
 * cancelling clears that flag.
 */
#include "platform/time/FrameTicks.h"

#include <algorithm>

namespace orvane {

Subscription FrameTicks::subscribe(std::function<void()> callback) {
    auto alive = std::make_shared<bool>(true);
    m_entries.push_back({alive, std::make_shared<std::function<void()>>(std::move(callback))});
    return Subscription(std::move(alive));
}

void FrameTicks::dispatch() {
    std::erase_if(m_entries, [](const Entry& entry) { return !*entry.alive; });
    // Callbacks may subscribe and so grow m_entries; the copy keeps this loop valid and still
    // shares the flags.
    const auto snapshot = m_entries;
    for (const auto& entry : snapshot) {
        if (*entry.alive)
            (*entry.callback)();
    }
}

std::size_t FrameTicks::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return *entry.alive; }));
}

} // namespace orvane
