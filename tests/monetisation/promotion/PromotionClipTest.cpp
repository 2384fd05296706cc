// The page grid's promotion tiles through the harness: the clip over the grid, its close button, its link.
#include "app/AppHooks.h"
#include "app/Global.h"
#include "monetisation/AnimatedMoreApps.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "screens/SelectionScreen.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/InstallCopy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Indices of the promotion tiles in the grid.
constexpr int kMoreApp1Tile = 3;

// A promotion clip file whose "clip" has `frames` frames, and a close button.
std::string clipFile(int frames) {
    // Frame i places the box at x = i, so consecutive frames differ. With frames = 2 the text
    // holds two objects, x 0 and x 1, joined by one comma; the first gets no comma, which would
    // make the JSON invalid.
    std::string anim;
    for (int i = 0; i < frames; ++i)
        anim += std::string(i ? "," : "") + R"({"children":[{"symbol":"Box","id":"box","x":)" +
                std::to_string(i) + "}]}";
    // The tests look the parts up by the names "clip" and "closeBtn", so these must stay. The
    // frames belong to the inner "clip", while the root only holds the two children. The box is
    // 200 by 100 units, centred on its origin.
    return R"({"format":"orvane-clip","version":1,"root":"Promo","symbols":{
        "Promo":{"type":"clip","children":[{"symbol":"Anim","name":"clip"},{"symbol":"Close","name":"closeBtn"}]},
        "Anim":{"type":"clip","frames":[)" +
           anim + R"(]},
        "Close":{"type":"clip","children":[{"symbol":"Box"}]},
        "Box":{"type":"shape","paths":[{"d":"M-100 -50H100V50H-100Z","fill":"#ffcc00"}]}}})";
}

// The built page grid on the harness, the packaged clips of the first two tiles replaced when asked.
struct PromotionGrid {
    // Declared before the harness, so it is destroyed after it: the app never outlives the install
    // folder it was given.
    InstallCopy install;
    std::unique_ptr<AppHarness> app;

    explicit PromotionGrid(std::optional<std::string> firstClip = std::nullopt) {
        // The file is swapped before the harness is created on this folder, so the app cannot meet
        // the packaged clip first. Without an argument the packaged files stay as they are.
        if (firstClip)
            install.replace("MoreAppClip_1.json", *firstClip);
        HarnessOptions options;
        options.installFolder = install.folder;
        app = std::make_unique<AppHarness>(options);
        AppHooks::get().showSplashScreen = nullptr;
        app->frames(1);
        SelectionScreen::show();
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a constructor. A test
        // therefore runs on after a failure here.
        EXPECT_TRUE(app->runUntil([] { return SelectionScreen::isBuilt(); }));
    }

    void tapPromotionTile() { app->tap(*SelectionScreen::m_vantrelArray.at(kMoreApp1Tile)); }
    // Runs frames until the clip is on the stage; held, so that it outlives its promotion.
    std::shared_ptr<Clip> shown() {
        // On a timeout this records a failure and returns null, which is why callers that use the
        // clip check it with ASSERT_NE first.
        EXPECT_TRUE(app->runUntil([] { return AnimatedMoreApps::m_moreAppClip != nullptr; }));
        return AnimatedMoreApps::m_moreAppClip;
    }
    std::vector<std::string> opened() const {
        // Each entry is the address, a space and the window name, as in "<link> _self", so one
        // comparison checks both.
        std::vector<std::string> urls;
        for (const auto& call : app->urlOpener.calls)
            urls.push_back(call.url + " " + call.windowName);
        return urls;
    }
};

class CloseButton : public ::testing::TestWithParam<int> {};

// The parameter is the clip's frame count. Half of 100 is 50 and half of 101 is 50.5, so for both
// counts frame 50 still hides the button and frame 51 is the first to show it.
TEST_P(CloseButton, ShowsFromTheFrameAfterHalfWayAndStaysAfterTheLast) {
    PromotionGrid grid(clipFile(GetParam()));
    grid.tapPromotionTile();
    EXPECT_EQ(grid.app->scene(), "AnimatedMoreApps");
    const auto shown = grid.shown();
    ASSERT_NE(shown, nullptr);
    Clip& clip = *shown;
    const auto closeButton = AnimatedMoreApps::m_closeMC;
    ASSERT_NE(closeButton, nullptr);
    const DisplayObject& close = *closeButton;
    EXPECT_NEAR(clip.height(), Global::_height, 0.5);
    EXPECT_NEAR(close.height(), 0.1 * Global::_height, 0.5);
    // The highest child index is the top of the stage. Below the clip, which is as high as the
    // stage, the button could be covered.
    EXPECT_EQ(grid.app->stage().getChildIndex(close), grid.app->stage().numChildren() - 1)
        << "above the clip";

    // Stops exactly on the last hidden frame, so that the single app frame run next must advance
    // the clip by one and bring the button out.
    ASSERT_TRUE(grid.app->runUntil([&] { return clip.currentFrame() == 50; }));
    EXPECT_FALSE(close.visible());
    grid.app->frames(1);
    EXPECT_EQ(clip.currentFrame(), 51);
    EXPECT_TRUE(close.visible());
    ASSERT_TRUE(grid.app->runUntil([&] { return clip.currentFrame() == GetParam(); }));
    // Five frames beyond the end tell a stopped clip from a looping one, which would have left its
    // last frame by now.
    grid.app->frames(5);
    EXPECT_EQ(clip.currentFrame(), GetParam()) << "stopped on its last frame";
    EXPECT_TRUE(close.visible());

    grid.app->tap(close);
    EXPECT_EQ(grid.app->scene(), "SelectionScreen");
    // The clip can still be asked for its parent because the test's own pointer keeps it alive
    // after the promotion has let go of it.
    EXPECT_EQ(clip.parent(), nullptr);
    EXPECT_EQ(AnimatedMoreApps::m_closeMC, nullptr);
    EXPECT_EQ(grid.app->findNamed("closeBtn"), nullptr);
    grid.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    EXPECT_EQ(grid.app->scene(), "GameScreen") << "the grid answers again";
}

