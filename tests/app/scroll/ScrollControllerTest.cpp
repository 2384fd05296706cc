#include "app/scroll/ScrollController.h"

#include "app/scroll/RectangleSprite.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orvane;

namespace {

constexpr double kStageW = 320, kStageH = 480;

// One axis of the scroller, written from the step formulas: positions, t-1/t-2 and the smoothed speed.
struct AxisModel {
    double size;   // content rect's length
    double window; // window's length
    double pos = 0, t1 = 0, t2 = 0, speed = 0;

    double high() const { return size - window; }
    bool beyondLow(double p) const { return p < 0; }
    bool beyondHigh(double p) const { return p > std::max(high(), 0.0); }
    bool settled() const { return speed == 0 && !beyondLow(pos) && !beyondHigh(pos); }

    void moveTo(double target, double dt, bool stop) {
        double d = target - pos;
        if (std::abs(d) < 1 && target != 0 && target != high())
            d = 0, target = pos;
        if (std::abs(d) > 6 * dt)
            d = std::copysign(6 * dt, d), target = pos + d;
        pos = target;
        if (stop) {
            speed = 0, t1 = t2 = pos;
            return;
        }
        speed = 0.5 * (d / dt + speed);
        if (std::abs(speed) < 0.01)
            speed = 0;
        t2 = t1, t1 = pos;
    }
    void finger(double fingerDelta, double dt) {
        double d = beyondLow(pos) || beyondHigh(pos) ? fingerDelta / 2 : fingerDelta;
        moveTo(pos + d, dt, false);
    }
    void free(double dt) {
        double f = 0.0001, k = 0, anchor = 0;
        if (beyondLow(pos))
            f = 3, k = 0.03, anchor = 10;
        else if (beyondHigh(pos))
            f = 3, k = 0.03, anchor = high() - 10;
        double p =
            (t1 * (f / dt + 2 / (dt * dt)) - t2 / (dt * dt) + k * anchor) / (1 / (dt * dt) + f / dt + k);
        bool stop = false;
        if (t1 < 0 && p > 0)
            p = 0, stop = true;
        else if (t1 > high() && p < high())
            p = high(), stop = true;
        moveTo(p, dt, stop);
    }
};

struct ScrollTest : ::testing::Test {
    AppHarness app{HarnessOptions::unbooted(static_cast<int>(kStageW), static_cast<int>(kStageH))};
    HeadlessBackend& backend = app.backend;
    Runtime& runtime = app.runtime;
    std::shared_ptr<RectangleSprite> area;
    std::shared_ptr<Sprite> content;
    std::shared_ptr<Sprite> tile; // the one item of the list, covering its whole drawing
    std::unique_ptr<ScrollController> scroller = std::make_unique<ScrollController>();
    std::vector<std::string> tileEvents;
    Listener onTileUp, onTileTap;
    std::int64_t lastStep = 0;

