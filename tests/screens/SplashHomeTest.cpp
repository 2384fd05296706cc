#include "app/Global.h"
#include "app/Main.h"
#include "platform/display/Clip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "screens/HomeScreen.h"
#include "screens/SplashScreen.h"
#include "tests/harness/InstallCopy.h"
#include "tests/screens/ScreensTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace screenstest;

TEST(Splash, PlaysTheLogoOnceAtFullHeightThenShowsHome) {
    AppHarness app;
    app.frames(1);
    EXPECT_EQ(app.scene(), "SplashScreen");
    ASSERT_TRUE(app.runUntil([] { return SplashScreen::m_logoMc != nullptr; }));
    const auto logo = std::dynamic_pointer_cast<Clip>(SplashScreen::m_logoMc);
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->height(), Global::_height, 0.5);
    EXPECT_NEAR(logo->x(), Global::stageCenterX, 0.01);
    EXPECT_NEAR(logo->y(), Global::stageCenterY, 0.01);

    ASSERT_TRUE(app.runUntil([&] { return app.scene() == "HomeScreen"; }));
    // The home screen starts loading in the tick on which the logo reaches its last frame.
    EXPECT_EQ(logo->currentFrame(), logo->totalFrames());
    EXPECT_EQ(logo->parent(), nullptr);
    // The music switch is on by default: the music starts with the home screen.
    ASSERT_TRUE(app.runUntil([&] { return app.audio.musicActive(); }));
    EXPECT_EQ(app.audio.musicPlayed(), std::vector<std::string>{"Sounds/Coloring pages.mp3"});
}

struct BrokenScreenFile {
    const char* name;
    const char* file;
    std::optional<std::string> content; // none: the file is missing
    const char* why;                    // in the install fault
};

class BrokenScreenFileTest : public ::testing::TestWithParam<BrokenScreenFile> {};

// Without its logo or home picture the app would stay blank for ever: it ends instead, after the frame that
// found out, with the file and the reason.
TEST_P(BrokenScreenFileTest, EndsTheAppWithTheFileAndTheReason) {
    const auto& c = GetParam();
    InstallCopy install;
    if (c.content)
        install.replace(c.file, *c.content);
    else
        install.remove(c.file);
    HarnessOptions options;
    options.installFolder = install.folder;
    AppHarness app(options);
    ASSERT_TRUE(app.runUntil([&] { return app.quit(); }, 1200));
    const auto& fault = app.runtime.application().installFault();
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(c.file), std::string::npos) << *fault;
    EXPECT_NE(fault->find(c.why), std::string::npos) << *fault;
    EXPECT_EQ(app.logged("failed loading splashscreen"), std::string(c.file) == "AppLogo.json");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScreenFileTest,
    ::testing::Values(
        BrokenScreenFile{"LogoMissing", "AppLogo.json", std::nullopt, "is neither in the install folder"},
        BrokenScreenFile{"LogoUndecodable", "AppLogo.json", "{ not a clip", "not a valid JSON document"},
        BrokenScreenFile{
            "LogoWithoutItsClip", "AppLogo.json",
            R"({"format": "orvane-clip", "version": 1, "root": "R", "symbols": {"R": {"type": "clip", "children": []}}})",
            "no clip 'mainLogo'"},
        BrokenScreenFile{"HomeMissing", "HomeScreen.json", std::nullopt, "is neither in the install folder"},
        BrokenScreenFile{"HomeUndecodable", "HomeScreen.json", "", "not a valid JSON document"},
        BrokenScreenFile{
            "HomeWithoutItsClip", "HomeScreen.json",
            R"({"format": "orvane-clip", "version": 1, "root": "R", "symbols": {"R": {"type": "clip", "children": []}}})",
            "no clip 'playMc'"}),
    [](const auto& p) { return std::string(p.param.name); });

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
