/*
 * Tests AnimController::fastForward, which parks a clip on frame 1 and then moves it on with each
 * runtime frame until it has finished its runs. At the end the clip is unregistered and its
 * callback is called once. The controller is a singleton shared by all cases, so the fixture
 * resets it after each one. Small clips of empty frames keep the arithmetic visible, and runFrame
 * stands for one tick.
 */
#include "app/AnimController.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::Clip;

// The frames are default ones with no content; only their number matters here.
std::shared_ptr<Clip> clipOf(int frames) {
    orvane::Timeline timeline;
    timeline.frames.resize(static_cast<std::size_t>(frames));
    return std::make_shared<Clip>(std::move(timeline));
}

struct AnimControllerTest : ::testing::Test {
    orvane::HeadlessBackend backend{320, 240};
    orvane::Runtime runtime{backend, 1};
    // Fetched after the runtime is built, since members are initialised in the order of
    // declaration. The destructor's body runs before any member is destroyed, so the reset happens
    // while the runtime still exists.
    AnimController& anim = AnimController::getInstance();

    // The instance belongs to this runtime's display objects; the next case gets its own.
    ~AnimControllerTest() override { AnimController::resetState(); }
};

struct SteppingCase {
    const char* name;
    int frames;
    int step;
    // The number of runs; 0 plays one run, just as 1 does.
    std::uint32_t times;
    // Both 0 and a number past the clip's end stand for the last frame.
    int stopAtFrame;
    std::vector<int> framesAfterTicks; // the clip's frame after each tick, up to the one that calls back
};

void PrintTo(const SteppingCase& c, std::ostream* out) {
    *out << c.name;
}

class SteppingTest : public AnimControllerTest, public ::testing::WithParamInterface<SteppingCase> {};

// The callback count is checked before each tick as well as at the end, so a callback that comes
// too early fails at the tick where it happened, not just in the total.
TEST_P(SteppingTest, StepsToTheStopFrameAndCallsBackOnce) {
    const SteppingCase& c = GetParam();
    auto clip = clipOf(c.frames);
    clip->gotoAndStop(c.frames); // registration parks it on frame 1 whatever it showed
    int calls = 0;
    std::vector<int> seen;
    anim.fastForward(
        clip, [&](const std::any&) { ++calls; }, {}, c.step, c.times, c.stopAtFrame);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());

    for (std::size_t tick = 0; tick < c.framesAfterTicks.size(); ++tick) {
        EXPECT_EQ(calls, 0) << "called back before tick " << tick + 1;
        runtime.runFrame();
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, c.framesAfterTicks);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(anim.isRegistered(*clip));
    EXPECT_FALSE(anim.ticking());

    // One more tick after the end proves that the clip is left where it stopped.
    runtime.runFrame();
    EXPECT_EQ(clip->currentFrame(), c.framesAfterTicks.back()) << "stepped after its last run";
    EXPECT_EQ(calls, 1);
}

// The stop test comes after the step. With step 2 and stop frame 4 the clip goes 1, 3, 5 and ends
// on 5, past the stop frame; for the same reason stop frame 1 ends on 2. The last frame does limit
// a step: from 5 of 6, step 2 lands on 6. With three runs of a 3-frame clip, the tick that reaches
// the end of a run already shows frame 1 again, so frame 3 is seen only after the final run.
INSTANTIATE_TEST_SUITE_P(
    Runs, SteppingTest,
    ::testing::Values(SteppingCase{"LastFrameByDefault", 5, 1, 1, 0, {2, 3, 4, 5}},
                      SteppingCase{"StopFrameOneEndsOnTheFirstTick", 5, 1, 1, 1, {2}},
                      SteppingCase{"OneFrameClip", 1, 1, 1, 0, {1}},
                      SteppingCase{"StepTwoPassesAnEvenStopFrame", 8, 2, 1, 4, {3, 5}},
                      SteppingCase{"StepTwoLandsOnTheLastFrame", 6, 2, 1, 0, {3, 5, 6}},
                      SteppingCase{"ThreeRunsRewindInBetween", 3, 1, 3, 0, {2, 1, 2, 1, 2, 3}},
                      SteppingCase{"ZeroTimesPlaysOneRun", 3, 1, 0, 0, {2, 3}},
                      SteppingCase{"StopFramePastTheEndMeansTheLast", 3, 1, 1, 9, {2, 3}}),
    [](const auto& param) { return std::string(param.param.name); });

// Registration itself enters frame 1 and runs its script; steps of 3 then enter 4 and 7. The
// frames jumped over, 2, 3, 5 and 6, run nothing.
TEST_F(AnimControllerTest, FrameScriptsRunOnEveryFrameLandedOn) {
    auto clip = clipOf(7);
    // Done before the scripts are attached, so frame 5 is not recorded, and the return to frame 1
    // is a real change of frame.
    clip->gotoAndStop(5);
    std::vector<int> entered;
    for (int frame = 1; frame <= 7; ++frame)
        clip->addFrameScript(frame, [&entered, frame] { entered.push_back(frame); });
    anim.fastForward(clip, {}, {}, 3);
    for (int tick = 0; tick < 3; ++tick)
        runtime.runFrame();
    EXPECT_EQ(entered, (std::vector<int>{1, 4, 7}));
}

