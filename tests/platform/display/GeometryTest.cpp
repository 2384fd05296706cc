#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace orvane;

namespace {

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

// A stage holding a sprite at (100, 50) scaled 2x, with a 10x20 filled box at (5, 5) inside a child.
struct Scene : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    Sprite& outer = stage->add<Sprite>();
    Shape& box = outer.add<Shape>();

    void SetUp() override {
        outer.setPosition(100, 50);
        outer.setScale(2);
        box.graphics().beginFill(0xff0000);
        box.graphics().drawRect(0, 0, 10, 20);
        box.graphics().endFill();
        box.setPosition(5, 5);
    }
};

} // namespace

TEST_F(Scene, BoundsInEverySpace) {
    expectRect(box.localBounds(), 0, 0, 10, 20);
    expectRect(box.bounds(&outer), 5, 5, 10, 20);
    expectRect(box.bounds(nullptr), 110, 60, 20, 40);
    expectRect(box.bounds(stage.get()), 110, 60, 20, 40);
    expectRect(outer.bounds(&box), 0, 0, 10, 20); // the parent's content seen from the child
    EXPECT_DOUBLE_EQ(outer.width(), 20);
    EXPECT_DOUBLE_EQ(outer.height(), 40);
}

TEST_F(Scene, LocalGlobalRoundTripThroughRotation) {
    outer.setRotation(90);
    Point g = box.localToGlobal({1, 0});
    // Rotated a quarter turn clockwise: local +x points down the screen.
    EXPECT_NEAR(g.x, 100 - 2 * 5, 1e-9);
    EXPECT_NEAR(g.y, 50 + 2 * 6, 1e-9);
    Point back = box.globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Rotated content: bounds are the box of the turned rectangle.
    expectRect(box.bounds(nullptr), 100 - 2 * 25, 60, 40, 20);
}

TEST_F(Scene, SizeSettersScaleToReachTheSizeInTheParent) {
    struct Case {
        double rotation, width, height;
    } cases[] = {{0, 40, 10}, {0, 5, 80}, {90, 30, 60}, {180, 12, 12}, {30, 25, 35}};
    for (const Case& c : cases) {
        box.setScale(1);
        box.setRotation(c.rotation);
        box.setWidth(c.width);
        EXPECT_NEAR(box.width(), c.width, 1e-6) << c.rotation;
        box.setHeight(c.height); // when turned, this moves the width again
        EXPECT_NEAR(box.height(), c.height, 1e-6) << c.rotation;
    }
    Shape loose; // off any parent, its own scale still counts
    loose.graphics().beginFill(0);
    loose.graphics().drawRect(0, 0, 10, 10);
    loose.setScaleX(2);
    EXPECT_DOUBLE_EQ(loose.width(), 20);
    loose.setWidth(5);
    EXPECT_DOUBLE_EQ(loose.scaleX(), 0.5);
    Shape empty;
    empty.setWidth(50); // nothing to scale
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
}

TEST_F(Scene, StrokesAndCurvesCountInBounds) {
    Shape s;
    s.graphics().lineStyle(4);
    s.graphics().moveTo(0, 0);
    s.graphics().curveTo(50, 100, 100, 0); // peaks at y = 50
    expectRect(s.localBounds(), -2, -2, 104, 54);
    s.graphics().clear();
    s.graphics().beginFill(0);
    s.graphics().drawCircle(10, 10, 5);
    expectRect(s.localBounds(), 5, 5, 10, 10);
    s.graphics().clear();
    s.graphics().beginFill(0);
    s.graphics().moveTo(0, 0);
    s.graphics().arcTo(10, 10, 0, false, true, 20, 0); // sweeping clockwise on screen: over the top
    s.graphics().endFill();
    expectRect(s.localBounds(), 0, -10, 20, 10);
    s.graphics().clear();
    s.graphics().moveTo(0, 0);
    s.graphics().lineTo(30, 30);
    EXPECT_TRUE(s.localBounds().empty()); // lines without a style draw nothing
}

// Radii the arc arithmetic cannot follow (here infinite) draw the chord, so the drawing keeps finite bounds.
TEST_F(Scene, AnArcBeyondTheArithmeticDrawsItsChord) {
    Shape s;
    s.graphics().lineStyle(2);
    s.graphics().moveTo(0, 0);
    s.graphics().arcTo(INFINITY, INFINITY, 0, false, true, 20, 0);
    expectRect(s.localBounds(), -1, -1, 22, 2);
    ASSERT_EQ(s.graphics().paths().size(), 1u);
    EXPECT_EQ(s.graphics().paths()[0].commands.back().op, PathCommand::Op::Line);
}

TEST_F(Scene, ScrollRectAndMaskLimitBounds) {
    outer.setScrollRect(Rect{5, 5, 4, 4});
    expectRect(outer.bounds(nullptr), 100, 50, 8, 8);
    Point g = box.localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 100); // content is shifted so the scroll rectangle's corner sits at the origin
    outer.setScrollRect(std::nullopt);

    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 8, 8);
    outer.addChild(mask);
    outer.setMask(mask);
    expectRect(outer.bounds(&outer), 5, 5, 3, 3);
}

TEST_F(Scene, CopyingATransformKeepsSkew) {
    Shape other;
    Matrix skewed{1, 0.5, 0.25, 1, 7, 9};
    other.setTransform(skewed);
    box.copyTransformFrom(other);
    EXPECT_EQ(box.transform(), skewed);
    Matrix turned = Matrix::compose(3, 4, 2, -1, 30);
    box.setTransform(turned);
    EXPECT_NEAR(box.rotation(), 30, 1e-9);
    EXPECT_NEAR(box.scaleX(), 2, 1e-9);
    EXPECT_NEAR(box.scaleY(), -1, 1e-9);
}

TEST(Container, ReparentingOrderAndRemoval) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto child = std::make_shared<Shape>();
    auto other = std::make_shared<Shape>();
    a->addChild(child);
    a->addChild(other);
    a->addChild(child); // re-adding moves it on top
    EXPECT_EQ(a->getChildIndex(*child), 1);
    b->addChild(child);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_TRUE(b->contains(child.get()));
    a->addChildAt(child, 0);
    EXPECT_EQ(a->childAt(0), child.get());
    a->setChildIndex(*child, 5);
    EXPECT_EQ(a->childAt(1), child.get());
    EXPECT_EQ(a->removeChildAt(1), child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(a->removeChild(*child), nullptr);
    a->addChild(b);
    b->addChild(a); // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
    {
        auto owner = std::make_shared<Sprite>();
        owner->addChild(other);
    }
    EXPECT_EQ(other->parent(), nullptr); // a dying parent lets go of its children
}