    // A list of one tile drawn from y = top, `height` long, in a full-stage touch area.
    void build(double height, double top = 0) {
        area = std::make_shared<RectangleSprite>(0x000000, 0, 0, kStageW, kStageH, 0);
        runtime.stage().addChild(area);
        content = std::make_shared<Sprite>();
        tile = std::make_shared<Sprite>();
        tile->graphics().beginFill(0x3366cc);
        tile->graphics().drawRect(0, top, kStageW, height);
        tile->graphics().endFill();
        content->addChild(tile);
        area->addChild(content);
        onTileUp = tile->on(EventType::PointerUp, [this](Event&) { tileEvents.push_back("up"); });
        onTileTap = tile->on(EventType::Tap, [this](Event&) { tileEvents.push_back("tap"); });
        scroller->horizontalScrollingEnabled = false;
        scroller->addScrollControll(content, area, {0, 0, kStageW, kStageH});
    }
    // Runs one frame and gives the time since the previous frame step of the scroller's axis model.
    double frame() {
        runtime.run(1);
        double dt = static_cast<double>(runtime.clock().now() - lastStep);
        lastStep = runtime.clock().now();
        return dt;
    }
    void idle(int frames) { runtime.run(static_cast<std::uint64_t>(frames)); }
    double y() const { return scroller->scrollPosition().y; }
    // Starts a glide down the list: a press and two moves of 20 units, then the release.
    void flick() {
        backend.press(160, 400);
        idle(1);
        backend.move(160, 380);
        idle(1);
        backend.move(160, 360);
        idle(1);
        backend.release(160, 360);
        idle(1);
    }
};

// --- Trajectories against the axis model ---

struct TrajectoryCase {
    const char* name;
    double contentHeight;
    double top;                  // where the drawing begins
    std::optional<double> start; // scrollTo before the press
    double pressY;
    std::vector<double> fingerYs; // one move per frame after the press
    double finalY;
    double passSign; // +1 when the motion comes from positions lower than finalY, -1 from higher
    double maxPast;  // how far it may run past finalY before it settles
};

void PrintTo(const TrajectoryCase& c, std::ostream* out) {
    *out << c.name;
}

struct TrajectoryTest : ScrollTest, ::testing::WithParamInterface<TrajectoryCase> {};

TEST_P(TrajectoryTest, FollowsTheStepFormulasAndEndsExactlyOnTheEdge) {
    const TrajectoryCase& c = GetParam();
    build(c.contentHeight, c.top);
    AxisModel model{c.contentHeight, kStageH};
    EXPECT_EQ(scroller->contentBounds(), (Rect{0, 0, kStageW, c.contentHeight}));
    idle(3);
    if (c.start) {
        scroller->scrollTo({0, *c.start});
        model.pos = model.t1 = model.t2 = *c.start;
        idle(5);
        EXPECT_EQ(y(), *c.start) << "scrollTo starts no motion";
        EXPECT_FALSE(scroller->isFrameLoopRunning());
    }
    double finger = c.pressY;
    backend.press(160, finger);
    if (c.fingerYs.empty()) {
        // A tap: the release in the press's frame stops all motion, then the tick's free step runs.
        backend.release(160, finger);
        model.speed = 0, model.t1 = model.t2 = model.pos;
        model.free(frame());
    } else {
        model.finger(0, frame());
        for (double next : c.fingerYs) {
            backend.move(160, next);
            model.finger(finger - next, frame());
            ASSERT_NEAR(y(), model.pos, 1e-9);
            finger = next;
        }
        backend.release(160, finger);
        model.free(frame());
    }
    double past = 0;
    int frames = 0;
    while (!model.settled() && frames++ < 2000) {
        ASSERT_NEAR(y(), model.pos, 1e-9) << "frame " << frames;
        ASSERT_TRUE(scroller->isFrameLoopRunning());
        model.free(frame());
        past = std::max(past, c.passSign * (y() - c.finalY));
    }
    ASSERT_TRUE(model.settled());
    EXPECT_EQ(y(), c.finalY);
    EXPECT_EQ(model.pos, c.finalY);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
    EXPECT_TRUE(area->mouseChildren());
    EXPECT_LE(past, c.maxPast);
    idle(10);
    EXPECT_EQ(y(), c.finalY);
}

INSTANTIATE_TEST_SUITE_P(
    Scroll, TrajectoryTest,
    ::testing::Values(
        // 20 units a frame down a 2000-unit list glides to the high edge (1520), passes it by less than a
        // step's displacement and settles on it.
        TrajectoryCase{"GlideReachesHighEdge", 2000, 0, {}, 400, {380, 360}, 1520, 1, 20},
        // Pulled 60 past the low edge, then 30 more at half rate; springs back onto 0 without swinging.
        TrajectoryCase{"DragPastLowEdgeSpringsBack", 2000, 0, {}, 100, {160, 220}, 0, 1, 0},
        // A list shorter than the window: everything but 0 is beyond an edge; from above it swings past
        // 0 and comes back to it.
        TrajectoryCase{"ShortContentReturnsToLowEdge", 300, 0, {}, 400, {340, 280}, 0, -1, 20},
        // Left beyond the low edge by scrollTo; a tap lets the free steps bring it back.
        TrajectoryCase{"ScrollToBeyondEdgeComesBackAfterTap", 2000, 0, -200, 240, {}, 0, 1, 0},
        // A drawing that begins at y = 100 still scrolls over 0 .. Hc - h.
        TrajectoryCase{"DrawingWithTopGap", 2000, 100, {}, 400, {380, 360}, 1520, 1, 20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollTest, DragPastAnEdgeMovesByHalfTheFinger) {
    build(2000);
    idle(3);
    backend.press(160, 100);
    idle(1);
    backend.move(160, 160); // from the edge: the full 60
    idle(1);
    EXPECT_EQ(y(), -60);
    backend.move(160, 220); // beyond it: half
    idle(1);
    EXPECT_EQ(y(), -90);
}

TEST_F(ScrollTest, ShortContentSwingsPastTheLowEdgeWhenComingFromAbove) {
    build(300);
    idle(3);
    backend.press(160, 400);
    idle(1);
    backend.move(160, 340);
    idle(1);
    backend.release(160, 340);
    double lowest = 0;
    for (int i = 0; i < 30 && scroller->isFrameLoopRunning(); ++i) {
        idle(1);
        lowest = std::min(lowest, y());
    }
    EXPECT_LT(lowest, 0);
    EXPECT_EQ(y(), 0);
    EXPECT_FALSE(scroller->verticalScrollBar()->visible());
}

// --- Finger steps ---

struct FingerCase {
    const char* name;
    std::vector<double> moves; // finger y per frame after a press at 400
    // Expected position from the frame durations of the moves.
    double (*expected)(const std::vector<double>& dts);
};

void PrintTo(const FingerCase& c, std::ostream* out) {
    *out << c.name;
}

struct FingerTest : ScrollTest, ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerTest, MoveRuleDropsAndCaps) {
    build(4000);
    idle(3);
    backend.press(160, 400);
    frame();
    std::vector<double> dts;
    for (double next : GetParam().moves) {
        backend.move(160, next);
        dts.push_back(frame());
    }
    EXPECT_DOUBLE_EQ(y(), GetParam().expected(dts));
}

INSTANTIATE_TEST_SUITE_P(
    Scroll, FingerTest,
    ::testing::Values(
        // Half a unit per frame never moves the content, and the lost movement is not carried on.
        FingerCase{"SlowDragIsDropped",
                   {399.5, 399, 398.5, 398, 397.5, 397, 396.5, 396},
                   [](const std::vector<double>&) { return 0.0; }},
        // 300 units in one frame: at most 6 units per ms of that frame; the rest is lost.
        FingerCase{"FastDragIsCapped", {100}, [](const std::vector<double>& dts) { return 6 * dts[0]; }},
        FingerCase{"CapAppliesPerStep",
                   {100, 0},
                   [](const std::vector<double>& dts) { return 6 * dts[0] + 6 * dts[1]; }}),
    [](const auto& param) { return std::string(param.param.name); });

// A press during a glide catches it: released at once or after holding still, the list stays where it
// stood and the tile under the finger is not tapped.
struct CatchCase {
    const char* name;
    int heldFrames;
};

void PrintTo(const CatchCase& c, std::ostream* out) {
    *out << c.name;
}

struct CatchTest : ScrollTest, ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTest, TapDuringGlideStopsIt) {
    build(4000);
    idle(3);
    flick();
    idle(5);
    ASSERT_TRUE(scroller->isFrameLoopRunning());
    ASSERT_FALSE(area->mouseChildren()) << "a moving list keeps taps from its items";
    double stoppedAt = y();
    ASSERT_GT(stoppedAt, 100);

