/*
 * Plays Back presses and activation changes into the app on the harness, then reads the outcome
 * from the scene name, the screens' static members, the recorded sounds and the quit flag. Most
 * cases start from the page grid and move on by taps or by direct calls to a screen's static
 * methods. Because screens load and leave over several frames, frames are run or time is waited
 * between a press and the checks that depend on it. The last cases cover the sound volume and
 * music across deactivation, and a start-up in which no Back handler is registered.
 */
#include "app/Global.h"
#include "app/Main.h"
#include "app/SupportedPlatforms.h"
#include "app/Utilities.h"
#include "game/Vantrel.h"
#include "platform/display/Stage.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SettingScreen.h"
#include "screens/SplashScreen.h"
#include "tests/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

using namespace screenstest;

namespace {

// Counts exact matches, giving 0 when the item is absent.
int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

} // namespace

TEST(BackKey, OnTheSplashBeforeTheLogoQuitsAndNoHomeComes) {
    AppHarness app;
    app.frames(1);
    ASSERT_EQ(app.scene(), "SplashScreen");
    // The case depends on this early moment: one frame in, the splash is the scene but its logo is
    // not there yet.
    ASSERT_EQ(SplashScreen::m_logoMc, nullptr);
    app.back();
    EXPECT_TRUE(app.quit());
    // With the loader dropped, no late load can finish and bring up the home screen after the
    // quit.
    EXPECT_EQ(SplashScreen::m_assetLoader, nullptr);
    EXPECT_EQ(app.stage().numChildren(), 1u);
}

class BackOnHome : public ::testing::TestWithParam<bool> {};

TEST_P(BackOnHome, QuitsAndStopsTheMusicWhetherOrNotTheHomeFileHasLoaded) {
    const bool loaded = GetParam();
    Grid g;
    Global::setPlayAppBg("true");
    Utilities::playAppBgMusic();
    // The music loads in the background, so it needs a few frames before it counts as active.
    g.app->frames(3);
    ASSERT_TRUE(g.app->audio.musicActive());
    SelectionScreen::removeAllStuff(); // home, its file loading
    if (loaded) {
        ASSERT_TRUE(g.app->runUntil(homeShown));
    }
    g.app->back();
    EXPECT_TRUE(g.app->quit());
    EXPECT_FALSE(g.app->audio.musicActive());
    // Holds in both runs for different reasons: while loading the picture never came up, and once
    // loaded Back has to take it down again.
    EXPECT_FALSE(homeShown());
}

INSTANTIATE_TEST_SUITE_P(HomeFile, BackOnHome, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "Loaded" : "Loading"; });

TEST(BackKey, OnTheGridGoesHomeOnlyOnceItIsBuilt) {
    HarnessOptions options;
    // A stored picture has to be decoded first, which keeps the grid unbuilt after show and opens
    // the window for the first press.
    options.storedFiles[SelectionScreen::thumbnailName("Vantrel_2")] = pictureFile();
    Grid g(options);
    ASSERT_FALSE(SelectionScreen::isBuilt());
    g.app->back(); // the grid waits for its picture: nothing happens
    EXPECT_FALSE(g.app->quit());
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    g.built();
    g.app->back();
    g.app->frames(3);
    EXPECT_EQ(g.app->scene(), "HomeScreen");
    EXPECT_FALSE(SelectionScreen::isBuilt());
    // Two presses but one sound: the press that was ignored must stay silent too.
    EXPECT_EQ(count(g.app->audio.soundsPlayed(), "Sounds/back button.mp3"), 1);
    EXPECT_TRUE(g.app->logged("HomeScreen"));
    // Back again before the home file has loaded quits.
    g.app->back();
    EXPECT_TRUE(g.app->quit());
}

class BackInGame : public ::testing::TestWithParam<bool> {};

TEST_P(BackInGame, LeavesOnceWhateverStartedTheExit) {
    const bool homeButtonFirst = GetParam();
    Grid g;
    g.app->tap(g.tile(0));
    ASSERT_NE(Vantrel::Instance, nullptr);
    ASSERT_EQ(g.app->scene(), "GameScreen");
    g.app->frames(3);
    if (homeButtonFirst)
        g.app->tap(*Vantrel::Instance->homeButton());
    else
        g.app->back();
    // Kept to compare identity later. If the second press began another exit, a new overlay would
    // take this one's place.
    const auto overlay = Main::getInstance().loadingScreen;
    ASSERT_NE(overlay, nullptr);
    // The two starts differ here: Back switches the scene at once, while the home button leaves it
    // on the game until later.
    EXPECT_EQ(g.app->scene(), homeButtonFirst ? "GameScreen" : "SelectionScreen");
    g.app->wait(100);
    g.app->back(); // within the 500 ms: the scene is the grid's, which is not built yet
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    EXPECT_EQ(Main::getInstance().loadingScreen, overlay);
    // Together with the 100 ms above this makes 700 ms, well past the 500 ms delay, so the grid is
    // built and the page is gone.
    g.app->wait(600);
    EXPECT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(Vantrel::Instance, nullptr);
    // One call comes from the grid at the start and one from the return; an exit run twice would
    // make it three.
    EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "showBannerAD"), 2); // one grid per visit
    EXPECT_FALSE(g.app->quit());
}

