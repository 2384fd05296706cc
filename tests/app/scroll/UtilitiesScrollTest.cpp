/*
 * Exercises the scrolling regions that Utilities::addScroll builds and Utilities::removeScroll
 * takes down, on a 320 by 480 headless stage. Adding a region puts the content into a touch area
 * on the stage, returns a controller for it and files both in the static map m_scrollDataObject
 * under the given name. The tests read that map directly, then send presses and moves through the
 * backend. Input shows its effect only after the runtime has run frames, so a run call comes
 * between a press or move and the check on it.
 */
#include "app/Global.h"
#include "app/Utilities.h"
#include "app/scroll/RectangleSprite.h"
#include "app/scroll/ScrollController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "tests/harness/AppHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace orvane;

namespace {

// Global's width and height are set by hand in the constructor because the harness leaves the app
// unbooted; they match the 320 by 480 stage.
struct RegistryTest : ::testing::Test {
    AppHarness app{HarnessOptions::unbooted(320, 480)};
    HeadlessBackend& backend = app.backend;
    Runtime& runtime = app.runtime;

    RegistryTest() {
        Global::_width = 320;
        Global::_height = 480;
    }
    // The height decides how far the content can scroll: 2000 on the 480 high stage leaves 2000 -
    // 480 = 1520.
    static std::shared_ptr<Sprite> list(double height) {
        auto content = std::make_shared<Sprite>();
        content->graphics().beginFill(0x3366cc);
        content->graphics().drawRect(0, 0, 320, height);
        content->graphics().endFill();
        return content;
    }
};

struct StartCase {
    const char* name;
    std::optional<Point> scrollPoint;
    double barY; // the bar's place for that position: (480 - 115.2) * position / 1520
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

struct AddScrollTest : RegistryTest, ::testing::WithParamInterface<StartCase> {};

TEST_P(AddScrollTest, BarShowsUntilTheFirstStepAfterTheFirstPress) {
    auto content = list(2000);
    auto controller = Utilities::addScroll(content, runtime.stage(), Utilities::Horizontal::Fixed,
                                           Utilities::Vertical::Scrolls, "selectionscreen", nullptr,
                                           std::nullopt, GetParam().scrollPoint);

    // The default touch area: an invisible full-stage rectangle on top of the parent, holding the content.
    auto* area = dynamic_cast<RectangleSprite*>(runtime.stage().childAt(runtime.stage().numChildren() - 1));
    // Must be an ASSERT, as the lines below dereference the pointer, which is null if the topmost
    // child is not a RectangleSprite.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->bounds(nullptr), (Rect{0, 0, 320, 480}));
    EXPECT_EQ(area->fill()->alpha(), 0);
    EXPECT_EQ(content->parent(), area);
    // The area is transparent yet presses still get through it to the content, which is what the
    // hit test returns.
    EXPECT_EQ(runtime.stage().hitTarget({160, 240}).get(), content.get());

    const auto& record = Utilities::m_scrollDataObject.at("selectionscreen");
    EXPECT_EQ(record.scrollControl, controller);
    EXPECT_EQ(record.scrollContainer.get(), area);

    EXPECT_EQ(controller->scrollPosition(), GetParam().scrollPoint.value_or(Point{0, 0}));
    const auto& bar = controller->verticalScrollBar();
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_EQ(bar->x(), 320 - 10 - 2);
    EXPECT_NEAR(bar->y(), GetParam().barY, 1e-9);
    EXPECT_FALSE(controller->horizontalScrollBar()->visible());

    runtime.run(10);
    EXPECT_TRUE(bar->visible()) << "nothing redraws the bars before a press";
    backend.press(160, 300);
    runtime.run(1);
    EXPECT_FALSE(bar->visible());
    // The drag and the 120 frames after the release show that neither movement nor anything
    // following it brings a bar back.
    backend.move(160, 200);
    runtime.run(1);
    backend.release(160, 200);
    runtime.run(120);
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(controller->horizontalScrollBar()->visible());
}

// A missing point counts as the origin, so the bar sits at 0. The point 760 is half of the range
// of 1520, so the bar sits halfway down its own range: 364.8 * 0.5 = 182.4.
INSTANTIATE_TEST_SUITE_P(Registry, AddScrollTest,
                         ::testing::Values(StartCase{"AtTheOrigin", std::nullopt, 0},
                                           StartCase{"AtTheKeptPoint", Point{0, 760}, (480 - 115.2) * 0.5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RegistryTest, GivenAreaAndViewportAreUsed) {
    auto content = list(2000);
    auto area = std::make_shared<RectangleSprite>(0x000000, 0, 0, 320, 2000, 0);
    auto controller =
        Utilities::addScroll(content, runtime.stage(), Utilities::Horizontal::Fixed,
                             Utilities::Vertical::Scrolls, "selectionscreen", area, Rect{0, 100, 320, 300});
    EXPECT_EQ(area->parent(), &runtime.stage());
    EXPECT_EQ(content->parent(), area.get());
    // The viewport's size goes into the scroll rectangle, whose origin starts at 0, 0; its offset
    // of 100 shows up in the bar's place instead.
    EXPECT_EQ(content->scrollRect(), (Rect{0, 0, 320, 300}));
    EXPECT_EQ(controller->verticalScrollBar()->y(), 100);
}

TEST_F(RegistryTest, SameNameReplacesTheRecordAndRemovingTwiceDoesNothing) {
    auto first = list(2000);
    auto second = list(3000);
    auto firstController = Utilities::addScroll(first, runtime.stage(), Utilities::Horizontal::Fixed,
                                                Utilities::Vertical::Scrolls, "selectionscreen");
    // Noted before the second call, because afterwards the map holds the second area under this
    // name.
    auto* firstArea = first->parent();
    auto secondController = Utilities::addScroll(second, runtime.stage(), Utilities::Horizontal::Fixed,
                                                 Utilities::Vertical::Scrolls, "selectionscreen");
    // A copy of the handle, not a reference into the map: removeScroll erases the record, and the
    // area is examined after that.
    auto secondArea = Utilities::m_scrollDataObject.at("selectionscreen").scrollContainer;
    EXPECT_EQ(Utilities::m_scrollDataObject.size(), 1u);
    EXPECT_EQ(Utilities::m_scrollDataObject.at("selectionscreen").scrollControl, secondController);

    Utilities::removeScroll("selectionscreen");
    EXPECT_TRUE(Utilities::m_scrollDataObject.empty());
    EXPECT_EQ(secondArea->numChildren(), 0);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_FALSE(second->scrollRect().has_value());
    EXPECT_EQ(secondController->givescrollPosition(), (Point{0, 0}));
    // The emptied area takes no presses: they reach the earlier region beneath it.
    EXPECT_EQ(runtime.stage().hitTarget({160, 240}).get(), first.get());

    Utilities::removeScroll("selectionscreen");
    // A name that was never added is accepted as quietly as one already removed.
    Utilities::removeScroll("elsewhere");
    // The replaced region was never torn down.
    EXPECT_EQ(first->parent(), firstArea);
    EXPECT_EQ(first->scrollRect(), (Rect{0, 0, 320, 480}));
    EXPECT_EQ(firstArea->numChildren(), 4); // fill, content, two bars
    // Dragging from 300 up to 200 moves the content by 100, so the first controller still reacts
    // to input although its record is gone.
    backend.press(160, 300);
    backend.move(160, 200);
    runtime.run(2);
    EXPECT_EQ(firstController->scrollPosition(), (Point{0, 100}));
}

} // namespace
