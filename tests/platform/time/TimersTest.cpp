/*
 * Tests one-shot timers and per-frame subscriptions on a clock that moves only when told to.
 * Moving the clock fires nothing by itself; fireDue() does, so stepTo() does both in that order.
 * The returned handles matter: dropping a Timer cancels it unless it was detached.
 */
#include "platform/time/Timers.h"

#include "platform/time/FrameTicks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct TimersTest : ::testing::Test {
    Clock clock;
    Timers timers{clock};
    std::vector<std::string> fired;

    Timer startLogging(std::int64_t delay, std::string name) {
        return timers.start(delay, [this, name] { fired.push_back(name); });
    }
    void stepTo(std::int64_t ms) {
        clock.advanceTo(ms);
        timers.fireDue();
    }
};

TEST_F(TimersTest, FireOnceInDueOrderWithTiesInStartOrder) {
    auto late = startLogging(500, "late");
    auto first = startLogging(100, "first");
    auto tieA = startLogging(300, "tieA");
    auto tieB = startLogging(300, "tieB");

    stepTo(99);
    EXPECT_TRUE(fired.empty());
    // One step passes several due times, and the callbacks run by due time, then by order of
    // starting.
    stepTo(300);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "tieA", "tieB"}));
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(late.active());
    stepTo(10'000);
    stepTo(20'000);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "tieA", "tieB", "late"}));
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimersTest, CancelledOrDestroyedHandleNeverFiresButDetachedDoes) {
    auto cancelled = startLogging(10, "cancelled");
    cancelled.cancel();
    { auto dropped = startLogging(10, "dropped"); }
    startLogging(10, "detached").detach();
    // A callback may cancel a later timer of the same step.
    Timer victim;
    // Both timers are due at 20, but this one was started first and so runs before the victim.
    auto killer = timers.start(20, [&] { victim.cancel(); });
    victim = startLogging(20, "victim");

    stepTo(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"detached"}));
    EXPECT_FALSE(cancelled.active());
}

TEST_F(TimersTest, TimerStartedInsideCallbackWaitsForNextStepEvenWithZeroDelay) {
    Timer inner;
    auto outer = timers.start(0, [&] { inner = startLogging(0, "inner"); });
    // The inner timer is already due at 1, yet it is held back until the next step. Firing it at
    // once would let a callback that restarts itself loop without end.
    stepTo(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(inner.active());
    stepTo(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"inner"}));
}

TEST(FrameTicks, RunInOrderAndHonourCancelDuringDispatch) {
    FrameTicks ticks;
    std::vector<int> calls;
    Subscription second;
    Subscription late;
    auto first = ticks.subscribe([&] {
        calls.push_back(1);
        second.cancel();
        if (!late.active())
            late = ticks.subscribe([&] { calls.push_back(3); });
    });
    second = ticks.subscribe([&] { calls.push_back(2); });

    // The first callback cancels the second before its turn, and the subscriber it adds waits for
    // the next dispatch.
    ticks.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    ticks.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
    first.cancel();
    ticks.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(ticks.count(), 1u);
}

} // namespace
} // namespace orvane