    backend.press(160, 200);
    if (GetParam().heldFrames > 0) {
        idle(GetParam().heldFrames);
        EXPECT_EQ(y(), stoppedAt);
        // The speed halves at each step of the still finger; then the items take input again.
        EXPECT_EQ(scroller->speed(), (Point{0, 0}));
        EXPECT_TRUE(area->mouseChildren());
        EXPECT_TRUE(scroller->isFrameLoopRunning()) << "the loop runs until the release";
    }
    backend.release(160, 200);
    idle(3);
    EXPECT_EQ(y(), stoppedAt);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
    std::vector<std::string> expectedTile;
    if (GetParam().heldFrames > 0)
        expectedTile = {"up"}; // the release reaches the item, yet the press went to the area: no tap
    EXPECT_EQ(tileEvents, expectedTile);
}

INSTANTIATE_TEST_SUITE_P(Scroll, CatchTest,
                         ::testing::Values(CatchCase{"ReleasedInThePressFrame", 0},
                                           CatchCase{"HeldStillFirst", 10}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollTest, StillFingerAtTheEndOfADragHandsInputBackToTheItems) {
    build(4000);
    idle(3);
    backend.press(160, 400);
    idle(1);
    backend.move(160, 300);
    idle(1);
    EXPECT_FALSE(area->mouseChildren());
    int steps = 0;
    while (!area->mouseChildren() && steps < 20) {
        double before = scroller->speed().y;
        idle(1);
        ++steps;
        if (scroller->speed().y != 0) {
            EXPECT_DOUBLE_EQ(scroller->speed().y, before / 2);
        }
    }
    EXPECT_TRUE(area->mouseChildren());
    EXPECT_GT(steps, 2);
    EXPECT_EQ(y(), 100);
    backend.release(160, 300);
    idle(1);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
    // The press reached the tile while the list stood still, and so does the release.
    EXPECT_EQ(tileEvents, (std::vector<std::string>{"up", "tap"}));
}

// Press, move and release between two ticks on a list that has stood still for seconds.
struct FlickCase {
    const char* name;
    double releaseY;
};

void PrintTo(const FlickCase& c, std::ostream* out) {
    *out << c.name;
}

struct FlickTest : ScrollTest, ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, ReleaseBeforeAnyFrameStepMovesByTheRecordedFingerOnly) {
    build(4000);
    idle(300);
    backend.press(160, 400);
    backend.move(160, 350);
    backend.release(160, GetParam().releaseY);
    idle(1);
    // Either way the recorded move of 50 is applied and nothing more: the release point is not a move,
    // and the long dt leaves no speed for a glide.
    EXPECT_EQ(y(), 50);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
    idle(5);
    EXPECT_EQ(y(), 50);
}

INSTANTIATE_TEST_SUITE_P(Scroll, FlickTest,
                         ::testing::Values(FlickCase{"AtTheLastFingerPoint", 350},
                                           FlickCase{"ElsewhereStepsAtOnce", 330}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollTest, ReleaseThatTheContainerMissesDoesNotEndTheDrag) {
    build(4000);
    // A header drawn over the top of the list, outside the touch area.
    auto header = std::make_shared<Sprite>();
    header->graphics().beginFill(0xff0000);
    header->graphics().drawRect(0, 0, kStageW, 60);
    header->graphics().endFill();
    runtime.stage().addChild(header);
    idle(3);
    backend.press(160, 300);
    idle(1);
    backend.move(160, 250);
    idle(1);
    EXPECT_EQ(y(), 50);
    backend.release(160, 30);
    idle(20);
    EXPECT_TRUE(scroller->isFrameLoopRunning());
    EXPECT_EQ(y(), 50);
    // The pointer hovering back over the list moves it as a drag would.
    backend.move(160, 200);
    idle(1);
    EXPECT_EQ(y(), 100);
    backend.release(160, 200);
    idle(200);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
}

TEST_F(ScrollTest, PointerLeavingTheContainerCountsAsARelease) {
    // A touch area smaller than the stage: leaving it below ends the drag.
    area = std::make_shared<RectangleSprite>(0x000000, 0, 0, kStageW, 300, 0);
    runtime.stage().addChild(area);
    content = std::make_shared<Sprite>();
    content->graphics().beginFill(0x3366cc);
    content->graphics().drawRect(0, 0, kStageW, 2000);
    content->graphics().endFill();
    area->addChild(content);
    scroller->addScrollControll(content, area, {0, 0, kStageW, 300});
    idle(3);
    backend.press(160, 250);
    idle(1);
    backend.move(160, 290);
    idle(1);
    EXPECT_EQ(y(), -40);
    backend.move(160, 400); // off the area: an out, then a move that no longer reaches it
    idle(1);
    // Released there: the frame's step is already a free one, springing back instead of holding at -40.
    EXPECT_GT(y(), -40);
    EXPECT_LT(y(), 0);
    backend.move(160, 100); // back over the area, but no longer dragging
    idle(100);
    EXPECT_FALSE(scroller->isFrameLoopRunning());
    EXPECT_EQ(y(), 0);
}

// --- Scroll bars ---

struct BarCase {
    double position;
    double length; // expected from max(100, h*h/Hc) less any overshoot, at least 10
    double barY;
};

void PrintTo(const BarCase& c, std::ostream* out) {
    *out << "position " << c.position;
}

struct BarTest : ScrollTest, ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, LengthAndPlaceFollowThePosition) {
    build(2000);
    scroller->scrollTo({0, GetParam().position});
    const auto& bar = scroller->verticalScrollBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), area.get());
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(scroller->horizontalScrollBar()->visible());
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_TRUE(bar->cacheAsBitmap());
    Rect drawn = bar->graphics().bounds();
    EXPECT_NEAR(drawn.height, GetParam().length, 1e-9);
    EXPECT_EQ(drawn.width, ScrollController::SCROLLBAR_THICKNESS);
    EXPECT_EQ(bar->x(), kStageW - 10 - 2);
    EXPECT_NEAR(bar->y(), GetParam().barY, 1e-9);
}

