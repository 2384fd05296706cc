// The game screen's set-up, layout and exit.
#include "app/Main.h"
#include "app/SupportedPlatforms.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

// Stacking in the game container, bottom first.
std::vector<const DisplayObject*> stacking(const Vantrel& game) {
    // The raw pointers are borrowed from the container's child list, so the result must not be
    // used after a child is removed and freed.
    std::vector<const DisplayObject*> order;
    for (const auto& child : game.gameContainer()->children())
        order.push_back(child.get());
    return order;
}

// One platform name to open the game with, and whether a camera button is expected there. The view
// does not own its text, so the text must outlive the test run.
struct PlatformCase {
    std::string_view platform;
    bool camera;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PlatformCase.
void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << c.platform;
}

class SetUp : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(SetUp, BuildsTheScreenInOrderAndStacking) {
    OpenGame g(3, HarnessOptions{}, std::string(GetParam().platform));
    const Vantrel& game = *g.game;

    EXPECT_EQ(Vantrel::Instance, g.game.get());
    EXPECT_EQ(g.app->scene(), "GameScreen");
    EXPECT_TRUE(g.app->runtime.gestures().enabled());
    // The stage's last child is drawn on top, so nothing else on the stage may lie over the game
    // container.
    EXPECT_EQ(g.app->stage().children().back().get(), game.gameContainer());

    std::vector<const DisplayObject*> expected{
        game.gameBG(),         game.character(),      game.glitterAnimation(), game.glitterMask(),
        game.glitterPallete(), game.patternPallete(), game.shapePallete(),     game.tickMarkBtn()};
    // The camera button belongs between the tick and home buttons, so this step must stay between
    // the two groups. Pushed any later, it would make the order comparison fail on the platform
    // that has it.
    if (GetParam().camera)
        expected.push_back(game.cameraButton());
    // The casts give the braced list one element type, which a range-for over it needs.
    for (const DisplayObject* object : {static_cast<const DisplayObject*>(game.homeButton()),
                                        static_cast<const DisplayObject*>(game.colorSelector()),
                                        static_cast<const DisplayObject*>(game.optionsPallete())})
        expected.push_back(object);
    EXPECT_EQ(stacking(game), expected);
    EXPECT_EQ(game.cameraButton() != nullptr, GetParam().camera);

    // The glitter tool is chosen with its default item; the other kinds have theirs.
    EXPECT_EQ(game.selectedTool(), "glitter");
    EXPECT_EQ(game.selectedGlitter(), "glitter_5");
    EXPECT_EQ(game.selectedPattern(), "pattern_glitter_5");
    EXPECT_EQ(game.selectedShape(), "shape_glitter_5");
    for (auto [tool, label] :
         {std::pair{"glitter", "glitter_5"}, std::pair{"pattern_glitter", "pattern_glitter_5"},
          std::pair{"shape_glitter", "shape_glitter_5"}}) {
        // Casting to a reference throws std::bad_cast when the child is not a Clip, so a wrong
        // type ends the test instead of giving a null to check for.
        auto& inner = dynamic_cast<Clip&>(*g.toolContainer(tool).getChildByName("innerColor"));
        EXPECT_EQ(inner.currentFrameLabel(), label) << tool;
    }
    EXPECT_TRUE(game.glitterPallete()->visible());
    EXPECT_FALSE(game.patternPallete()->visible());
    EXPECT_FALSE(game.shapePallete()->visible());

    // Each strip's list holds its colorScroller's children in child order.
    for (auto [strip, list] : {std::pair{game.glitterPallete(), game.glitterArray()},
                               std::pair{game.patternPallete(), game.patternArray()},
                               std::pair{game.shapePallete(), game.shapeArray()}}) {
        const auto& items = dynamic_cast<Container&>(*strip->getChildByName("colorScroller")).children();
        EXPECT_EQ(*list, items);
    }

