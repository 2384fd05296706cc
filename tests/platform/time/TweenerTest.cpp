/*
 * Checks the Tweener, which moves sprite properties to target values over time given in seconds,
 * while the clock counts milliseconds. Each step sets the clock and then calls advance(), which
 * changes the sprites and runs the callbacks. The fixture's log records those callbacks by name,
 * so the tests can tell a completed tween from one that was replaced or cancelled. The handle
 * returned by to() may be ignored without stopping the tween.
 */
#include "platform/time/Tweener.h"

#include "platform/display/Sprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct TweenerTest : ::testing::Test {
    Clock clock;
    Tweener tweener{clock};
    Sprite root; // sizes are measured in the parent's space
    // The initialiser calls makeBox(), which adds the box to root, so root has to be declared
    // above it.
    std::shared_ptr<Sprite> object = makeBox();
    std::vector<std::string> log;

    std::shared_ptr<Sprite> makeBox() {
        auto box = std::make_shared<Sprite>();
        box->graphics().beginFill(0xff0000);
        box->graphics().drawRect(0, 0, 50, 20);
        box->graphics().endFill();
        root.addChild(box);
        return box;
    }
    TweenOptions logging(const std::string& name) {
        TweenOptions options;
        // The name is captured by copy because the callback runs long after this function has
        // returned.
        options.onUpdate = [this, name] { log.push_back(name + " update"); };
        options.onComplete = [this, name] { log.push_back(name + " done"); };
        return options;
    }
    void stepTo(std::int64_t ms) {
        clock.advanceTo(ms);
        tweener.advance();
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

TEST_F(TweenerTest, EveryPropertyEndsExactlyOnItsTargetWithDefaultEaseOnTheWay) {
    tweener.to(object, 1.0,
               {{TweenProperty::X, 100},
                {TweenProperty::Y, -40},
                {TweenProperty::Alpha, 0.25},
                {TweenProperty::Rotation, 90}},
               logging("a"));
    stepTo(0);
    stepTo(500);
    // Quadratic ease-out: half the time covers three quarters of the way.
    EXPECT_DOUBLE_EQ(object->x(), 75);
    EXPECT_DOUBLE_EQ(object->y(), -30);
    stepTo(1000);
    EXPECT_DOUBLE_EQ(object->x(), 100);
    EXPECT_DOUBLE_EQ(object->y(), -40);
    EXPECT_DOUBLE_EQ(object->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(object->rotation(), 90);
    stepTo(1500);
    // Updates come at 0, 500 and 1000, and the last one precedes the completion. The step to 1500
    // adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a update", "a update", "a update", "a done"}));
    EXPECT_FALSE(tweener.isTweening(*object));

    // Scales and sizes, with an overshooting frame.
    auto other = makeBox();
    // Time counts from the call at 1500, not from the next step, so the tween ends at 1700 and the
    // step to 1733 overshoots it. The box is 50 wide, hence a width of 200 means a scaleX of 4.
    tweener.to(other, 0.2, {{TweenProperty::ScaleY, 3}, {TweenProperty::Width, 200}});
    stepTo(1600);
    stepTo(1733);
    EXPECT_DOUBLE_EQ(other->scaleY(), 3);
    EXPECT_DOUBLE_EQ(other->width(), 200);
    EXPECT_DOUBLE_EQ(other->scaleX(), 4);
    // A duration of zero jumps to the target at the next step.
    tweener.to(other, 0, {{TweenProperty::Height, 10}});
    stepTo(1734);
    EXPECT_DOUBLE_EQ(other->height(), 10);
}

TEST_F(TweenerTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    TweenOptions options = logging("d");
    options.delay = 0.5;
    tweener.to(object, 1.0, {{TweenProperty::X, 100}}, options);
    stepTo(400);
    EXPECT_TRUE(log.empty());
    // Moved during the delay, so the start value has to be read at 500 and not when to() was
    // called. Halfway, at 1000, x is 60 + 0.75 * 40 = 90.
    object->setX(60);
    stepTo(500);
    EXPECT_DOUBLE_EQ(object->x(), 60);
    stepTo(1000);
    EXPECT_DOUBLE_EQ(object->x(), 90);
    stepTo(1500);
    EXPECT_EQ(count("d done"), 1);
}

TEST_F(TweenerTest, NewTweenOfAPropertyReplacesTheOldOneWhichNeverCompletes) {
    auto a = tweener.to(object, 1.0, {{TweenProperty::Y, 100}}, logging("a"));
    auto b = tweener.to(object, 1.0, {{TweenProperty::X, 50}, {TweenProperty::Alpha, 0}}, logging("b"));
    stepTo(0);
    stepTo(500);
    // c takes y from a (a is left with nothing) and alpha from b (b keeps x and goes on).
    auto c = tweener.to(object, 1.0, {{TweenProperty::Y, -100}, {TweenProperty::Alpha, 1}}, logging("c"));
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
    // Tween a had brought y to 75 by now. The new tween goes on from there towards -100, so y
    // falls without a jump.
    const double yWhenReplaced = object->y();
    stepTo(1000);
    EXPECT_DOUBLE_EQ(object->x(), 50);
    EXPECT_LT(object->y(), yWhenReplaced);
    stepTo(1500);
    EXPECT_DOUBLE_EQ(object->y(), -100);
    EXPECT_DOUBLE_EQ(object->alpha(), 1);
    // Tween a was updated at 0 and 500 and then lost its single property, which ends it without a
    // completion.
    EXPECT_EQ(count("a update"), 2);
    EXPECT_EQ(count("a done"), 0);
    EXPECT_EQ(count("b done"), 1);
    EXPECT_EQ(count("c done"), 1);
    // Tweens of another object are not touched.
    auto other = makeBox();
    tweener.to(other, 1.0, {{TweenProperty::Y, 10}}, logging("other"));
    // Same property but another sprite: replacement goes by object and property together, so the
    // tween of other goes on.
    tweener.to(object, 1.0, {{TweenProperty::Y, 10}});
    stepTo(3000);
    EXPECT_EQ(count("other done"), 1);
}

TEST_F(TweenerTest, CancellingAnObjectStopsItsTweensWhereTheyStandWithoutCompletion) {
    auto other = makeBox();
    tweener.to(object, 1.0, {{TweenProperty::X, 100}}, logging("a"));
    auto delayedOptions = logging("delayed");
    delayedOptions.delay = 2;
    tweener.to(object, 1.0, {{TweenProperty::Alpha, 0}}, delayedOptions);
    tweener.to(other, 1.0, {{TweenProperty::X, 100}}, logging("other"));
    stepTo(0);
    stepTo(500);
    tweener.cancel(*object);
    EXPECT_FALSE(tweener.isTweening(*object));
    // Far beyond the delay of 2 s, to show that the waiting tween was cancelled too. x keeps the
    // 75 it had reached at 500, and alpha was never touched.
    stepTo(5000);
    EXPECT_DOUBLE_EQ(object->x(), 75);
    EXPECT_DOUBLE_EQ(object->alpha(), 1);
    EXPECT_EQ(count("a done") + count("delayed update") + count("delayed done"), 0);
    EXPECT_EQ(count("other done"), 1);
}

TEST_F(TweenerTest, CallbacksMayChainReplaceAndCancelTweensSafely) {
    // A completion that starts the next tween (as a fade after a slide) starts it on the next step.
    std::int64_t fadeDoneAt = -1;
    TweenOptions slide;
    slide.onComplete = [&] {
        TweenOptions fade;
        fade.onComplete = [&] { fadeDoneAt = clock.now(); };
        tweener.to(object, 0.1, {{TweenProperty::Alpha, 0}}, fade);
    };
    tweener.to(object, 0.1, {{TweenProperty::Y, 10}}, slide);
    // An update that cancels its own object ends its tween at once.
    auto other = makeBox();
    TweenOptions selfCancel = logging("self");
    // Runs during the first step, while the tweener is in the middle of advancing this very tween.
    selfCancel.onUpdate = [&] { tweener.cancel(*other); };
    tweener.to(other, 0.05, {{TweenProperty::X, 10}}, selfCancel);

    for (std::int64_t ms = 0; ms <= 400; ms += 50)
        stepTo(ms);
    // The slide completes at 100 and the fade counts its 0.1 s from that moment, which gives 200.
    EXPECT_EQ(fadeDoneAt, 200);
    EXPECT_EQ(count("self done"), 0);
    EXPECT_EQ(tweener.count(), 0u);
}

TEST_F(TweenerTest, TweenKeepsItsTargetAliveUntilItEnds) {
    std::weak_ptr<Sprite> watch = object;
    object->removeFromParent();
    bool done = false;
    TweenOptions options;
    options.onComplete = [&] { done = true; };
    // The parent's reference is gone and the fixture's is moved into the call, so the tweener is
    // left as the sole owner. The weak pointer then shows that it lets go in the step that
    // completes the tween.
    tweener.to(std::move(object), 0.1, {{TweenProperty::X, 1}}, options);
    stepTo(50);
    EXPECT_FALSE(watch.expired());
    stepTo(100);
    EXPECT_TRUE(done);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace orvane