constexpr double kFreeLength = 480.0 * 480.0 / 2000.0; // 115.2
INSTANTIATE_TEST_SUITE_P(Scroll, BarTest,
                         ::testing::Values(BarCase{0, kFreeLength, 0},
                                           BarCase{760, kFreeLength, (480 - kFreeLength) * 0.5},
                                           BarCase{1520, kFreeLength, 480 - kFreeLength},
                                           // Beyond an edge the bar shortens by the overshoot.
                                           BarCase{-96, kFreeLength - 480 * 96.0 / 1520, 0},
                                           BarCase{1520 + 152, kFreeLength - 48, 480 - (kFreeLength - 48)},
                                           BarCase{-1520, 10, 0}));

TEST_F(ScrollTest, BarsFadeAfterTheStop) {
    build(2000);
    idle(3);
    flick();
    // Dragging showed the bars at full opacity; the release glides on to the edge and stops.
    for (int i = 0; i < 300 && scroller->isFrameLoopRunning(); ++i)
        idle(1);
    ASSERT_FALSE(scroller->isFrameLoopRunning());
    const auto& bar = scroller->verticalScrollBar();
    EXPECT_EQ(bar->alpha(), 1);
    idle(14); // 250 ms of delay at 60 Hz is 15 frames away, the first fade in the same frame
    EXPECT_EQ(bar->alpha(), 1);
    std::vector<double> alphas;
    for (int i = 0; i < 7; ++i) {
        idle(1);
        alphas.push_back(bar->alpha());
    }
    std::vector<double> expected{0.8, 0.6, 0.4, 0.2, 0, 0, 0};
    ASSERT_EQ(alphas.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-9) << i;
    EXPECT_EQ(scroller->horizontalScrollBar()->alpha(), 0);
    EXPECT_TRUE(bar->visible()) << "the fade changes only the opacity";
}