    // Every part's area is listed, in the page's child order, and made transparent.
    std::vector<DisplayObject*> areas;
    // The name may hold "part" at any position. The expected list is built from the page itself,
    // so the comparison below catches a skipped, repeated or reordered area.
    for (const auto& child : game.character()->children())
        if (child->name().find("part") != std::string::npos)
            areas.push_back(dynamic_cast<Container&>(*child).getChildByName("area"));
    EXPECT_EQ(game.colorAreas(), areas);
    for (auto* area : areas)
        EXPECT_EQ(area->alpha(), 0);

    // Neither the sparkle overlay nor its mask takes a touch over the page.
    const auto [area, spot] = g.roomySpot();
    // Stops here because a null area would equal the result of a touch that hits nothing, and the
    // next check would then pass for the wrong reason.
    ASSERT_NE(area, nullptr);
    // The overlay and its mask stand above the page in the stacking checked earlier, so the hit
    // reaches the area only if both let it through. The area must also stay touchable at alpha 0.
    EXPECT_EQ(g.app->stage().hitTarget(spot).get(), area);

    // The drawing tools start at 0.8; the chosen one grows to 0.95.
    for (const char* tool : {"pattern_glitter", "shape_glitter", "eraser"})
        EXPECT_DOUBLE_EQ(g.tool(tool).scaleX(), 0.8) << tool;
    // The growth takes time, so the glitter tool is measured only after this wait. That is also
    // why the loop above, which runs before it, leaves that tool out.
    g.app->wait(300);
    EXPECT_DOUBLE_EQ(g.tool("glitter").scaleX(), 0.95);
    EXPECT_DOUBLE_EQ(g.tool("glitter").scaleY(), 0.95);
    EXPECT_EQ(g.game->previousTarget(), &g.tool("glitter"));
    EXPECT_EQ(g.soundCount("Sounds/color tube select.mp3"), 1);
}

// The platform text becomes part of the test name, so it may hold only letters, digits and
// underscores and must differ between cases.
INSTANTIATE_TEST_SUITE_P(Platforms, SetUp,
                         ::testing::Values(PlatformCase{SupportedPlatforms::ANDROID, true},
                                           PlatformCase{SupportedPlatforms::AMAZON, false}),
                         [](const auto& c) { return std::string(c.param.platform); });

struct StageSize {
    int width, height;
};

