/*
 * Fires one-shot callbacks from a queue sorted by due time, then start number; a cancelled entry
 * stays queued until fireDue drops it.
 */
#include "platform/time/Timers.h"

#include <algorithm>

namespace orvane {

Timer Timers::start(std::int64_t delayMs, std::function<void()> callback) {
    auto pending = std::make_shared<bool>(true);
    // A negative delay counts as 0: at time 500, a delay of 200 is due at 700 and one of -50 at
    // 500.
    const std::int64_t due = m_clock.now() + std::max<std::int64_t>(0, delayMs);
    m_queue.emplace(std::make_pair(due, m_nextSequence++), Entry{pending, std::move(callback)});
    return Timer(std::move(pending));
}

void Timers::fireDue() {
    const std::int64_t now = m_clock.now();
    const std::uint64_t startedBefore = m_nextSequence;
    std::erase_if(m_queue, [](const auto& entry) { return !*entry.second.pending; });
    // Callbacks may start and cancel timers, so the queue is searched afresh after each one.
    for (;;) {
        // Passes over due timers started in this step; the first entry not yet due ends the step.
        auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& entry) {
            return entry.first.first > now || entry.first.second < startedBefore;
        });
        if (it == m_queue.end() || it->first.first > now)
            return;
        Entry entry = std::move(it->second);
        // Erased before the call, so the callback is free to change the queue.
        m_queue.erase(it);
        if (!*entry.pending)
            continue;
        *entry.pending = false;
        if (entry.callback)
            entry.callback();
    }
}

std::size_t Timers::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(m_queue.begin(), m_queue.end(),
                                                  [](const auto& entry) { return *entry.second.pending; }));
}

} // namespace orvane
