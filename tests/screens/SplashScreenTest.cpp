// The splash screen: the logo, then home; a start-up file it cannot use ends the run.
#include "screens/SplashScreen.h"

#include "app/Global.h"
#include "platform/display/Clip.h"
#include "tests/harness/InstallCopy.h"
#include "tests/screens/ScreensTestSupport.h"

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

void PrintTo(const BrokenScreenFile& c, std::ostream* out) {
    *out << c.name;
}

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