// --- Attachment and detachment ---

TEST_F(ScrollTest, AttachmentErrorsLogAndChangeNothing) {
    app.clearLog();
    build(2000);
    auto other = std::make_shared<Sprite>();
    area->addChild(other);
    scroller->addScrollControll(other, area, {0, 0, 10, 10});
    EXPECT_FALSE(other->scrollRect().has_value());
    EXPECT_EQ(content->scrollRect(), (Rect{0, 0, kStageW, kStageH}));

    ScrollController fresh;
    fresh.addScrollControll(nullptr, area, {0, 0, 10, 10});
    fresh.addScrollControll(other, nullptr, {0, 0, 10, 10});
    fresh.scrollTo({5, 5});
    EXPECT_EQ(fresh.givescrollPosition(), (Point{0, 0}));
    EXPECT_EQ(app.logLines(),
              (std::vector<std::string>{"ScrollController Error - This controller is already in use.",
                                        "ScrollController Error - content and container can't be null.",
                                        "ScrollController Error - content and container can't be null."}));
}

TEST_F(ScrollTest, PositionIsACopyAndDetachingUndoesEverything) {
    build(2000);
    scroller->scrollTo({0, 300});
    Point kept = scroller->givescrollPosition();
    idle(3);
    flick();
    EXPECT_EQ(kept, (Point{0, 300}));
    ASSERT_TRUE(scroller->isFrameLoopRunning());

    auto bar = scroller->verticalScrollBar();
    scroller->removeScrollControll();
    EXPECT_FALSE(content->scrollRect().has_value());
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_EQ(area->numChildren(), 2); // its fill and the content
    EXPECT_TRUE(area->mouseChildren());
    EXPECT_EQ(scroller->givescrollPosition(), (Point{0, 0}));
    scroller->scrollTo({0, 50});
    EXPECT_FALSE(content->scrollRect().has_value());
    scroller->removeScrollControll(); // nothing left to undo

    backend.press(160, 300);
    backend.move(160, 200);
    idle(30);
    EXPECT_FALSE(content->scrollRect().has_value());
    EXPECT_FALSE(area->hasListener(EventType::FrameTick));
    EXPECT_FALSE(area->hasListener(EventType::PointerDown));
}

