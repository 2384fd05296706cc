/*
 * A watcher thread sleeps on a condition variable until the destructor reports the work done or
 * the limit passes, in which case it ends the process.
 */
#include "main/ExitDeadline.h"

#include <string>
#include <unistd.h>

ExitDeadline::ExitDeadline(std::chrono::milliseconds limit) {
    m_watch = std::thread([this, limit] {
        const std::string line = "orvane: the shutdown did not finish within " +
                                 std::to_string(limit.count()) + " ms; ending without it\n";
        std::unique_lock lock(m_mutex);
        // The predicate catches a finish reported before this wait began and ignores spurious
        // wake-ups.
        if (m_changed.wait_for(lock, limit, [this] { return m_done; }))
            return;
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
        // No destructors or exit handlers: the main thread is still inside the shutdown.
        ::_exit(1);
    });
}

ExitDeadline::~ExitDeadline() {
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_one();
    m_watch.join();
}
