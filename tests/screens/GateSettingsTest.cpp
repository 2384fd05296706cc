#include "app/Global.h"
#include "app/SupportedPlatforms.h"
#include "app/Utilities.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "screens/ParentalLock.h"
#include "screens/SettingScreen.h"
#include "tests/screens/ScreensTestSupport.h"

#include <array>
#include <gtest/gtest.h>

using namespace screenstest;

namespace {

constexpr std::array<const char*, 10> kKeys = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};

std::string fieldText(const char* name) {
    auto* field = dynamic_cast<TextField*>(ParentalLock::m_parentalLock->getChildByName(name));
    return field ? field->text() : "<none>";
}

// The page grid with the gate opened from its settings button.
struct Gate : Grid {
    explicit Gate(std::uint32_t seed = 7) {
        Utilities::seedRandom(seed);
        app->tap(*SelectionScreen::m_settingButton);
        app->frames(3);
    }

    void key(const char* name) {
        app->tap(*ParentalLock::m_parentalLock->getChildByName(name));
        app->frames(3);
    }
    void type(int number) {
        key(kKeys[static_cast<std::size_t>(number / 10)]);
        key(kKeys[static_cast<std::size_t>(number % 10)]);
    }
    int sum() const { return static_cast<int>(ParentalLock::m_number1 + ParentalLock::m_number2); }
    int count(const std::string& sound) const {
        const auto played = app->audio.soundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
};

} // namespace

TEST(ParentalGate, AsksTwoDifferentNumbersFromFiveToNine) {
    Gate g;
    EXPECT_EQ(g.app->scene(), "ParentalLock");
    EXPECT_EQ(g.count("Sounds/setting button.mp3"), 1);
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Utilities::seedRandom(seed);
        ParentalLock::show("Setting");
        const double a = ParentalLock::m_number1, b = ParentalLock::m_number2;
        EXPECT_TRUE(a >= 5 && a <= 9 && b >= 5 && b <= 9) << a << " + " << b;
        EXPECT_NE(a, b);
        EXPECT_EQ(fieldText("quesTxt"), std::to_string(int(a)) + " + " + std::to_string(int(b)) + " = ");
        EXPECT_EQ(fieldText("answer"), "__");
    }
}

TEST(ParentalGate, ARightAnswerOpensTheSettingsOverTheGrid) {
    Gate g;
    g.key(kKeys[1]);
    EXPECT_EQ(fieldText("answer"), "1_");
    g.key(kKeys[static_cast<std::size_t>(g.sum() % 10)]);
    EXPECT_EQ(ParentalLock::m_parentalLock, nullptr);
    EXPECT_EQ(ParentalLock::m_Cover, nullptr);
    EXPECT_EQ(g.app->scene(), "SettingScreen");
    EXPECT_NE(SettingScreen::m_settingBg, nullptr);
    EXPECT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(g.count("Sounds/color tube select.mp3"), 2);
}

struct WrongTry {
    const char* name;
    int digits; // -1: the close key
};

class GateClosing : public ::testing::TestWithParam<WrongTry> {};

TEST_P(GateClosing, LeavesTheUserOnTheGridAndTheNextOpeningStartsAfresh) {
    Gate g;
    const int sum = g.sum();
    const int tried = GetParam().digits;
    if (tried < 0)
        g.key("close");
    else
        g.type(tried == 0 ? (sum % 10) * 10 + 1 : tried); // the right digits the wrong way round, or as given
    EXPECT_EQ(ParentalLock::m_parentalLock, nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    EXPECT_EQ(SettingScreen::m_settingBg, nullptr);
    EXPECT_EQ(g.count("Sounds/color tube select.mp3"), tried < 0 ? 1 : 2);

    ParentalLock::show("Setting");
    EXPECT_EQ(fieldText("answer"), "__");
    EXPECT_NE(ParentalLock::m_number1, 0);
    // Closing from outside, as the Back key does, plays nothing.
    const int sounds = static_cast<int>(g.app->audio.soundsPlayed().size());
    ParentalLock::removeAllStuff();
    g.app->frames(3);
    EXPECT_EQ(static_cast<int>(g.app->audio.soundsPlayed().size()), sounds);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
}

INSTANTIATE_TEST_SUITE_P(Tries, GateClosing,
                         ::testing::Values(WrongTry{"CloseKey", -1}, WrongTry{"DigitsReversed", 0},
                                           WrongTry{"FirstDigitNotOne", 31}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ParentalGate, InThePromotionModeOpensItsLinkOnARightAnswerOnly) {
    Gate g;
    ParentalLock::removeAllStuff();
    const std::string link = "itms-apps://apps.example/app/id123?mt=8&a=b c";
    for (const bool right : {false, true}) {
        ParentalLock::show("DynamicMoreApps", link);
        g.type(right ? g.sum() : g.sum() + 1);
        EXPECT_EQ(g.app->scene(), "HomeScreen");
    }
    ASSERT_EQ(g.app->urlOpener.calls.size(), 1u);
    EXPECT_EQ(g.app->urlOpener.calls[0].url, link);
}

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