TEST_F(AnimControllerTest, CallbackDataIsPassedOnlyWhenItTestsTrue) {
    struct DataCase {
        const char* label;
        std::any data;
        bool passed;
    };
    const std::vector<DataCase> cases{
        {"none", std::any{}, false},
        {"zero", std::any{0}, false},
        {"false", std::any{false}, false},
        {"empty text", std::any{std::string()}, false},
        {"null", std::any{nullptr}, false},
        {"number", std::any{7}, true},
        {"text", std::any{std::string("logo")}, true},
    };
    for (const auto& c : cases) {
        auto clip = clipOf(2);
        // Starts out holding text, so the cases that expect an empty value pass only if the
        // callback really ran and overwrote it.
        std::any received = std::string("not called");
        anim.fastForward(
            clip, [&](const std::any& data) { received = data; }, c.data);
        // A two-frame clip goes from 1 to 2 and so finishes on its first tick.
        runtime.runFrame();
        EXPECT_EQ(received.has_value(), c.passed) << c.label;
        if (c.passed) {
            // std::any has no equality operator, so only the type is compared here; the content of
            // a passed text is checked after the loop.
            EXPECT_EQ(received.type(), c.data.type()) << c.label;
        }
    }
    auto clip = clipOf(2);
    std::string text;
    anim.fastForward(
        clip, [&](const std::any& data) { text = std::any_cast<std::string>(data); }, std::string("logo"));
    runtime.runFrame();
    EXPECT_EQ(text, "logo");
}

TEST_F(AnimControllerTest, RegisteringAgainChangesNothing) {
    auto clip = clipOf(5);
    std::vector<std::string> calls;
    anim.fastForward(clip, [&](const std::any&) { calls.push_back("first"); });
    runtime.runFrame();
    runtime.runFrame();
    ASSERT_EQ(clip->currentFrame(), 3);
    // While the clip is registered, the new callback, step, run count and stop frame are all
    // dropped, and it goes on from 3 to 4 and 5 under its first registration.
    anim.fastForward(
        clip, [&](const std::any&) { calls.push_back("second"); }, {}, 2, 3, 4);
    EXPECT_EQ(clip->currentFrame(), 3) << "restarted";
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(AnimControllerTest, TwoClipsShareTheTicksAndTheTickStopsAfterBoth) {
    auto shortClip = clipOf(2);
    auto longClip = clipOf(4);
    std::vector<std::string> calls;
    anim.fastForward(shortClip, [&](const std::any&) { calls.push_back("short"); });
    anim.fastForward(longClip, [&](const std::any&) { calls.push_back("long"); });
    runtime.runFrame();
    EXPECT_EQ(longClip->currentFrame(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"short"}));
    // The short clip ended on the first tick, but the tick is shared and has to go on for the clip
    // that remains.
    EXPECT_TRUE(anim.ticking());
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"short", "long"}));
    EXPECT_FALSE(anim.ticking());
}

TEST_F(AnimControllerTest, CallbackMayRegisterTheClipAgainAndStopAnother) {
    auto logo = clipOf(2);
    auto other = clipOf(10);
    int logoRuns = 0;
    // A named std::function, because the lambda has to pass itself on. It captures by reference,
    // so the variable must stay alive until the last run has called back.
    std::function<void(const std::any&)> again = [&](const std::any&) {
        // Only the first call registers again; without the condition the clip would restart for
        // ever.
        if (++logoRuns == 1) {
            // This takes effect because the clip is already unregistered when its callback runs;
            // otherwise the call would be ignored like any repeated registration.
            anim.fastForward(logo, again);
            anim.stopClip(*other);
        }
    };
    anim.fastForward(logo, again);
    anim.fastForward(other, [](const std::any&) { FAIL() << "a stopped clip called back"; });
    runtime.runFrame();
    EXPECT_EQ(logoRuns, 1);
    EXPECT_EQ(logo->currentFrame(), 1) << "a new registration parks the clip on frame 1";
    EXPECT_FALSE(anim.isRegistered(*other));
    // Read from the clip instead of written as a number, so the test does not depend on whether
    // the other clip was stepped before it was stopped within that tick.
    const int otherFrame = other->currentFrame();
    runtime.runFrame();
    EXPECT_EQ(logoRuns, 2);
    EXPECT_EQ(other->currentFrame(), otherFrame);
    EXPECT_FALSE(anim.ticking());
}

TEST_F(AnimControllerTest, StopClipCallsNothingAndTheTickEndsOnTheNextPass) {
    auto clip = clipOf(5);
    bool called = false;
    anim.fastForward(clip, [&](const std::any&) { called = true; });
    runtime.runFrame();
    anim.stopClip(*clip);
    // stopClip removes the clip but leaves the tick running; the next pass finds nothing
    // registered and ends it.
    EXPECT_TRUE(anim.ticking());
    runtime.runFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(anim.ticking());
    EXPECT_FALSE(called);

    // Once unregistered, it plays anew from frame 1.
    anim.fastForward(
        clip, [&](const std::any&) { called = true; }, {}, 1, 1, 2);
    EXPECT_EQ(clip->currentFrame(), 1);
    runtime.runFrame();
    EXPECT_TRUE(called);
}

} // namespace
