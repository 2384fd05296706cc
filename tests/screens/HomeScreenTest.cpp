// The home screen: its music, the consent flow at the first display, the promotion panel and the play button.
#include "screens/HomeScreen.h"

#include "app/Global.h"
#include "app/Main.h"
#include "platform/display/Clip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/screens/ScreensTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace screenstest;

// The home screen shown straight after the start-up.
struct Home {
    AppHarness app;
    std::vector<std::string> calls;

    // `wire` sets further hooks of the test after the harness's own wiring.
    explicit Home(std::optional<std::string> musicSwitch = std::nullopt,
                  const std::function<void()>& wire = {})
        : app(notBooted()) {
        AppHooks& hooks = AppHooks::get();
        hooks.showSplashScreen = &HomeScreen::show;
        // A consent flow that ends at once, taking its loading overlay away.
        hooks.startConsentFlow = [this] {
            calls.push_back("startConsentFlow");
            Main::getInstance().RemoveLoadingScreen();
        };
        if (musicSwitch)
            app.store("PlayAppBG").set("playBG", *musicSwitch);
        if (wire)
            wire();
        app.boot();
        EXPECT_TRUE(app.runUntil(homeShown));
        app.frames(3); // the music and the sounds load in the background
    }
};

class HomeMusic : public ::testing::TestWithParam<std::string> {};

TEST_P(HomeMusic, EachDisplayRestartsTheMusicOnlyWhenTheSwitchIsOn) {
    const bool on = GetParam() == "true";
    Home home(GetParam());
    const std::size_t once = on ? 1 : 0;
    EXPECT_EQ(home.app.audio.musicPlayed().size(), once);
    EXPECT_EQ(home.app.audio.musicActive(), on);

    // Play keeps the music running into the grid; the next home display starts it again.
    home.app.tap(Global::stageCenterX, Global::stageCenterY);
    home.app.frames(3);
    EXPECT_EQ(home.app.scene(), "SelectionScreen");
    EXPECT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(home.app.audio.soundsPlayed(), std::vector<std::string>{"Sounds/play button.mp3"});
    EXPECT_EQ(home.app.audio.musicActive(), on);
    SelectionScreen::removeAllStuff();
    ASSERT_TRUE(home.app.runUntil(homeShown));
    home.app.frames(3);
    EXPECT_EQ(home.app.audio.musicPlayed().size(), 2 * once);
}

INSTANTIATE_TEST_SUITE_P(Switch, HomeMusic, ::testing::Values("true", "false"));

TEST(Home, OnlyTheFirstDisplayOfARunStartsTheConsentFlow) {
    Home home;
    EXPECT_EQ(home.calls, std::vector<std::string>{"startConsentFlow"});
    home.app.tap(Global::stageCenterX, Global::stageCenterY);
    SelectionScreen::removeAllStuff();
    ASSERT_TRUE(home.app.runUntil(homeShown));
    EXPECT_EQ(home.calls.size(), 1u);
}

TEST(Home, ThePromotionPanelLiesAboveThePictureAndItsTapsAreNotPlay) {
    auto panel = std::make_shared<Clip>();
    auto face = std::make_shared<Sprite>();
    bool destroyed = false;
    Home home(std::nullopt, [&] {
        AppHooks& hooks = AppHooks::get();
        hooks.promotionsLoaded = [] { return true; };
        hooks.newPromotionPanel = [panel] { return panel; };
        hooks.destroyPromotionPanel = [&destroyed](Clip&) { destroyed = true; };
    });
    // A tappable face for the panel, so that a touch on it reaches the panel and not the picture.
    panel->addChild(face);
    face->graphics().beginFill(0x336699);
    face->graphics().drawRect(0, 0, 200, 200);
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(home.app.stage().childPtrAt(home.app.stage().numChildren() - 1).get(), panel->parent());

    home.app.tap(100, 100);
    EXPECT_EQ(home.app.scene(), "HomeScreen");
    home.app.tap(Global::stageCenterX, Global::stageCenterY + 200);
    EXPECT_EQ(home.app.scene(), "SelectionScreen");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST(Home, LeavingWhileTheHomeFileLoadsDropsTheLoadAndStopsTheMusic) {
    Home home;
    home.app.tap(Global::stageCenterX, Global::stageCenterY);
    SelectionScreen::removeAllStuff(); // loading the home file again
    ASSERT_TRUE(home.app.audio.musicActive());
    HomeScreen::exitApp();
    home.app.frames(30);
    EXPECT_FALSE(homeShown());
    EXPECT_FALSE(home.app.audio.musicActive());
    EXPECT_EQ(home.app.stage().numChildren(), 1u);
}

TEST(Home, ThePlayButtonPulsesAndLightsUpUnderThePointerAndStaysLitOnPlay) {
    Home home;
    auto* button = dynamic_cast<Clip*>(home.app.findNamed("playBtn"));
    ASSERT_NE(button, nullptr);
    // Held here: play takes the home picture down.
    const auto inner = std::dynamic_pointer_cast<Clip>(button->getChildPtrByName("_inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(button->isPlaying());
    EXPECT_EQ(inner->currentFrame(), 1);

    const Point over = AppHarness::centreOf(*inner);
    home.app.move(over.x, over.y);
    EXPECT_EQ(inner->currentFrame(), 2);
    home.app.move(5, 5);
    EXPECT_EQ(inner->currentFrame(), 1);

    home.app.move(over.x, over.y);
    home.app.tap(over);
    home.app.move(5, 5);
    EXPECT_EQ(inner->currentFrame(), 2);
}
