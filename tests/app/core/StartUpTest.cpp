/*
 * Checks what the first frame writes into the static fields of Global, how the size is measured
 * per platform, and how the music switch is chosen and saved. The tests share a pattern: build a
 * harness, run one frame so that start-up happens, then read Global. Because those fields are
 * static, the first test also relies on them being unset once a new harness exists.
 */
#include "app/Global.h"
#include "app/Localized.h"
#include "tests/harness/AppHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace orvane {
namespace {

TEST(StartUp, RunsOnTheFirstFrameOnlyAndFixesStageTargetAndTexts) {
    AppHarness app;
    EXPECT_EQ(Global::_stage, nullptr);
    // NaN marks a width not measured yet; it compares unequal even to itself, so EXPECT_EQ could
    // not test for it.
    EXPECT_TRUE(std::isnan(Global::_width));
    EXPECT_EQ(Global::platform, "");

    app.frames(1);
    EXPECT_EQ(Global::_stage.get(), &app.stage());
    EXPECT_EQ(Global::_width, 1280);
    EXPECT_EQ(Global::_height, 720);
    EXPECT_EQ(Global::platform, "ANDROID");
    EXPECT_EQ(Global::playAppBg, "") << "the music switch is set by the home screen, not the start-up";
    EXPECT_FALSE(Global::_scrollPoint.has_value());

    // The localisation file was asked for in the start-up frame and arrives later.
    EXPECT_FALSE(Localized::getInstance().loaded());
    EXPECT_TRUE(app.runUntil([] { return Localized::getInstance().loaded(); }, 30));

    // The start-up ran once: a size that changed after it is not measured again.
    Global::_width = 5;
    // The 5 is a marker: another measurement would put 1280 back.
    app.frames(3);
    EXPECT_EQ(Global::_width, 5);
}

struct SizeCase {
    int width, height;
    std::string platformString;
    ScreenSize screen;
    double expectWidth, expectHeight, expectCenterX, expectCenterY;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " on " << c.platformString;
}

class StageMeasure : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StageMeasure, TakesTheSizeFromTheStageOrOnIosFromTheScreen) {
    const SizeCase& c = GetParam();
    HarnessOptions options;
    options.width = c.width;
    options.height = c.height;
    options.platformString = c.platformString;
    options.screen = c.screen;
    // The options must be complete before this, as the harness takes them when it is built.
    AppHarness app(options);
    app.frames(1);
    EXPECT_EQ(Global::_width, c.expectWidth);
    EXPECT_EQ(Global::_height, c.expectHeight);
    EXPECT_EQ(Global::stageCenterX, c.expectCenterX);
    EXPECT_EQ(Global::stageCenterY, c.expectCenterY);
}

// Odd sizes show that the centre drops the half: 801 / 2 gives 400 and 2437 / 2 gives 1218. In the
// iOS row the 800x480 stage is ignored and the 1125x2437 screen is used.
INSTANTIATE_TEST_SUITE_P(Table, StageMeasure,
                         ::testing::Values(SizeCase{801, 481, "Linux", {1920, 1080}, 801, 481, 400, 240},
                                           SizeCase{800, 480, "Android", {1920, 1080}, 800, 480, 400, 240},
                                           SizeCase{800, 480, "iOS", {1125, 2437}, 1125, 2437, 562, 1218}));

// A non-empty permit wins over the stored value. An empty one keeps what is stored, or gives
// "true" when that is missing or empty.
struct MusicCase {
    const char* name;
    std::optional<std::string> stored; // what "playBG" holds before; none: a fresh install
    std::string permit;
    std::string expect;
};

void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicSwitch : public ::testing::TestWithParam<MusicCase> {};

// Gives no value both when the store cannot be opened and when it lacks the key, so either failure
// shows up as a mismatch with the expected text.
std::optional<std::string> storedOnDisk(const AppHarness& app) {
    // A fresh reader of the store's file sees only what was flushed.
    Stores fresh(app.storageFolder());
    auto store = fresh.open("PlayAppBG");
    return store ? store.value()->text("playBG") : std::nullopt;
}

TEST_P(MusicSwitch, SetsTheSwitchAndFlushesItOnEveryCall) {
    const MusicCase& c = GetParam();
    AppHarness app;
    app.frames(1);
    if (c.stored)
        app.store("PlayAppBG").set("playBG", *c.stored);

    Global::setPlayAppBg(c.permit);
    EXPECT_EQ(Global::playAppBg, c.expect);
    EXPECT_EQ(storedOnDisk(app), c.expect);

    // An unchanged value is written again: the file comes back after it is gone.
    ASSERT_TRUE(files::remove(app.storageFolder() / "stores/PlayAppBG.json").ok());
    // With an empty permit this call starts from what the first one saved: FreshInstall now finds
    // "true" instead of nothing, and the result must stay the same.
    Global::setPlayAppBg(c.permit);
    EXPECT_EQ(storedOnDisk(app), c.expect);
}

// "maybe" is kept as it stands, so stored text is not limited to "true" and "false". The case
// names become part of the test names, which is why they are unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Table, MusicSwitch,
                         ::testing::Values(MusicCase{"FreshInstall", std::nullopt, "", "true"},
                                           MusicCase{"StoredEmpty", "", "", "true"},
                                           MusicCase{"StoredOff", "false", "", "false"},
                                           MusicCase{"StoredOddValueKept", "maybe", "", "maybe"},
                                           MusicCase{"PermitOn", "false", "true", "true"},
                                           MusicCase{"PermitOff", "true", "false", "false"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace orvane
