// The parental gate: its question, its keys and its ways out.
#include "screens/ParentalLock.h"

#include "app/Utilities.h"
#include "platform/display/TextField.h"
#include "screens/SettingScreen.h"
#include "tests/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

using namespace screenstest;

namespace {

std::string fieldText(const char* name) {
    auto* field = dynamic_cast<TextField*>(ParentalLock::m_parentalLock->getChildByName(name));
    return field ? field->text() : "<none>";
}

} // namespace

TEST(ParentalGate, AsksTwoDifferentNumbersFromFiveToNine) {
    Gate g;
    EXPECT_EQ(g.app->scene(), "ParentalLock");
    EXPECT_EQ(g.count("Sounds/setting button.mp3"), 1);
    // The gate is not closed between rounds, so each show must also replace the previous question
    // and empty the answer.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Utilities::seedRandom(seed);
        ParentalLock::show("Setting");
        const double a = ParentalLock::m_number1, b = ParentalLock::m_number2;
        EXPECT_TRUE(a >= 5 && a <= 9 && b >= 5 && b <= 9) << a << " + " << b;
        EXPECT_NE(a, b);
        // For 7 and 9 the text is "7 + 9 = ".
        EXPECT_EQ(fieldText("quesTxt"), std::to_string(int(a)) + " + " + std::to_string(int(b)) + " = ");
        EXPECT_EQ(fieldText("answer"), "__");
    }
}

TEST(ParentalGate, ARightAnswerOpensTheSettingsOverTheGrid) {
    Gate g;
    // Two different numbers from 5 to 9 add up to between 11 (5 + 6) and 17 (8 + 9), so the first
    // digit is 1 whatever the question. For 16 the second key is 6.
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

// Found by GoogleTest through the argument's type, so a failing case is reported by its name.
void PrintTo(const WrongTry& c, std::ostream* out) {
    *out << c.name;
}

class GateClosing : public ::testing::TestWithParam<WrongTry> {};

TEST_P(GateClosing, LeavesTheUserOnTheGridAndTheNextOpeningStartsAfresh) {
    Gate g;
    // Reversing 14 gives 41. The seed must not lead to 11, which reads the same both ways and
    // would be the right answer.
    const int sum = g.sum();
    const int tried = GetParam().digits;
    if (tried < 0)
        g.key("close");
    else
        g.type(tried == 0 ? (sum % 10) * 10 + 1 : tried); // the right digits the wrong way round, or as given
    EXPECT_EQ(ParentalLock::m_parentalLock, nullptr);
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    EXPECT_EQ(SettingScreen::m_settingBg, nullptr);
    // One sound per key: even a wrong first digit, as in 31, does not close the gate until the
    // second is typed.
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
    // Takes down the gate that the fixture opened for the settings, so that the rounds below start
    // without it.
    ParentalLock::removeAllStuff();
    const std::string link = "itms-apps://apps.example/app/id123?mt=8&a=b c";
    for (const bool right : {false, true}) {
        ParentalLock::show("DynamicMoreApps", link);
        // The wrong sum is at most 18, so it still has two digits and starts with 1; just the last
        // digit is off.
        g.type(right ? g.sum() : g.sum() + 1);
        EXPECT_EQ(g.app->scene(), "HomeScreen");
    }
    ASSERT_EQ(g.app->urlOpener.calls.size(), 1u);
    // The link has a query and a space, which must arrive neither cut nor escaped.
    EXPECT_EQ(g.app->urlOpener.calls[0].url, link);
}
