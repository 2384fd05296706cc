#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Main.h"
#include "platform/display/Stage.h"
#include "tests/harness/AppHarness.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct LoadingScreenTest : ::testing::Test {
    LoadingScreenTest() {
        app.frames(1);
        app.clearLog();
    }
    int overlaysOnStage() {
        int count = 0;
        for (const auto& child : app.stage().children())
            count += child == Main::getInstance().loadingScreen && child ? 1 : 0;
        return count;
    }
    AppHarness app{[] {
        HarnessOptions options;
        options.width = 801;
        options.height = 481;
        return options;
    }()};
};

TEST_F(LoadingScreenTest, OneSharedOverlayOnTopCentredAtTheStageHeight) {
    Main& main = Main::getInstance();
    main.AddLoadingScreen();
    ASSERT_NE(main.loadingScreen, nullptr);
    const std::shared_ptr<DisplayObject> kept = main.loadingScreen;
    const DisplayObject& overlay = *kept;
    EXPECT_EQ(app.stage().children().back().get(), &overlay);
    EXPECT_NEAR(overlay.height(), 1.02 * 481, 1e-6);
    EXPECT_EQ(overlay.x(), 400);
    EXPECT_EQ(overlay.y(), 240);
    // It covers the stage: the empty stage is white, the overlay is not.
    EXPECT_NE(app.render().getPixel(10, 10) & 0xffffff, 0xffffffu);
    EXPECT_NE(app.render().getPixel(790, 470) & 0xffffff, 0xffffffu);

    // A second add keeps the one overlay; one remove takes it away, whoever added it.
    main.AddLoadingScreen();
    EXPECT_EQ(main.loadingScreen.get(), &overlay);
    main.RemoveLoadingScreen();
    EXPECT_EQ(main.loadingScreen, nullptr);
    EXPECT_EQ(overlay.parent(), nullptr);
    EXPECT_EQ(app.render().getPixel(10, 10) & 0xffffff, 0xffffffu);

    // A remove with none shown logs nothing.
    main.RemoveLoadingScreen();
    EXPECT_EQ(app.logLines(), (std::vector<std::string>{"AddLoadingScreen...", "RemoveLoadingScreen..."}));
}

TEST_F(LoadingScreenTest, EveryConsentEndRemovesWhateverOverlayIsUp) {
    int flowsStarted = 0;
    AppHooks::get().startConsentFlow = [&] { ++flowsStarted; };
    Global::ShowUMPconsent();
    EXPECT_EQ(overlaysOnStage(), 1);
    EXPECT_EQ(flowsStarted, 1);
    for (int i = 0; i < 3; ++i)
        app.stage().dispatchNamed("AfterConsentFormShow");
    EXPECT_EQ(Main::getInstance().loadingScreen, nullptr);
    EXPECT_EQ(app.logCount("RemoveLoadingScreen..."), 1);

    // An overlay raised later (leaving the game) is removed early by a late consent end.
    Main::getInstance().AddLoadingScreen();
    app.stage().dispatchNamed("AfterConsentFormShow");
    EXPECT_EQ(Main::getInstance().loadingScreen, nullptr);
    EXPECT_EQ(app.logCount("RemoveLoadingScreen..."), 2);
}

TEST_F(LoadingScreenTest, NoConsentFlowRaisesNoOverlay) {
    AppHooks::get().startConsentFlow = nullptr;
    Global::ShowUMPconsent();
    EXPECT_EQ(overlaysOnStage(), 0);
}

} // namespace
} // namespace orvane
