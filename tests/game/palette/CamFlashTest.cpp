/*
 * Checks a flash that covers the stage, loses 0.05 of its alpha each tick and removes itself after
 * twenty. The fixture lays a sprite under it and counts the presses that get through, so zero
 * means the flash took them. The second test ends flashes early, twice and without a parent, and
 * checks that a finished one is freed.
 */
#include "game/CamFlash.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/game/palette/GameFixture.h"

#include <memory>
#include <vector>

using namespace orvane;

struct FlashFixture : GameFixture {
    FlashFixture() {
        below.graphics().beginFill(0x808080);
        below.graphics().drawRect(0, 0, kWidth, kHeight);
        below.graphics().endFill();
        belowDown = below.on(EventType::PointerDown, [this](Event&) { ++belowPresses; });
    }
    Sprite& below = stage().add<Sprite>();
    Listener belowDown;
    int belowPresses = 0;
};

TEST_F(FlashFixture, CoversTheStageAndTakesItsTouchesForTwentyTicksThenRemovesItself) {
    // The fractions show that sizes are cut down to whole pixels: 960.9 by 540.5 must give 960 by
    // 540, where rounding would give a width of 961.
    auto flash = std::make_shared<CamFlash>(kWidth + 0.9, kHeight + 0.5);
    stage().addChild(flash);
    const Rect box = flash->bounds(nullptr);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, kWidth);
    EXPECT_EQ(box.height, kHeight);
    EXPECT_EQ(flash->alpha(), 1);

    backend.tap(kWidth / 2.0, kHeight / 2.0);
    // One tick short of the end: 1 - 19 * 0.05 leaves an alpha of 0.05, and the flash must still
    // block touches.
    frames(19);
    EXPECT_EQ(belowPresses, 0);
    EXPECT_EQ(flash->parent(), &stage());
    EXPECT_NEAR(flash->alpha(), 0.05, 1e-9);

    frames(1);
    EXPECT_EQ(flash->parent(), nullptr);
    EXPECT_TRUE(flash->destroyed());
    backend.tap(kWidth / 2.0, kHeight / 2.0);
    frames(1);
    EXPECT_EQ(belowPresses, 1);
}

TEST_F(FlashFixture, DestroyStopsTheFadeAndIsHarmlessTwiceAndWithoutAParent) {
    auto flash = std::make_shared<CamFlash>(100, 100);
    stage().addChild(flash);
    frames(5);
    flash->destroy();
    EXPECT_EQ(flash->parent(), nullptr);
    frames(5);
    // Five ticks took the alpha to 0.75, and the five after destroy() must not lower it.
    EXPECT_NEAR(flash->alpha(), 0.75, 1e-9);
    flash->destroy();

    // The stage may hold the only reference when the flash ends itself.
    std::weak_ptr<CamFlash> alone = flash;
    flash.reset();
    stage().addChild(std::make_shared<CamFlash>(10, 10));
    frames(20);
    EXPECT_TRUE(alone.expired());
    // The one child left is the fixture's own sprite.
    EXPECT_EQ(stage().numChildren(), 1);

    CamFlash loose(10, 10);
    loose.destroy();
    EXPECT_TRUE(loose.destroyed());
}
