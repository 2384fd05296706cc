/*
 * Checks how a stage picks the object under a point and how pointer, key, tick and named events
 * travel from there. The Targets fixture lays out one hit-testing situation per 100-pixel column,
 * and its tests either ask hitTarget directly or drive a PointerInput and record what the
 * listeners hear. Other tests change listeners or destroy objects in the middle of a delivery. The
 * StageEvents tests at the end build small stages of their own.
 */
#include "platform/display/Button.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyInput.h"
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace orvane;

namespace {

void fillRect(Graphics& g, double x, double y, double w, double h) {
    g.beginFill(0x336699);
    g.drawRect(x, y, w, h);
    g.endFill();
}

// The parent owns the new object and the caller gets a plain reference, valid as long as the
// object stays in the tree. A box added later lies above earlier ones at the same place, which
// columns 3 and 5 of the fixture rely on.
template <typename T = Sprite>
T& boxAt(Container& parent, const std::string& name, double x, double y, double size = 20) {
    auto& object = parent.add<T>();
    object.setName(name);
    object.setPosition(x, y);
    fillRect(object.graphics(), 0, 0, size, size);
    return object;
}

// One stage with a row of test subjects, each in its own 100-pixel column.
struct Targets : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1000, 200);
    std::vector<std::string> log;

    void SetUp() override {
        // The holder draws nothing itself; it is hit through the shape inside it.
        Sprite& holder = stage->add<Sprite>();
        holder.setName("holder");
        boxAt<Shape>(holder, "drawn", 0, 0);        // column 0: a shape in a sprite
        boxAt<Shape>(*stage, "loose", 100, 0);      // column 1: a shape right on the stage
        boxAt(*stage, "ghost", 200, 0).setAlpha(0); // column 2: invisible by alpha only
        boxAt(*stage, "under", 300, 0);             // column 3: a disabled sprite above another
        Sprite& glass = boxAt(*stage, "glass", 300, 0);
        // This switches off the glass alone, not its children: (305, 5) falls through to "under",
        // while (312, 12) still finds "inGlass", which spans 310 to 315.
        glass.setMouseEnabled(false);
        boxAt(glass, "inGlass", 10, 10, 5);
        Sprite& group = boxAt(*stage, "group", 400, 0); // column 4: children merged into their parent
        group.setMouseChildren(false);
        boxAt(group, "member", 0, 0);
        boxAt(*stage, "below", 500, 0); // column 5: hidden object over another
        boxAt(*stage, "hidden", 500, 0).setVisible(false);
        Sprite& masked = boxAt(*stage, "masked", 600, 0); // column 6: masked to its left half
        auto mask = std::make_shared<Shape>();
        // The mask is 10 wide on a box of 20, so x 605 hits "masked" and x 615 falls through to
        // the stage.
        fillRect(mask->graphics(), 0, 0, 10, 20);
        masked.addChild(mask);
        masked.setMask(mask);
        Sprite& window = boxAt(*stage, "window", 700, 0); // column 7: scrolled to its top-left 8x8
        // The box is still drawn 20 by 20, but input follows the visible window: (705, 5) hits it
        // and (715, 15) does not.
        window.setScrollRect(Rect{0, 0, 8, 8});
        auto up = std::make_shared<Shape>(), hit = std::make_shared<Shape>();
        fillRect(up->graphics(), 0, 0, 20, 20);
        fillRect(hit->graphics(), 0, 0, 40, 40);
        // The hit shape is 40 by 40 and the art 20 by 20, so (835, 35) is on the button although
        // nothing is drawn there.
        auto& button = stage->add<Button>(up, nullptr, nullptr, hit); // column 8: hit area larger than art
        button.setName("button");
        button.setPosition(800, 0);
    }

    // The result is dereferenced unchecked, which works for the points used here because a spot
    // with no object gives the stage itself.
    std::string targetAt(double x, double y) { return stage->hitTarget({x, y})->name(); }
};

} // namespace

