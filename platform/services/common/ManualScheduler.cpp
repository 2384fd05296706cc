/*
 * Keeps queued tasks in an unsorted list and has advance() search for the earliest one afresh on
 * each round.
 */
#include "platform/services/common/ManualScheduler.h"

#include <algorithm>

namespace orvane::services {

Scheduler ManualScheduler::scheduler() {
    return [this](int delayMs, std::function<void()> task) { schedule(delayMs, std::move(task)); };
}

void ManualScheduler::schedule(int delayMs, std::function<void()> task) {
    m_tasks.push_back(Task{m_now + std::max(delayMs, 0), m_nextOrder++, std::move(task)});
}

void ManualScheduler::advance(std::int64_t ms) {
    const std::int64_t end = m_now + std::max<std::int64_t>(ms, 0);
    for (;;) {
        auto next = std::min_element(m_tasks.begin(), m_tasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_tasks.end() || next->due > end)
            break;
        // Taken out and erased before it runs, because run() may queue more tasks and so
        // reallocate the vector.
        Task task = std::move(*next);
        m_tasks.erase(next);
        // The clock stands at the task's own time while it runs: within advance(200) from 0, a
        // task due at 100 that queues another with delay 50 gets it run at 150.
        m_now = task.due;
        task.run();
    }
    m_now = end;
}

} // namespace orvane::services
