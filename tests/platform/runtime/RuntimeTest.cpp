/*
 * Drives a Runtime on a headless backend a set number of frames at a time and checks the order of
 * work within a frame, what gets presented, what ends a run, and when timers, tweens and
 * background jobs land. The fixture's tests queue input on the backend or register callbacks on
 * the runtime, call run, then compare the shared log, the backend's present records or the
 * application's state. run returns the number of frames it went through, which is how the tests
 * see an early end. The last test builds two runtimes of its own, one after the other, to show
 * that nothing carries over between them.
 */
#include "platform/runtime/Runtime.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct RuntimeTest : ::testing::Test {
    // Declared before runtime, whose initialiser takes it, so it is also destroyed after it.
    HeadlessBackend backend{320, 240};
    Runtime runtime{backend, 2};
    std::vector<std::string> log;

    // The returned lambda takes any arguments and ignores them, so one helper fits listeners,
    // timers, tween updates, frame scripts and job results alike. It keeps its own copy of entry,
    // as the parameter is gone by the time it is called.
    auto logger(std::string entry) {
        return [this, entry](auto&&...) { log.push_back(entry); };
    }
    // A sprite covering the whole stage, so that pointer input lands on it.
    std::shared_ptr<Sprite> addPad() {
        auto pad = std::make_shared<Sprite>();
        pad->graphics().beginFill(0x336699);
        pad->graphics().drawRect(0, 0, 320, 240);
        pad->graphics().endFill();
        runtime.stage().addChild(pad);
        return pad;
    }
};

TEST_F(RuntimeTest, OneFrameDoesItsWorkInTheFixedOrder) {
    auto pad = addPad();
    Listener onDown = pad->on(EventType::PointerDown, logger("input"));
    auto timer = runtime.timers().start(0, logger("timers"));
    TweenOptions tween;
    tween.onUpdate = logger("tweens");
    runtime.tweener().to(pad, 1.0, {{TweenProperty::X, 10}}, tween);
    Timeline timeline;
    // Clips start on frame 1, so two frames let the single run step onto frame 2 and call its
    // script.
    timeline.frames.resize(2);
    auto& clip = runtime.stage().add<Clip>(timeline);
    clip.addFrameScript(2, logger("clips"));
    Listener onTick = pad->on(EventType::FrameTick, logger("tick listeners"));
    auto tick = runtime.frameTicks().subscribe(logger("tick subscriptions"));
    auto job = runtime.workers().run([] { return 7; }, logger("async completions"));
    auto poll = runtime.addPoll([this] {
        log.push_back("polls");
        EXPECT_EQ(backend.lastPresented(), nullptr); // rendering comes last
    });
    backend.setRenderEveryFrame(true);
    backend.press(5, 5);

    runtime.run(1);
    // Comparing the whole list also catches a step that is skipped or runs twice.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timers", "tweens", "clips", "tick listeners",
                                             "tick subscriptions", "async completions", "polls"}));
    EXPECT_NE(backend.lastPresented(), nullptr);
}

// A still stage is presented once; later a frame shows only what changed, and what a screenshot
// painted between frames still reaches the backend with the next frame.
TEST_F(RuntimeTest, PresentsOnlyFramesThatChangedAndOnlyTheirRectangles) {
    auto pad = addPad();
    auto& dot = runtime.stage().add<Sprite>();
    dot.graphics().beginFill(0xff0000);
    dot.graphics().drawRect(0, 0, 10, 10);
    backend.setRenderEveryFrame(true);
    runtime.run(1);
    EXPECT_EQ(backend.presentCount(), 1u);
    runtime.run(5);
    EXPECT_EQ(backend.presentCount(), 1u);

    dot.setPosition(100, 100);
    runtime.run(1);
    ASSERT_EQ(backend.presentCount(), 2u);
    PixelRect changed;
    for (const PixelRect& r : backend.lastChanged())
        changed = changed.united(r);
    // The dot leaves (0,0) and lands at (100,100), so its old and new squares unite to about
    // 110x110 = 12100 pixels. The limit of 14400 leaves room for edges, while a full repaint of
    // 320x240 = 76800 would fail.
    EXPECT_LE(changed.area(), 120 * 120);
    EXPECT_EQ(backend.lastPresented()->getPixel(105, 105), 0xffff0000u);

    dot.setPosition(200, 50);
    runtime.renderStage(); // a screenshot between frames
    runtime.run(1);
    ASSERT_EQ(backend.presentCount(), 3u);
    changed = {};
    for (const PixelRect& r : backend.lastChanged())
        changed = changed.united(r);
    // The screenshot already painted the move, so the frame's own render finds nothing new. The
    // rectangles must still span the old place, from x = 100, to the end of the new one, at 200 +
    // 10 = 210.
    EXPECT_LE(changed.x, 100);
    EXPECT_GE(changed.x + changed.width, 210);
}