// A Shape is never the answer: "drawn" yields its parent sprite, and "loose", which sits directly
// on the stage, yields the stage.
TEST_F(Targets, InnermostObjectThatTakesInput) {
    stage->setName("stage");
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {5, 5, "holder"},   {105, 5, "stage"},   {205, 5, "ghost"},  {305, 5, "under"},  {312, 12, "inGlass"},
        {405, 5, "group"},  {505, 5, "below"},   {605, 5, "masked"}, {615, 5, "stage"},  {705, 5, "window"},
        {715, 15, "stage"}, {835, 35, "button"}, {850, 50, "stage"}, {50, 150, "stage"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(Targets, EventsBubbleFromTargetToStageWithLocalPoints) {
    // The holder's parent is the stage, so inner becomes a direct child of the stage and a sibling
    // of the holder.
    auto& inner = stage->getChildByName("holder")->parent()->add<Sprite>();
    auto& leaf = boxAt(inner, "leaf", 10, 10);
    inner.setPosition(20, 100);
    std::vector<std::string> seen;
    // One Listener object is registered on three targets and later removed from one of them, so
    // registration goes by the listener's identity. While currentTarget changes at each step of
    // the bubbling, target stays the leaf.
    Listener record([&](Event& e) {
        auto& p = e.as<PointerEvent>();
        seen.push_back(e.currentTarget()->name() + "@" + std::to_string(int(p.localX())));
        EXPECT_EQ(e.target(), &leaf);
    });
    for (DisplayObject* o : std::vector<DisplayObject*>{&leaf, &inner, stage.get()}) {
        o->addListener(EventType::Tap, record);
        o->addListener(EventType::Tap, record); // twice is still once
    }
    inner.setName("inner");
    stage->setName("stage");
    PointerInput input(*stage);
    // The leaf's corner is at (30, 110) on the stage, 20 + 10 across and 100 + 10 down. A press at
    // x 35 is therefore 5 in the leaf, 15 in inner and 35 on the stage.
    input.press(35, 115);
    input.release(35, 115);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf@5", "inner@15", "stage@35"}));

    seen.clear();
    inner.removeListener(EventType::Tap, record);
    // This is added after record on the same object, and record still reports "leaf@5". Inner no
    // longer listens, so the missing "stage@35" is what proves that propagation stopped.
    leaf.addListener(EventType::Tap, Listener([](Event& e) { e.stopPropagation(); }));
    input.press(35, 115);
    input.release(35, 115);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf@5"}));
}

// A listener removed before its turn is not called, even on the object being served at that
// moment. One added to an object further along the path is called in the same delivery.
TEST_F(Targets, ListenersChangedDuringDeliveryFollowTheRules) {
    auto* holder = stage->getChildByName("holder");
    std::vector<std::string> seen;
    Listener late([&](Event&) { seen.push_back("late"); });
    Listener doomed([&](Event&) { seen.push_back("doomed"); });
    Listener first([&](Event&) {
        seen.push_back("first");
        stage->addListener(EventType::PointerDown, late); // an ancestor still ahead on the path
        holder->removeListener(EventType::PointerDown, doomed);
    });
    holder->addListener(EventType::PointerDown, first);
    holder->addListener(EventType::PointerDown, doomed);
    PointerInput input(*stage);
    input.press(5, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Targets, TargetMayBeRemovedAndDestroyedDuringDelivery) {
    // A weak pointer lets the test look at the holder without keeping it alive, so the expiry
    // check below is meaningful.
    std::weak_ptr<DisplayObject> weak = stage->getChildPtrByName("holder");
    std::vector<std::string> seen;
    // The listener destroys the tree it is being called from. The event must still go on to the
    // stage, so the path cannot depend on the tree staying as it was at the press.
    weak.lock()->addListener(EventType::PointerDown, Listener([&](Event& e) {
                                 e.target()->removeFromParent(); // the last owner is gone
                                 stage->removeChildren();
                                 seen.push_back("removed");
                             }));
    stage->addListener(EventType::PointerDown, Listener([&](Event&) { seen.push_back("stage"); }));
    PointerInput input(*stage);
    input.press(5, 5);
    // The object that was pressed has already left the stage. The input has to cope with that, and
    // must not hold on to the object afterwards.
    input.release(5, 5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(seen, (std::vector<std::string>{"removed", "stage"}));
}

TEST_F(Targets, PressMoveReleaseGiveOverOutAndTap) {
    std::vector<std::string> seen;
    Listener record([&](Event& e) {
        // The event type's number is the index, so these names must stay in the order of the first
        // six EventType values. Registering record for any further type would read past the end.
        static const char* names[] = {"down", "move", "up", "out", "over", "tap"};
        seen.push_back(std::string(names[int(e.type())]) + ":" + e.currentTarget()->name());
    });
    DisplayObject* under = stage->getChildByName("under");
    DisplayObject* group = stage->getChildByName("group");
    for (DisplayObject* o : {under, group}) {
        for (EventType t : {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp,
                            EventType::PointerOut, EventType::PointerOver, EventType::Tap})
            o->addListener(t, record);
    }
    PointerInput input(*stage);
    // No move came before this press, so the input reports "over" first and then "down".
    input.press(305, 5);
    input.move(405, 5);
    input.release(405, 5); // pressed on one, released on another: no tap
    EXPECT_EQ(seen, (std::vector<std::string>{"over:under", "down:under", "out:under", "over:group",
                                              "move:group", "up:group", "out:group"}));
    seen.clear();
    input.press(405, 5);
    // One pixel away but still on the group, so it counts as a tap. The tap comes between "up" and
    // "out", and the small shift yields no move event.
    input.release(406, 6);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"over:group", "down:group", "up:group", "tap:group", "out:group"}));
    EXPECT_FALSE(input.isDown());
}

TEST_F(Targets, ButtonShowsItsStates) {
    auto up = std::make_shared<Shape>(), over = std::make_shared<Shape>(), down = std::make_shared<Shape>();
    for (auto& s : {up, over, down})
        fillRect(s->graphics(), 0, 0, 20, 20);
    auto& button = stage->add<Button>(up, over, down);
    button.setPosition(0, 100);
    PointerInput input(*stage);
    input.move(5, 105);
    EXPECT_EQ(button.shownState(), over.get());
    input.press(5, 105, 0);
    EXPECT_EQ(button.state(), ButtonState::Down);
    EXPECT_EQ(button.shownState(), down.get());
    input.release(5, 105);
    EXPECT_EQ(button.shownState(), up.get()); // the finger lifted off it
    // Three changes of state leave a single child, so the shown state replaces the previous one
    // instead of being stacked on it.
    EXPECT_EQ(button.numChildren(), 1);
}

// Frame ticks do not travel through the display tree: the listening sprites are never added to the
// stage and are still served.
TEST(StageEvents, FrameTicksReachEveryListenerSafely) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto offStage = std::make_shared<Sprite>();
    auto victim = std::make_shared<Sprite>();
    int ticks = 0, victimTicks = 0;
    Listener onTick([&](Event&) {
        ++ticks;
        victim.reset(); // destroyed before its turn in this tick
    });
    // Registered before the victim's listener, so onTick runs first and destroys the victim while
    // the first tick is still being delivered.
    offStage->addListener(EventType::FrameTick, onTick);
    victim->addListener(EventType::FrameTick, Listener([&](Event&) { ++victimTicks; }));
    stage->dispatchFrameTick();
    stage->dispatchFrameTick();
    offStage->removeListener(EventType::FrameTick, onTick);
    stage->dispatchFrameTick();
    // The third tick comes after the removal, so two are counted.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(victimTicks, 0);
}

// The result of dispatchKeyDown says whether the default action should go ahead: true unless some
// listener called preventDefault.
TEST(StageEvents, BackKeyDefaultCanBePreventedAndNamedEventsArrive) {
    Stage stage(10, 10); // a stage not held by a shared_ptr works too
    EXPECT_TRUE(dispatchKeyDown(stage, Key::Back));
    Listener keep([](Event& e) {
        if (e.as<KeyEvent>().key() == Key::Back)
            e.preventDefault();
    });
    stage.addListener(EventType::KeyDown, keep);
    EXPECT_FALSE(dispatchKeyDown(stage, Key::Back));
    int loaded = 0;
    stage.addListener("LocalizedDataLoaded", Listener([&](Event&) { ++loaded; }));
    stage.dispatchNamed("LocalizedDataLoaded");
    stage.dispatchNamed("SomethingElse");
    EXPECT_EQ(loaded, 1);
    int taps = 0;
    // The stage is empty, so it is the target itself and not just the end of the bubbling.
    stage.addListener(EventType::Tap, Listener([&](Event& e) { taps += e.target() == &stage; }));
    PointerInput input(stage);
    input.press(1, 1);
    input.release(1, 1);
    EXPECT_EQ(taps, 1);
}