INSTANTIATE_TEST_SUITE_P(Start, BackInGame, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "HomeButtonThenBack" : "BackTwice"; });

TEST(BackKey, ClosesTheGateAndTheSettingsWithoutASound) {
    Grid g;
    Utilities::seedRandom(1);
    g.app->tap(*SelectionScreen::m_settingButton);
    g.app->frames(3);
    ASSERT_EQ(g.app->scene(), "ParentalLock");
    // Taken after the settings button has made its own sound, so the comparison below covers just
    // the two closings.
    const std::size_t sounds = g.app->audio.soundsPlayed().size();
    g.app->back();
    g.app->frames(3);
    EXPECT_EQ(ParentalLock::m_parentalLock, nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");

    // Shown directly, without answering the gate, because only the closing matters here.
    SettingScreen::show();
    g.app->back();
    g.app->frames(3);
    EXPECT_EQ(SettingScreen::m_settingBg, nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    EXPECT_EQ(g.app->audio.soundsPlayed().size(), sounds);
    // The next Back goes home from the grid.
    g.app->back();
    EXPECT_EQ(g.app->scene(), "HomeScreen");
}

TEST(BackKey, AnUnknownSceneOnlyWritesTheLog) {
    Grid g;
    // Back is dispatched on this name, so a name that no screen uses reaches the fallback branch.
    Global::_currentScene = "Elsewhere";
    g.app->back();
    EXPECT_TRUE(g.app->logged("default aaya"));
    EXPECT_TRUE(g.app->logged("Elsewhere"));
    EXPECT_FALSE(g.app->quit());
    EXPECT_TRUE(SelectionScreen::isBuilt());

    // A key other than Back keeps its default action.
    KeyEvent menu(EventType::KeyDown, Key::Menu);
    EXPECT_TRUE(g.app->runtime.application().deliverKeyDown(menu));
}

TEST(Activation, TheBackgroundSilencesTheAppAndTheMusicResumesOnceWhereItStopped) {
    Grid g;
    Global::setPlayAppBg("true");
    Utilities::playAppBgMusic();
    g.app->frames(3);
    ASSERT_TRUE(g.app->audio.musicActive());
    g.app->audio.setMusicPosition(2000); // the track has played for two seconds
    g.app->deactivate();
    EXPECT_FALSE(g.app->audio.musicActive());
    EXPECT_EQ(g.app->audio.volume(), 0);
    g.app->wait(3000);
    // Drops the calls made so far, so that the single PlayMusic counted below can come only from
    // the activation.
    g.app->audio.clearCalls();
    g.app->activate();
    g.app->frames(2);
    EXPECT_EQ(g.app->audio.volume(), 1);
    ASSERT_EQ(g.app->audio.callsOf(ScriptedAudio::Op::PlayMusic).size(), 1u);
    // Neither 0, a restart, nor about 5000, as if the track had run on through the three seconds
    // in the background.
    EXPECT_NEAR(g.app->audio.callsOf(ScriptedAudio::Op::PlayMusic)[0].positionMs, 2000, 100);
    // A second activation starts nothing more.
    g.app->activate();
    EXPECT_EQ(g.app->audio.callsOf(ScriptedAudio::Op::PlayMusic).size(), 1u);
}

TEST(Activation, WithTheMusicOffOnlyTheVolumeChanges) {
    Grid g;
    Global::setPlayAppBg("false");
    Utilities::playAppBgMusic();
    // Whatever the calls above did is forgotten; from here on a PlayMusic could only come from the
    // activation.
    g.app->audio.clearCalls();
    g.app->deactivate();
    EXPECT_EQ(g.app->audio.volume(), 0);
    g.app->activate();
    EXPECT_EQ(g.app->audio.volume(), 1);
    EXPECT_TRUE(g.app->audio.callsOf(ScriptedAudio::Op::PlayMusic).empty());
}

TEST(BackKey, TheIosTargetRegistersNothing) {
    // Not booted yet, since the hook below must be in place before the start-up runs the splash
    // step.
    AppHarness app(notBooted());
    AppHooks::get().showSplashScreen = [] { Global::platform = std::string(SupportedPlatforms::IOS); };
    app.boot();
    app.frames(1);
    // The start-up fixes the target after the splash; here the splash step has switched it to iOS before
    // the handlers would be registered, so the platform's default applies: Back quits.
    app.back();
    EXPECT_TRUE(app.quit());
}
