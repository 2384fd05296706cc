#pragma once

#include "platform/time/Clock.h"
#include "platform/time/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace orvane {

// Handle of one one-shot timer: active() until it has fired or been cancelled. Destroying the handle
// cancels the timer (an object that holds its timer as a member is never called back after it is gone);
// detach() lets the timer fire without a handle.
using Timer = Subscription;

// The one-shot timers of a runtime, measured on its clock.
class Timers {
public:
    explicit Timers(const Clock& clock) : m_clock(clock) {}

    // Starts a timer that calls `callback` once, in the first timer step at least `delayMs` after now.
    [[nodiscard]] Timer start(std::int64_t delayMs, std::function<void()> callback);

    // Runs every timer that is due, earliest first; timers due at the same time run in the order they were
    // started. A timer started during this step waits for the next step even with a delay of 0, so a
    // callback that restarts itself cannot hold up the frame.
    void fireDue();

    // Number of timers waiting to fire.
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::shared_ptr<bool> pending; // shared with the handle
        std::function<void()> callback;
    };
    const Clock& m_clock;
    std::map<std::pair<std::int64_t, std::uint64_t>, Entry> m_queue; // by (due, start order)
    std::uint64_t m_nextSequence = 0;
};

} // namespace orvane
