/*
 * Feeds the same touches to PointerInput and GestureInput on one 400 by 600 stage, then checks
 * which Swipe, Tap and PointerUp events come out, in what order and on which object. SetUp nests
 * an item in a strip and gives both objects listeners that write to a shared log. The helper
 * touch() plays a whole press, drag and release into both inputs, and the tests compare the log
 * with what they expect.
 */
#include "platform/input/GestureInput.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

// A strip with an item inside it, as a scroller would have.
struct GestureInputTest : ::testing::Test {
    Stage stage{400, 600};
    PointerInput pointers{stage};
    GestureInput gestures{stage};
    std::shared_ptr<Sprite> strip = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> item = std::make_shared<Sprite>();
    std::vector<std::string> log;
    std::vector<Listener> listeners;

    void SetUp() override {
        strip->graphics().beginFill(0x888888);
        strip->graphics().drawRect(0, 0, 200, 600);
        strip->graphics().endFill();
        item->graphics().beginFill(0xff0000);
        // The item covers y 100 to 400 of a strip that runs from 0 to 600, so a press at y 150
        // lands on the item and one at y 500 lands on the strip alone.
        item->graphics().drawRect(0, 100, 200, 300);
        item->graphics().endFill();
        item->setName("item");
        strip->setName("strip");
        strip->addChild(item);
        stage.addChild(strip);
        for (auto* object :
             {static_cast<DisplayObject*>(item.get()), static_cast<DisplayObject*>(strip.get())}) {
            listeners.push_back(object->on(EventType::Swipe, [this, object](Event& event) {
                auto& swipe = event.as<SwipeEvent>();
                log.push_back(object->name() + " swipe " + std::to_string(swipe.directionX()) + "," +
                              std::to_string(swipe.directionY()) + " from " + event.target()->name());
            }));
        }
        listeners.push_back(item->on(EventType::Tap, [this](Event&) { log.push_back("tap"); }));
        listeners.push_back(item->on(EventType::PointerUp, [this](Event&) { log.push_back("up"); }));
    }

    // One touch from (x, y) to (x + dx, y + dy) over `ms`, fed the way the frame loop feeds it.
    void touch(double x, double y, double dx, double dy, std::int64_t ms, int pointer = 0) {
        pointers.press(x, y, pointer);
        gestures.press(x, y, pointer, 1000);
        pointers.move(x + dx / 2, y + dy / 2, pointer);
        pointers.move(x + dx, y + dy, pointer);
        // The pointer release must come before the gesture release: that is what puts "up" and
        // "tap" in the log ahead of the swipe.
        pointers.release(x + dx, y + dy, pointer);
        gestures.release(x + dx, y + dy, pointer, 1000 + ms);
    }
};

TEST_F(GestureInputTest, SwipeGoesToWhereItBeganAndBubblesAfterTheReleaseAndTap) {
    gestures.setEnabled(true);
    touch(100, 150, 0, 120, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "tap", "item swipe 0,1 from item",
                                             "strip swipe 0,1 from item"}));

    // Begun on the strip and ended over the item: the strip's swipe; the item hears nothing.
    log.clear();
    // Goes from y 500 to y 200. PointerUp belongs to the object under the finger at the end, so
    // the item logs "up", but there is no tap because the press was on the strip.
    touch(100, 500, 0, -300, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "strip swipe 0,-1 from strip"}));
}

TEST_F(GestureInputTest, NoSwipeWithTheModeOffForOtherPointersOrSlowDrags) {
    touch(100, 150, 0, 120, 100);
    gestures.setEnabled(true);
    touch(100, 150, 0, 120, 100, 1);
    touch(100, 150, 0, 120, 2000);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.find("swipe") != e.npos; }),
              0);
    // Each of the three touches starts and ends on the item, so each still taps, whatever becomes
    // of the swipe.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tap"), 3);
}

TEST_F(GestureInputTest, OriginTakenOffTheStageDuringTheTouchLeavesTheSwipeToTheStage) {
    gestures.setEnabled(true);
    bool stageHeard = false;
    Listener onStage = stage.on(EventType::Swipe, [&](Event&) { stageHeard = true; });
    pointers.press(100, 150);
    gestures.press(100, 150, 0, 0);
    // The item leaves the stage along with its parent, so neither object can be reached when the
    // swipe is sent.
    strip->removeFromParent();
    gestures.release(100, 350, 0, 100);
    EXPECT_TRUE(stageHeard);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace orvane