TEST_F(ScrollTest, DestroyedControllerIsNeverCalledBack) {
    build(2000);
    idle(3);
    flick();
    scroller.reset();
    backend.press(160, 300);
    backend.move(160, 200);
    backend.release(160, 200);
    idle(40);
    EXPECT_FALSE(area->hasListener(EventType::FrameTick));
}

// --- The touch area ---

TEST_F(ScrollTest, RectangleSpriteTakesPressesAtOpacityZeroAndKeepsChildrenOpaque) {
    auto rect = std::make_shared<RectangleSprite>(0x00ff00, 10.9, 20.2, 100.7, 50.5, 0);
    runtime.stage().addChild(rect);
    EXPECT_EQ(rect->x(), 10);
    EXPECT_EQ(rect->y(), 20);
    EXPECT_EQ(rect->alpha(), 1);
    EXPECT_EQ(rect->fill()->alpha(), 0);
    EXPECT_EQ(rect->bounds(nullptr), (Rect{10, 20, 100, 50}));

    auto child = std::make_shared<Sprite>();
    child->graphics().beginFill(0xff0000);
    child->graphics().drawRect(0, 0, 20, 20);
    child->graphics().endFill();
    rect->addChild(child);

    int presses = 0;
    Listener onDown = rect->on(EventType::PointerDown, [&](Event&) { ++presses; });
    backend.press(100, 60);
    backend.release(100, 60);
    idle(1);
    EXPECT_EQ(presses, 1) << "an invisible fill still takes the press";
    EXPECT_EQ(runtime.stage().hitTarget({100, 60}).get(), rect.get());

    const PixelBuffer& pixels = runtime.renderStage();
    EXPECT_EQ(pixels.getPixel(100, 60), 0xffffffffu) << "the fill draws nothing";
    EXPECT_EQ(pixels.getPixel(15, 25), 0xffff0000u) << "children keep their own opacity";

    rect->removeChildren();
    EXPECT_EQ(runtime.stage().hitTarget({100, 60}).get(), &runtime.stage());
}

} // namespace