// A broken install ends the run, but only after the frame that found it has been shown whole; the first
// reason is the one kept.
TEST_F(RuntimeTest, AnInstallFaultEndsTheRunOnceItsFrameIsShown) {
    auto pad = addPad();
    backend.setRenderEveryFrame(true);
    auto tick = runtime.frameTicks().subscribe([this] {
        if (runtime.frameCount() == 3) {
            runtime.application().reportInstallFault("first");
            runtime.application().reportInstallFault("second");
        }
    });
    auto poll = runtime.addPoll(logger("polls"));
    EXPECT_EQ(runtime.run(10), 3u);
    // Polls come after tick subscriptions, so a third entry shows that frame 3 went on past the
    // step that reported the fault.
    EXPECT_EQ(log.size(), 3u) << "the frame goes on to its end";
    // Nothing moves after the first frame, so only that one is presented.
    EXPECT_EQ(backend.presentCount(), 1u);
    EXPECT_TRUE(runtime.application().quitRequested());
    EXPECT_EQ(runtime.application().installFault(), "first");
}

TEST_F(RuntimeTest, BackgroundWorkStartedInAFrameCompletesInTheNextOne) {
    std::vector<std::uint64_t> deliveredIn;
    std::vector<Job> jobs;
    // Tick subscriptions run before async completions in a frame, yet a job started here must wait
    // for the next frame's completions, however quickly it finishes: those of frames 1, 2 and 3
    // arrive in 2, 3 and 4.
    auto tick = runtime.frameTicks().subscribe([&] {
        if (runtime.frameCount() <= 3)
            jobs.push_back(runtime.workers().run([] { return 1; },
                                                 [&](int) { deliveredIn.push_back(runtime.frameCount()); }));
    });
    runtime.run(5);
    EXPECT_EQ(deliveredIn, (std::vector<std::uint64_t>{2, 3, 4}));
}

struct BackKeyCase {
    const char* what;
    Key key;
    bool preventDefault;
    bool quits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackKeyCase; without it, failures would print the struct's raw bytes.
void PrintTo(const BackKeyCase& c, std::ostream* out) {
    *out << c.what;
}

// RuntimeTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BackKey : public RuntimeTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, QuitsAtOnceUnlessTheDefaultActionIsCancelled) {
    const auto& c = GetParam();
    std::vector<Key> heard;
    auto onKey = runtime.application().onKeyDown([&](KeyEvent& event) {
        heard.push_back(event.key());
        if (c.preventDefault)
            event.preventDefault();
    });
    bool timerRan = false;
    // Due in the first frame and run after input, so it tells whether the frame got past the key.
    auto timer = runtime.timers().start(0, [&] { timerRan = true; });
    backend.key(c.key);

    EXPECT_EQ(runtime.run(10), c.quits ? 1u : 10u) << c.what;
    EXPECT_EQ(runtime.application().quitRequested(), c.quits);
    EXPECT_EQ(heard, std::vector<Key>{c.key});
    // Quitting ends the frame before its later steps.
    EXPECT_EQ(timerRan, !c.quits);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         ::testing::Values(BackKeyCase{"back", Key::Back, false, true},
                                           BackKeyCase{"back cancelled", Key::Back, true, false},
                                           BackKeyCase{"other key", Key::Other, false, false}));

TEST_F(RuntimeTest, ActivationNoticesAndClosingTheApp) {
    auto onDeactivate = runtime.application().onDeactivate(logger("deactivate"));
    auto onActivate = runtime.application().onActivate(logger("activate"));
    backend.deactivate();
    runtime.run(1);
    EXPECT_FALSE(runtime.application().active());
    backend.activate();
    runtime.run(1);
    EXPECT_TRUE(runtime.application().active());
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));

    backend.close();
    EXPECT_EQ(runtime.run(10), 1u);
    EXPECT_TRUE(runtime.application().quitRequested());
}