void PrintTo(const StageSize& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class Layout : public ::testing::TestWithParam<StageSize> {};

TEST_P(Layout, SizesAndPlacesFollowTheStage) {
    const auto [W, H] = GetParam();
    HarnessOptions options;
    options.width = W;
    options.height = H;
    OpenGame g(7, options);
    const Vantrel& game = *g.game;
    const double CX = std::floor(W / 2.0), CY = std::floor(H / 2.0);
    // The tolerance grows with the stage: 0.00072 at a height of 720 and 0.00108 at 1080.
    const double eps = 1e-6 * H;

    struct Row {
        const char* what;
        const DisplayObject* object;
        double height, x, y;
    };
    const Clip& page = *game.character();
    const Clip& options_ = *game.optionsPallete();
    const Clip& glitter = *game.glitterPallete();
    const Clip& tick = *game.tickMarkBtn();
    const Clip& camera = *game.cameraButton();
    const Clip& home = *game.homeButton();
    const auto* glitter5 =
        dynamic_cast<const Container&>(*glitter.getChildByName("colorScroller")).getChildByName("glitter_5");
    // The glitter strip is placed while the tools still stand at full size, the other two after the
    // tools were set to 0.8; the sparkle overlay's own height is its size before its mask cuts it.
    const auto sized = [&](std::string_view symbol, double fraction) {
        // A fresh copy gives the symbol's size straight after scaling, untouched by what the game
        // later did to its own instance.
        auto fresh = EmbeddedGameAssets::make(symbol);
        Utilities::scalingHeight(*fresh, fraction);
        return fresh;
    };
    const double paletteAtFirst = sized("OptionsPallete", 0.96)->width();
    // This left edge uses the palette's width before the tools shrank, the next one its width now.
    // The glitter strip is checked against the first, the pattern and shape strips against the
    // second.
    const double optionsLeftAtFirst = options_.x() - paletteAtFirst;
    const double optionsLeft = options_.x() - options_.width();
    const auto& overlay = *game.glitterAnimation();
    const auto overlayUnmasked = sized("GlitterAnim", 0.9);
    // Some rows build on the measured place of another object: tick on the strip, camera on the
    // tick, marker on the strip and glitter_5. They check relative placing, so a misplaced strip
    // fails its own row only. At a height of 720 the page is 540 high with its centre at 340.38,
    // which puts its top edge at 70.38.
    const std::vector<Row> rows{
        {"background", game.gameBG(), 1.1 * H, CX, CY},
        // Centre at 0.47275 H, top edge at 0.09775 H.
        {"page", &page, 0.75 * H, W / 2.0 - page.width() / 8, 0.47275 * H},
        {"options palette", &options_, 0.96 * H, W - paletteAtFirst / 2 - 0.015 * H, CY},
        {"glitter strip", &glitter, 9.3 * H, optionsLeftAtFirst - glitter.width() * 0.86, 0},
        {"pattern strip", game.patternPallete(), 9.3 * H, optionsLeft - game.patternPallete()->width() * 0.88,
         0},
        {"shape strip", game.shapePallete(), 9.3 * H, optionsLeft - game.shapePallete()->width() * 0.88, 0},
        {"tick", &tick, 0.1 * H, glitter.x() - tick.width() * 0.95, tick.width() * 0.51},
        {"camera", &camera, 0.1 * H, tick.x() - tick.width() * 1.2, camera.width() * 0.51},
        {"home", &home, 0.1 * H, home.width() * 0.9, home.width() * 0.51},
        {"marker", game.colorSelector(), 0.075 * H, glitter.x() + glitter.width() / 2,
         glitter5->localToGlobal({0, 0}).y},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.object->height(), row.height, eps);
        EXPECT_NEAR(row.object->x(), row.x, eps);
        EXPECT_NEAR(row.object->y(), row.y, eps);
    }
    EXPECT_NEAR(page.y() - page.height() / 2, 0.09775 * H, eps);
    EXPECT_NEAR(overlayUnmasked->height(), 0.9 * H, eps);
    EXPECT_DOUBLE_EQ(overlay.scaleY(), overlayUnmasked->scaleY());
    EXPECT_NEAR(overlay.x(), page.x(), eps);
    EXPECT_NEAR(overlay.y(), page.y(), eps);

    // The page box is the page's size right after it was scaled; the overlay's mask covers 96% of it.
    EXPECT_NEAR(game.photoPoint().x, page.width(), eps);
    EXPECT_NEAR(game.photoPoint().y, page.height(), eps);
    // The mask starts 0.47 of the page's size before the page's position and is 0.96 long, so it
    // ends 0.49 after it and is not quite centred. At a stage height of 720 it runs from 86.58 to
    // 604.98.
    const Rect mask = game.glitterMask()->bounds(nullptr);
    EXPECT_NEAR(mask.x, page.x() - 0.47 * page.width(), eps);
    EXPECT_NEAR(mask.y, page.y() - 0.47 * page.height(), eps);
    EXPECT_NEAR(mask.width, 0.96 * page.width(), eps);
    EXPECT_NEAR(mask.height, 0.96 * page.height(), eps);
}

