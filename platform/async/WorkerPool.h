#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane {

class WorkerPool;

namespace detail {
struct JobState {
    std::function<void()> work;     // runs on a worker
    std::function<void()> complete; // runs on the main thread
    std::uint64_t sequence = 0;
    std::uint64_t frame = 0;
    bool finished = false; // guarded by the pool's mutex
    std::atomic<bool> cancelled = false;
};
} // namespace detail

// Handle of one piece of background work. Destroying the handle drops the job (its completion never runs),
// so an object that keeps its pending load as a member cannot be called after it is gone; detach() lets
// the job complete without a handle.
class Job {
public:
    Job() = default;
    Job(Job&&) noexcept = default;
    Job& operator=(Job&& other) noexcept;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() { cancel(); }

    // Drops the job: its completion never runs. Work not yet started is skipped.
    void cancel();
    // True until the completion has run or the job was dropped.
    bool pending() const { return m_state && !m_state->cancelled; }
    // Lets the job complete without this handle.
    void detach() { m_state.reset(); }

private:
    friend class WorkerPool;
    explicit Job(std::shared_ptr<detail::JobState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::JobState> m_state;
};

// A few worker threads for decoding. Work runs on a worker and must not touch app state; its completion is
// queued and run on the main thread by deliver(), which the frame loop calls at one fixed point of each
// frame, and only in a frame after the one that started the job. So a completion never runs inside the call
// that started the work.
class WorkerPool {
public:
    // Starts `threads` workers (0: one fewer than the machine's cores, at most 8).
    explicit WorkerPool(unsigned threads = 0);
    // Drops every job that has not completed and joins the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs `work` on a worker and later `done(result)` on the main thread.
    template <typename Work, typename Done> [[nodiscard]] Job run(Work work, Done done);

    // Tells the pool which frame the main thread is in; jobs are stamped with it when they start.
    void beginFrame(std::uint64_t frame);
    // Blocks until every job started before the current frame has finished its work. Headless runs call
    // it before deliver(), so what is delivered never depends on thread timing.
    void waitForEarlierJobs();
    // Main thread: runs the completions of jobs started before the current frame whose work has finished,
    // in the order the jobs were started.
    void deliver();

    // Jobs started and neither delivered nor dropped.
    std::size_t pendingCount() const;

private:
    Job submit(std::function<void()> work, std::function<void()> complete);
    void workerLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // workers wait for work
    std::condition_variable m_finished; // the main thread waits for finished work
    std::deque<std::shared_ptr<detail::JobState>> m_queue;
    std::vector<std::shared_ptr<detail::JobState>> m_started; // in start order, until delivered or dropped
    std::vector<std::thread> m_threads;
    std::uint64_t m_frame = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_stopping = false;
};

template <typename Work, typename Done> Job WorkerPool::run(Work work, Done done) {
    using R = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<R>) {
        return submit(std::move(work), std::move(done));
    } else {
        // The result is written by the worker before `finished` is set under the pool's mutex and read on
        // the main thread only after it has seen `finished` under the same mutex.
        auto result = std::make_shared<std::optional<R>>();
        return submit([result, work = std::move(work)]() mutable { *result = work(); },
                      [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    }
}

} // namespace orvane
