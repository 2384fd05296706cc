/*
 * Runs jobs on worker threads and hands their completions back to the thread that calls deliver().
 * Each job's state is shared by its handle, the queue the workers drain and the start-ordered list
 * that deliver() sweeps. The pool's mutex guards both lists and is released while work or a
 * completion runs.
 */
#include "platform/async/WorkerPool.h"

#include <algorithm>

namespace orvane {

// The job held so far is dropped before the new one is taken over. Without the self-check, a
// self-move would cancel the handle's own job.
Job& Job::operator=(Job&& other) noexcept {
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

// Needs no pool lock because the flag is atomic. Work already running goes on to its end, and only
// its completion is suppressed.
void Job::cancel() {
    if (m_state)
        m_state->cancelled = true;
    m_state.reset();
}

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0)
        threads = std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1; // the main thread keeps a core
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { workerLoop(); });
}

// Work in progress is not interrupted, so join() waits for it to end.
WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (auto& job : m_started)
            job->cancelled = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

Job WorkerPool::submit(std::function<void()> work, std::function<void()> complete) {
    auto state = std::make_shared<detail::JobState>();
    state->work = std::move(work);
    state->complete = std::move(complete);
    {
        std::lock_guard lock(m_mutex);
        state->sequence = m_nextSequence++;
        state->frame = m_frame;
        m_queue.push_back(state);
        m_started.push_back(state);
    }
    m_wake.notify_one();
    return Job(std::move(state));
}

void WorkerPool::workerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        auto job = std::move(m_queue.front());
        m_queue.pop_front();
        if (!job->cancelled) {
            lock.unlock();
            job->work();
            lock.lock();
        }
        // Set for skipped jobs too: waitForEarlierJobs() waits for this flag, and deliver()
        // removes a cancelled job only once it is set.
        job->finished = true;
        m_finished.notify_all();
    }
}

void WorkerPool::beginFrame(std::uint64_t frame) {
    std::lock_guard lock(m_mutex);
    m_frame = frame;
}

void WorkerPool::waitForEarlierJobs() {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [&] {
        return std::all_of(m_started.begin(), m_started.end(),
                           [&](const auto& job) { return job->finished || job->frame >= m_frame; });
    });
}

void WorkerPool::deliver() {
    std::vector<std::shared_ptr<detail::JobState>> ready;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_started, [&](const auto& job) {
            if (job->cancelled && job->finished)
                return true;
            // A job stamped with frame 5 is held back throughout frame 5 and can be delivered from
            // frame 6.
            if (job->finished && job->frame < m_frame) {
                ready.push_back(job);
                return true;
            }
            return false;
        });
    }
    // A completion may drop a job that is later in this list, so each is checked just before it runs.
    for (auto& job : ready) {
        if (job->cancelled)
            continue;
        job->cancelled = true; // delivered: the handle no longer counts as pending
        auto complete = std::move(job->complete);
        job->work = nullptr;
        // Called without the lock, since a completion may start new work and submit() takes the
        // same mutex.
        complete();
    }
}

std::size_t WorkerPool::pendingCount() const {
    std::lock_guard lock(m_mutex);
    // Dropped jobs can linger in the list until a worker has passed them and deliver() sweeps, so
    // they are filtered out here.
    return static_cast<std::size_t>(
        std::count_if(m_started.begin(), m_started.end(), [](const auto& job) { return !job->cancelled; }));
}

} // namespace orvane
