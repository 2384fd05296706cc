#pragma once

// Shared set-up of the screen tests: the app on the harness, hooks into the later subsystems recorded.
#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/render/Png.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SelectionScreen.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace screenstest {

using namespace orvane;

// A small opaque PNG, as a stored page picture would be.
inline std::string pictureFile(int side = 64, std::uint32_t argb = 0xffff0000) {
    PixelBuffer pixels(side, side);
    pixels.fill(argb);
    auto png = encodePng(pixels);
    return std::string(png.value().begin(), png.value().end());
}

// Options for a harness whose app the test starts itself, after setting hooks.
inline HarnessOptions notBooted() {
    HarnessOptions options;
    options.boot = false;
    return options;
}

// Whether the home screen's picture is on the stage.
inline bool homeShown() {
    return HomeScreen::m_homeScreenMC && HomeScreen::m_homeScreenMC->parent();
}

// The page grid on the harness, shown straight after the start-up (the splash screen is left out).
struct Grid {
    std::unique_ptr<AppHarness> app;
    std::vector<std::string> calls; // the hooks into the advertising and promotion side, in call order

    explicit Grid(HarnessOptions options = {}, bool consentRequired = false) {
        app = std::make_unique<AppHarness>(std::move(options));
        AppHooks& hooks = AppHooks::get();
        hooks.showSplashScreen = nullptr;
        hooks.getConsentInfo = [consentRequired] { return consentRequired; };
        hooks.showBannerAD = [this] { calls.push_back("showBannerAD"); };
        hooks.hideBannerAD = [this] { calls.push_back("hideBannerAD"); };
        hooks.showConsentFormAgain = [this] { calls.push_back("showConsentFormAgain"); };
        hooks.showPromotionClip = [this](const std::string& name) {
            calls.push_back("showPromotionClip " + name);
        };
        hooks.showRewardAD = [this](int index, const std::string& name) {
            calls.push_back("showRewardAD " + std::to_string(index) + " " + name);
        };
        app->frames(1);
        SelectionScreen::show();
    }

    // Runs frames until the stored pictures are decoded and the grid is built.
    void built() {
        ASSERT_TRUE(app->runUntil([] { return SelectionScreen::isBuilt(); }));
    }

    DisplayObject& tile(int index) {
        return *SelectionScreen::m_vantrelArray.at(static_cast<std::size_t>(index));
    }
    double W() const { return Global::_width; }
    double H() const { return Global::_height; }
};

// The gate's digit keys by name.
inline constexpr std::array<const char*, 10> kKeys = {"zero", "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};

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

} // namespace screenstest