// An even and an odd count, for the rounding of the half.
INSTANTIATE_TEST_SUITE_P(Frames, CloseButton, ::testing::Values(100, 101));

class ClipLink : public ::testing::TestWithParam<std::string> {};

TEST_P(ClipLink, ATapOnTheClipOpensTheStoreLinkOfTheTargetAndTheClipPlaysOn) {
    PromotionGrid grid(clipFile(100));
    // Set once the grid is built but before the tile is tapped, so the link has to follow the
    // platform in force from then on.
    Global::platform = GetParam();
    grid.tapPromotionTile();
    const auto shown = grid.shown();
    ASSERT_NE(shown, nullptr);
    Clip& clip = *shown;
    grid.app->frames(5);
    // Drops what the tile's own tap may have played, leaving only sounds caused by the tap on the
    // clip.
    grid.app->audio.clearCalls();
    grid.app->tap(clip);
    const auto& tile = grid.app->settings.promotionTiles.at("MoreApp_1");
    EXPECT_THAT(grid.opened(), ElementsAre(tile.linkFor(GetParam()) + " _self")) << "no gate on any target";
    EXPECT_THAT(grid.app->audio.soundsPlayed(), IsEmpty());
    const int frame = clip.currentFrame();
    // Fifty more frames take the clip past the middle of its 100 frames, so the close button must
    // be out even though the link was opened in between.
    grid.app->frames(50);
    EXPECT_GT(clip.currentFrame(), frame);
    EXPECT_TRUE(AnimatedMoreApps::m_closeMC->visible());
    EXPECT_EQ(grid.app->scene(), "AnimatedMoreApps");
}

INSTANTIATE_TEST_SUITE_P(Targets, ClipLink, ::testing::Values("ANDROID", "AMAZON", "IOS"));

TEST(PromotionClip, GridTapsAreIgnoredWhileAPromotionIsUnderWay) {
    PromotionGrid grid(clipFile(100));
    grid.tapPromotionTile();
    // Only the wait matters here: the next tap must come while the clip is on the stage.
    grid.shown();
    grid.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    EXPECT_EQ(grid.app->scene(), "AnimatedMoreApps") << "no page opened beneath the clip";
}

TEST(PromotionClip, ShowWhileShownLeavesOneClipAndOneCloseButton) {
    PromotionGrid grid;
    grid.tapPromotionTile();
    const auto first = grid.shown();
    ASSERT_NE(first, nullptr);
    // Called directly, since the grid does not answer taps while a promotion is up. No frame runs
    // before the next two checks, so the old clip and button must be gone when show() returns.
    AnimatedMoreApps::show("MoreApp_2");
    EXPECT_EQ(first->parent(), nullptr) << "removed before the next file starts loading";
    EXPECT_EQ(grid.app->findNamed("closeBtn"), nullptr);
    grid.shown();
    EXPECT_EQ(grid.app->findAllNamed("clip").size(), 1u);
    EXPECT_EQ(grid.app->findAllNamed("closeBtn").size(), 1u);
    EXPECT_EQ(AnimatedMoreApps::m_moreAppName, "MoreApp_2");
}

// Ways a promotion ends without its clip ever showing.
struct EndedCase {
    std::string name;
    // Content for the first tile's clip file; nullopt keeps the packaged one.
    std::optional<std::string> file;
    bool backKeyAtOnce;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
    // messages.
    friend void PrintTo(const EndedCase& row, std::ostream* out) { *out << row.name; }
};

class EndedEarly : public ::testing::TestWithParam<EndedCase> {};

TEST_P(EndedEarly, ShowsNothingAndGivesTheGridBack) {
    PromotionGrid grid(GetParam().file);
    // Counted before the tap, so that an equal count at the end shows that nothing was left on the
    // stage.
    const int children = grid.app->stage().numChildren();
    grid.tapPromotionTile();
    // Pressed with no frame run by the test in between, while the clip is still loading.
    if (GetParam().backKeyAtOnce)
        grid.app->back();
    // A fixed number of frames, because there is no event to wait for: the point is that no clip
    // turns up.
    grid.app->frames(10);
    EXPECT_EQ(grid.app->scene(), "SelectionScreen");
    EXPECT_EQ(AnimatedMoreApps::m_moreAppClip, nullptr);
    EXPECT_EQ(AnimatedMoreApps::m_assetLoader, nullptr);
    EXPECT_EQ(grid.app->stage().numChildren(), children);
    grid.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    EXPECT_EQ(grid.app->scene(), "GameScreen") << "the grid answers again";
}

// The second row is not JSON at all. The third is well formed and has its "clip", but lacks the
// "closeBtn" that would let the user leave. The last argument turns each name into part of the
// test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Ways, EndedEarly,
    ::testing::Values(EndedCase{"BackKeyWhileLoading", std::nullopt, true},
                      EndedCase{"UndecodableFile", std::string("{ not a clip"), false},
                      EndedCase{"FileWithoutACloseButton",
                                std::string(R"({"format":"orvane-clip","version":1,"root":"P","symbols":{
                                    "P":{"type":"clip","children":[{"symbol":"A","name":"clip"}]},
                                    "A":{"type":"clip","frames":[{"children":[]},{"children":[]}]}}})"),
                                false}),
    [](const auto& row) { return row.param.name; });

} // namespace
