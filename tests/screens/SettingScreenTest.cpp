// The settings overlay: the music switch, the back button and the support mail.
#include "screens/SettingScreen.h"

#include "app/Global.h"
#include "app/SupportedPlatforms.h"
#include "platform/display/Clip.h"
#include "tests/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

using namespace screenstest;

// The settings overlay opened through the gate, with the music switch as given.
struct OpenSettings : Gate {
    explicit OpenSettings(const std::string& music) {
        Global::setPlayAppBg(music);
        type(sum());
        EXPECT_EQ(app->scene(), "SettingScreen");
    }
    int toggleFrame() const { return dynamic_cast<Clip&>(*SettingScreen::m_soundBtn).currentFrame(); }
    std::string storedSwitch() { return app->store("PlayAppBG").text("playBG").value_or("<none>"); }
};

TEST(SettingsOverlay, TheToggleShowsStoresAndPlaysTheMusicSwitch) {
    OpenSettings s("false");
    EXPECT_EQ(s.toggleFrame(), 2);
    s.app->audio.clearCalls();

    s.app->tap(*SettingScreen::m_soundBtn);
    s.app->frames(3);
    EXPECT_EQ(s.toggleFrame(), 1);
    EXPECT_EQ(s.storedSwitch(), "true");
    EXPECT_TRUE(s.app->audio.musicActive());
    EXPECT_EQ(s.app->audio.musicPlayed().size(), 1u);

    // Off and on again: the switch as it was, the music restarted from its beginning.
    s.app->tap(*SettingScreen::m_soundBtn);
    s.app->frames(3);
    EXPECT_EQ(s.toggleFrame(), 2);
    EXPECT_FALSE(s.app->audio.musicActive());
    s.app->tap(*SettingScreen::m_soundBtn);
    s.app->frames(3);
    EXPECT_EQ(s.storedSwitch(), "true");
    EXPECT_EQ(s.app->audio.musicPlayed().size(), 2u);
    EXPECT_TRUE(s.app->audio.soundsPlayed().empty()); // the toggle has no sound of its own
}

TEST(SettingsOverlay, TheBackButtonClosesWithItsSoundOntoTheGrid) {
    OpenSettings s("true");
    EXPECT_EQ(s.toggleFrame(), 1);
    s.app->tap(*SettingScreen::m_backBtn);
    s.app->frames(3);
    EXPECT_EQ(s.count("Sounds/back button.mp3"), 1);
    EXPECT_EQ(s.app->scene(), "SelectionScreen");
    EXPECT_EQ(SettingScreen::m_settingBg, nullptr);
    // The grid answers again.
    s.app->tap(*SelectionScreen::m_settingButton);
    EXPECT_EQ(s.app->scene(), "ParentalLock");
}

class SupportMail : public ::testing::TestWithParam<std::pair<std::string_view, std::string>> {};

TEST_P(SupportMail, ComposesTheLinkAsItIsForEachTarget) {
    OpenSettings s("true");
    Global::platform = std::string(GetParam().first);
    s.app->tap(*SettingScreen::m_SupportBtn);
    ASSERT_EQ(s.app->urlOpener.calls.size(), 1u);
    EXPECT_EQ(s.app->urlOpener.calls[0].windowName, "_self");
    EXPECT_EQ(s.app->urlOpener.calls[0].url,
              "mailto:" + s.app->settings.supportAddress + "?subject=Orvane Support (" + GetParam().second +
                  ")&body=Hello,\n\nYour feedback for us : \n\n\n\n\b----- DO NOT EDIT BELOW -----\n"
                  "Orvane Support Version : 1.0.0");
}

INSTANTIATE_TEST_SUITE_P(Targets, SupportMail,
                         ::testing::Values(std::pair{SupportedPlatforms::ANDROID, std::string("ANDROID")},
                                           std::pair{SupportedPlatforms::IOS, std::string("IOS")},
                                           std::pair{SupportedPlatforms::AMAZON, std::string("AMAZON")}),
                         [](const auto& c) { return c.param.second; });
