/*
 * Drives a Clip through hand-built timelines and checks which frame it shows, which children it
 * holds and which frame scripts ran. Frames change either by a tick of the stage, which steps a
 * playing clip, or by a goto call; both run the scripts of the frame they enter. On a frame change
 * the clip matches the new placements with the children it already has, so most tests compare
 * object pointers to tell a kept child from a new one.
 */
#include "platform/display/Clip.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace orvane;

namespace {

// make builds a new Shape on each call, so an unchanged pointer in a test means the clip kept the
// child and did not make it again.
Placement place(std::string name, double x = 0, std::string id = {}) {
    Placement p;
    p.name = std::move(name);
    p.id = std::move(id);
    p.matrix = Matrix::translation(x, 0);
    p.make = [] { return std::make_shared<Shape>(); };
    return p;
}

// Five frames: "star" moves across frames 1-3, "moon" appears on 2-3, an unnamed id'd child on 4-5.
// Frame 3 is labelled "rest" and stops.
Timeline sample() {
    Timeline t;
    // The vector counts from 0 and the clip's frame numbers from 1, so frames[2] is frame 3.
    t.frames.resize(5);
    t.frames[0].children = {place("star", 0)};
    t.frames[1].children = {place("star", 10), place("moon")};
    t.frames[1].label = "go";
    t.frames[2].children = {place("star", 20), place("moon")};
    t.frames[2].label = "rest";
    t.frames[2].stop = true;
    t.frames[3].children = {place("", 0, "dot")};
    t.frames[4].children = {place("", 5, "dot")};
    return t;
}

// The order of the members matters: clip is initialised from stage, and it refers to an object
// that the stage holds.
struct ClipOnStage : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    Clip& clip = stage->add<Clip>(sample());
    std::vector<int> entered;

    void SetUp() override {
        // The clip already stands on frame 1 when the scripts are added, so entered starts empty
        // and gets a 1 only when the clip comes back to that frame.
        for (int f = 1; f <= 5; ++f)
            clip.addFrameScript(f, [this, f] { entered.push_back(f); });
    }
};

} // namespace

TEST_F(ClipOnStage, PlaysOneFramePerTickAndStopsOnAStopFrame) {
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 1);
    stage->advanceFrame();
    stage->advanceFrame();
    stage->advanceFrame(); // would be 4, but 3 stops
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_FALSE(clip.isPlaying());
    // The third tick adds nothing, because a stopped clip enters no frame.
    EXPECT_EQ(entered, (std::vector<int>{2, 3}));
    clip.play();
    stage->advanceFrame();
    stage->advanceFrame();
    stage->advanceFrame(); // wraps from 5 to 1
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4, 5, 1}));
}

TEST_F(ClipOnStage, GotoByNumberAndLabelRunsTheFrameScript) {
    clip.gotoAndStop("rest");
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(clip.currentLabel(), "rest");
    clip.gotoAndStop(3); // already there: nothing is entered again
    clip.gotoAndStop("nowhere");
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.gotoAndStop(99); // clamped
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(clip.currentLabel(), "rest"); // the last label at or before the frame
    // Unlike currentLabel(), this looks at the current frame alone, and frame 5 carries no label.
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndPlay("go");
    EXPECT_TRUE(clip.isPlaying());
    stage->advanceFrame();
    // "rest" enters 3, the clamped 99 enters 5, "go" enters 2 and the tick enters 3, whose stop
    // flag ends playback. The repeated 3 and the unknown label leave no entry.
    EXPECT_EQ(entered, (std::vector<int>{3, 5, 2, 3}));
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(ClipOnStage, TimelineChildrenKeepIdentityAcrossFrames) {
    // Holding a shared pointer keeps the star alive after frame 4 drops it, so its parent can
    // still be checked.
    std::shared_ptr<DisplayObject> star = clip.getChildPtrByName("star");
    ASSERT_NE(star, nullptr);
    clip.gotoAndStop(2);
    EXPECT_EQ(clip.getChildByName("star"), star.get());
    EXPECT_DOUBLE_EQ(star->x(), 10);
    ASSERT_NE(clip.getChildByName("moon"), nullptr);
    EXPECT_EQ(clip.getChildIndex(*star), 0);
    clip.gotoAndStop(4); // star and moon leave, the unnamed dot arrives
    EXPECT_EQ(clip.getChildByName("star"), nullptr);
    EXPECT_EQ(star->parent(), nullptr);
    ASSERT_EQ(clip.numChildren(), 1);
    DisplayObject* dot = clip.childAt(0);
    clip.gotoAndStop(5);
    // The dot has no name, so it is the shared id "dot" that ties its placements on frames 4 and 5
    // together.
    EXPECT_EQ(clip.childAt(0), dot);
    EXPECT_DOUBLE_EQ(dot->x(), 5);
}

TEST_F(ClipOnStage, CodeChangesAndCodeChildrenSurviveFrameChanges) {
    auto& extra = clip.add<Shape>();
    clip.gotoAndStop(2);
    DisplayObject* moon = clip.getChildByName("moon");
    moon->setX(42); // the timeline holds moon still from 2 to 3, so this stays
    clip.gotoAndStop(3);
    EXPECT_DOUBLE_EQ(moon->x(), 42);
    EXPECT_EQ(clip.childAt(clip.numChildren() - 1), &extra);
    clip.gotoAndStop(4);
    // Frame 4 dropped the star, so frame 1 has to place one again. It goes in at index 0, below
    // the child added by code, not on top of it.
    clip.gotoAndStop(1);
    EXPECT_EQ(extra.parent(), &clip);
    EXPECT_EQ(clip.getChildIndex(extra), 1); // above the timeline's star
}

TEST_F(ClipOnStage, ScriptsMayRedirectAndOnlyClipsOnTheStageStep) {
    clip.addFrameScript(2, [this] { clip.gotoAndStop(5); });
    auto offStage = std::make_shared<Clip>(sample());
    stage->advanceFrame();
    // The script's jump takes effect within the same tick, so one advanceFrame() ends on 5 and not
    // on 2.
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(offStage->currentFrame(), 1);

    Timeline single;
    // Two frames are needed here: a clip with one frame does not play anyway, which would hide the
    // effect of the stop flag.
    single.frames.resize(2);
    single.frames[0].stop = true;
    Clip stopped(single);
    EXPECT_FALSE(stopped.isPlaying()); // frame 1 carries a stop flag
    Clip oneFrame;
    EXPECT_FALSE(oneFrame.isPlaying());
}

// Masks are given by child name at two levels: Timeline::mask applies to the clip itself, and
// Placement::mask to one child, naming a sibling.
TEST(ClipMask, TimelineMaskFollowsItsChild) {
    Timeline t;
    t.frames.resize(2);
    Placement outline = place("outline");
    t.frames[0].children = {place("art"), outline};
    // "spot" goes in before "outline" and moves it from index 1 to 2, so the clip's mask cannot be
    // tracked by position.
    t.frames[1].children = {place("art"), place("spot"), outline};
    t.frames[1].children[0].mask = "spot";
    t.mask = "outline";
    Clip clip(t);
    DisplayObject* mask = clip.getChildByName("outline");
    EXPECT_EQ(clip.mask().get(), mask);
    EXPECT_EQ(mask->maskedObject(), &clip);
    clip.gotoAndStop(2);
    EXPECT_EQ(clip.getChildByName("art")->mask().get(), clip.getChildByName("spot"));
    EXPECT_EQ(clip.mask().get(), mask); // the clip's mask is the same object across frames
}