// The two stages have different proportions, 16:9 and 20:9, so a size taken from the width instead
// of the height shows up in one of them.
INSTANTIATE_TEST_SUITE_P(Stages, Layout, ::testing::Values(StageSize{1280, 720}, StageSize{2400, 1080}),
                         [](const auto& c) {
                             return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

// How the second request to leave arrives while the exit delay runs.
enum class Second { HomeTap, Goback };

// The Leaving suite also builds its test names from this text through PrintToString, so it must
// stay free of spaces and punctuation.
void PrintTo(Second second, std::ostream* out) {
    *out << (second == Second::HomeTap ? "HomeTap" : "Goback");
}

class Leaving : public ::testing::TestWithParam<Second> {};

TEST_P(Leaving, StartsOnceAndTearsEverythingDown) {
    OpenGame g(2);
    g.app->frames(2);
    // Shared ownership keeps the container alive through the teardown. The game's own getter
    // returns null by then, so the emptied container can be inspected only through this pointer.
    const auto containerKeep =
        std::static_pointer_cast<Container>(g.game->gameContainer()->shared_from_this());
    const Point home = AppHarness::centreOf(*g.game->homeButton());
    // The baseline for two later checks: one extra timer while the exit delay runs, and none left
    // over at the end.
    const std::size_t timersBefore = g.app->runtime.timers().pendingCount();

    g.app->tap(home);
    EXPECT_EQ(g.game->phase(), Vantrel::Phase::Leaving);
    const auto overlay = Main::getInstance().loadingScreen;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(g.app->scene(), "GameScreen");
    // Still inside the exit delay, so the second request meets a screen that is already leaving.
    g.app->wait(200);
    if (GetParam() == Second::HomeTap)
        g.app->tap(home);
    else
        g.game->goback();
    EXPECT_EQ(Main::getInstance().loadingScreen, overlay);
    // Exactly one timer more than before the first tap: the second request has not scheduled
    // another exit.
    EXPECT_EQ(g.app->runtime.timers().pendingCount(), timersBefore + 1);

    // Brings the total since the first tap to 550, by which time the delay must have run out.
    g.app->wait(350);
    EXPECT_EQ(g.game->phase(), Vantrel::Phase::Gone);
    EXPECT_EQ(Vantrel::Instance, nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    EXPECT_EQ(containerKeep->parent(), nullptr);
    EXPECT_EQ(containerKeep->numChildren(), 0);
    EXPECT_EQ(g.game->gameContainer(), nullptr);
    EXPECT_TRUE(g.game->coloringHistory().empty());
    // The page grid came up and took the loading overlay away.
    EXPECT_EQ(Main::getInstance().loadingScreen, nullptr);
    EXPECT_EQ(overlay->parent(), nullptr);
    // The loading overlay takes the second tap.
    EXPECT_EQ(g.soundCount("Sounds/back button.mp3"), 1);

    // Nothing of the screen runs afterwards.
    g.app->wait(1000);
    EXPECT_EQ(g.app->runtime.timers().pendingCount(), timersBefore);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
}

INSTANTIATE_TEST_SUITE_P(SecondRequests, Leaving, ::testing::Values(Second::HomeTap, Second::Goback),
                         [](const auto& c) { return ::testing::PrintToString(c.param); });

TEST(Leaving, LateCompletionsAndAFingerStillDownChangeNothing) {
    OpenGame g(1);
    g.app->frames(2);
    // Keeps the page alive after the teardown so that its listeners and parent can still be
    // checked.
    const auto page = std::static_pointer_cast<Clip>(g.game->character()->shared_from_this());
    const auto [area, spot] = g.roomySpot();
    ASSERT_NE(area, nullptr);

    // A finger goes down on the page, a texture load starts, and the teardown comes before either ends.
    g.app->press(spot.x, spot.y);
    ASSERT_EQ(g.game->coloringHistory().size(), 1u);
    g.game->selectTool(&g.tool("shape_glitter"));
    g.game->goback();
    // The teardown is called directly, with no frame run since the press, so the press, the
    // texture load and the exit delay are all still open when it happens.
    g.game->removeAllStiff();

    g.app->frames(3);
    g.app->move(spot.x + 20, spot.y);
    g.app->release(spot.x + 20, spot.y);
    // Longer than the 550 within which the test above sees an exit finish, so a delay that
    // survived the teardown would have fired by now.
    g.app->wait(600);
    EXPECT_EQ(g.game->phase(), Vantrel::Phase::Gone);
    // A load that finished late must not store its bitmap in the torn-down screen.
    EXPECT_EQ(g.game->glitterBitmapData(), nullptr);
    EXPECT_FALSE(page->hasListener(EventType::PointerDown));
    EXPECT_FALSE(page->hasListener(EventType::PointerMove));
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");

    // The screen object let go of itself: dropping the last outside reference destroys it.
    std::weak_ptr<Vantrel> weak = g.game;
    // Drops the test's own reference. A timer, listener or load callback still owning the screen
    // would keep the weak pointer from expiring.
    g.game.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
