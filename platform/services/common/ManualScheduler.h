#pragma once

#include "platform/services/common/Scheduler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::services {

// A scheduler driven by hand: tasks run when advance() moves its clock past their time. For tests
// and for any loop that wants to poll the services with its own clock.
class ManualScheduler {
public:
    // The Scheduler function that queues into this object; it must not outlive it.
    Scheduler scheduler();

    // Queues a task to run delayMs after the current time.
    void schedule(int delayMs, std::function<void()> task);

    // Moves the clock on by ms and runs every task that falls due, in time order (ties in the
    // order queued), including tasks queued by those tasks that fall due within the step.
    void advance(std::int64_t ms);

    // Runs the tasks that are due now (those of delay 0 queued since the last step).
    void runDue() { advance(0); }

    std::int64_t now() const { return m_now; }
    std::size_t pending() const { return m_tasks.size(); }

private:
    struct Task {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> run;
    };
    std::vector<Task> m_tasks;
    std::int64_t m_now = 0;
    std::uint64_t m_nextOrder = 0;
};

} // namespace orvane::services