// A message that waits 500 ms, slides in over 1 s and fades out over 6 s.
TEST_F(RuntimeTest, TimerThenChainedTweensKeepTheirScheduleInFrames) {
    auto toast = std::make_shared<Sprite>();
    toast->setAlpha(0);
    runtime.stage().addChild(toast);
    // Stays at -1 if a tween never completes, which fails the lower bounds below.
    std::int64_t opaqueAt = -1, goneAt = -1;
    auto timer = runtime.timers().start(500, [&] {
        TweenOptions slide;
        // Runs after the timer callback has returned. Its reference captures reach only locals of
        // the test, never slide, which is gone by then.
        slide.onComplete = [&] {
            opaqueAt = runtime.clock().now();
            TweenOptions fade;
            fade.onComplete = [&] {
                goneAt = runtime.clock().now();
                toast->removeFromParent();
            };
            runtime.tweener().to(toast, 6.0, {{TweenProperty::Alpha, 0}}, fade);
        };
        runtime.tweener().to(toast, 1.0, {{TweenProperty::Y, 30}, {TweenProperty::Alpha, 1}}, slide);
    });
    // 8 s of frames; the clock steps 16 or 17 ms a frame.
    runtime.run(480);
    // 500 + 1000 = 1500 ms at the earliest, and 7500 after the fade. Both upper bounds allow just
    // one 17 ms step, so lateness must not add up along the chain.
    EXPECT_GE(opaqueAt, 1500);
    EXPECT_LT(opaqueAt, 1517);
    EXPECT_GE(goneAt, 7500);
    EXPECT_LT(goneAt, 7517);
    EXPECT_EQ(toast->parent(), nullptr);
}

// What outlives a runtime (its stage kept elsewhere, a listener off the stage, a playing clip) belongs to
// that runtime only: a later one ticks and steps none of it, and its own stamps start afresh.
TEST(RuntimesInTurn, ALaterRuntimeSharesNoTickListenerClipOrStamp) {
    int firstTicks = 0, secondTicks = 0;
    Listener countFirst([&](Event&) { ++firstTicks; });
    Listener countSecond([&](Event&) { ++secondTicks; });
    auto offStage = std::make_shared<Sprite>();
    std::shared_ptr<Stage> firstStage;
    std::shared_ptr<Clip> firstClip;
    std::uint64_t firstStamp = 0;
    {
        HeadlessBackend backend{320, 240};
        Runtime first{backend};
        // Shared ownership keeps the stage alive after the block has destroyed its runtime.
        firstStage = first.stagePtr();
        // Neither listening sprite is ever put on a stage; ticks must reach them all the same.
        offStage->addListener(EventType::FrameTick, countFirst);
        Timeline timeline;
        timeline.frames.resize(3);
        firstClip = std::make_shared<Clip>(timeline);
        firstStage->addChild(firstClip);
        for (int i = 0; i < 100; ++i)
            offStage->setX(i);
        first.run(1);
        EXPECT_EQ(firstTicks, 1);
        EXPECT_EQ(firstClip->currentFrame(), 2);
        firstStamp = firstStage->currentStamp();
    }
    HeadlessBackend backend{320, 240};
    Runtime second{backend};
    auto listener = std::make_shared<Sprite>();
    listener->addListener(EventType::FrameTick, countSecond);
    second.run(2);
    EXPECT_EQ(secondTicks, 2);
    EXPECT_EQ(firstTicks, 1);
    firstStage->advanceFrame(); // the first stage, kept, steps its clips no more either
    // Frame 3 is still ahead, so a step would show here.
    EXPECT_EQ(firstClip->currentFrame(), 2);
    EXPECT_NE(second.stage().context(), firstStage->context());
    // The first stamp was read after a hundred moves and a frame; a counter carried over could not
    // be below it.
    EXPECT_LT(second.stage().currentStamp(), firstStamp);
    EXPECT_EQ(second.stage().context()->clips().size(), 0u);
}

} // namespace
} // namespace orvane
