#include "platform/async/WorkerPool.h"

#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Drives the pool the way the headless frame loop does.
struct WorkerPoolTest : ::testing::Test {
    WorkerPool pool{3};
    std::uint64_t frame = 1;
    std::vector<std::string> delivered;

    void nextFrame() {
        pool.beginFrame(++frame);
        pool.waitForEarlierJobs();
        pool.deliver();
    }
};

TEST_F(WorkerPoolTest, CompletionComesInALaterFrameInStartOrderWithTheResult) {
    pool.beginFrame(frame);
    std::vector<Job> jobs;
    for (int i = 0; i < 6; ++i)
        jobs.push_back(pool.run([i] { return std::to_string(i * i); },
                                [this](std::string value) { delivered.push_back(value); }));
    // Even finished work is not delivered within the frame that started it.
    pool.waitForEarlierJobs();
    pool.deliver();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(jobs[0].pending());

    nextFrame();
    EXPECT_EQ(delivered, (std::vector<std::string>{"0", "1", "4", "9", "16", "25"}));
    EXPECT_FALSE(jobs[0].pending());
    EXPECT_EQ(pool.pendingCount(), 0u);
}

TEST_F(WorkerPoolTest, DroppedJobsCallNothing) {
    pool.beginFrame(frame);
    // Hold the workers so that some dropped jobs are still queued and others already running.
    std::latch release(1);
    std::vector<Job> blockers;
    for (int i = 0; i < 3; ++i)
        blockers.push_back(pool.run([&] { release.wait(); }, [&] { delivered.push_back("blocker"); }));
    auto queued = pool.run([] { return 1; }, [&](int) { delivered.push_back("queued"); });
    {
        auto destroyed = pool.run([] { return 2; }, [&](int) { delivered.push_back("destroyed"); });
    }
    auto kept = pool.run([] { return 3; }, [&](int) { delivered.push_back("kept"); });
    queued.cancel();
    blockers[1].cancel();
    release.count_down();

    // A completion may drop another job that is ready in the same delivery.
    Job victim;
    auto killer = pool.run([] {}, [&] { victim.cancel(); });
    victim = pool.run([] {}, [&] { delivered.push_back("victim"); });

    nextFrame();
    EXPECT_EQ(delivered, (std::vector<std::string>{"blocker", "blocker", "kept"}));
    EXPECT_EQ(pool.pendingCount(), 0u);
}

TEST(WorkerPool, DestroyingThePoolDropsOutstandingJobs) {
    bool called = false;
    Job job;
    {
        WorkerPool pool(1);
        job = pool.run([] { return 0; }, [&](int) { called = true; });
    }
    EXPECT_FALSE(called);
}

} // namespace
} // namespace orvane
