/*
 * Tests the invariants on a real app in the harness by breaking one rule at a time, through the
 * scene register or the static holder pointers, and looking for the matching message. Most tests
 * check once while all is well, because the rules about holders and the grid need an earlier state
 * to compare with.
 */
#include "tests/monkey/Invariants.h"

#include "app/Global.h"
#include "app/Main.h"
#include "monetisation/AnimatedMoreApps.h"
#include "platform/display/Clip.h"
#include "platform/display/Sprite.h"
#include "screens/SelectionScreen.h"
#include "screens/SettingScreen.h"
#include "tests/harness/AppHarness.h"
#include "tests/screens/ScreensTestSupport.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using orvane::AppHarness;
using ::testing::HasSubstr;

struct InvariantsTest : ::testing::Test {
    // Declared before the invariants, because building the table already takes a reference into
    // the instance of Main.
    AppHarness app;
    monkey::Invariants invariants{monkey::appScreens()};

    InvariantsTest() { app.frames(1); }

    std::shared_ptr<orvane::Sprite> onStage() {
        auto object = std::make_shared<orvane::Sprite>();
        app.stage().addChild(object);
        return object;
    }
    // Gives an empty text when no rule is broken, so a substring match fails normally instead of
    // reading an empty optional.
    std::string violation() const { return invariants.violation().value_or(""); }
};

TEST_F(InvariantsTest, TheStartUpBreaksNoRule) {
    app.wait(6000);
    invariants.check();
    EXPECT_EQ(invariants.violation(), std::nullopt);
    // Only one scene, because the first check comes after the wait and earlier scenes were never
    // looked at.
    EXPECT_EQ(invariants.scenesSeen(), (std::vector<std::string>{"HomeScreen"}));
}

TEST_F(InvariantsTest, ASceneNameNoScreenWritesIsCaught) {
    invariants.check();
    // Starts with the name of a real screen, so it also shows that names are compared as a whole.
    Global::_currentScene = "GameScreen2";
    invariants.check();
    EXPECT_THAT(violation(), HasSubstr("\"GameScreen2\""));
}

TEST_F(InvariantsTest, AnObjectLeftOnTheStageByItsHolderIsCaught) {
    SettingScreen::m_backBtn = onStage();
    // Makes the holder's object known. Without this check the later release would go unnoticed.
    invariants.check();
    EXPECT_EQ(invariants.violation(), std::nullopt);
    const auto kept = SettingScreen::m_backBtn; // something else keeps it alive, on the stage
    SettingScreen::m_backBtn.reset();
    invariants.check();
    EXPECT_THAT(violation(), HasSubstr("SettingScreen::m_backBtn let go of"));
}

TEST_F(InvariantsTest, ASecondLoadingOverlayOrPromotionClipIsCaught) {
    struct Case {
        std::function<void(std::shared_ptr<orvane::Clip>)> hold;
        std::string message;
    };
    const Case cases[] = {
        {[](auto clip) { Main::getInstance().loadingScreen = clip; }, "2 loading overlays"},
        {[](auto clip) { AnimatedMoreApps::m_moreAppClip = clip; }, "2 promotion clips"},
    };
    for (const Case& c : cases) {
        // A new checker for each case, since a violation stays in place for good.
        monkey::Invariants fresh{monkey::appScreens()};
        auto first = std::make_shared<orvane::Clip>();
        app.stage().addChild(first);
        c.hold(first);
        fresh.check();
        EXPECT_EQ(fresh.violation(), std::nullopt) << c.message;
        auto second = std::make_shared<orvane::Clip>();
        app.stage().addChild(second);
        // Replaces the first clip in the holder while that one stays on the stage, which gives the
        // count of two.
        c.hold(second);
        fresh.check();
        EXPECT_THAT(fresh.violation().value_or(""), HasSubstr(c.message));
        // Both clips and the holder are cleared, so the next case starts with nothing left over
        // from this one.
        first->removeFromParent();
        second->removeFromParent();
        c.hold(nullptr);
    }
}

TEST(GridInvariant, LeavingTheGridBeforeItIsBuiltIsCaught) {
    orvane::HarnessOptions options;
    options.storedFiles[SelectionScreen::thumbnailName("Vantrel_4")] = screenstest::pictureFile();
    screenstest::Grid grid(options);
    monkey::Invariants invariants{monkey::appScreens()};
    // Records the grid as current and unbuilt, the state the next check compares with.
    invariants.check();
    // If the grid were already built, leaving it would be allowed and the test would prove
    // nothing.
    ASSERT_FALSE(SelectionScreen::isBuilt());
    Global::_currentScene = "HomeScreen";
    invariants.check();
    EXPECT_THAT(invariants.violation().value_or(""),
                HasSubstr("left for \"HomeScreen\" before it was built"));
}

} // namespace
