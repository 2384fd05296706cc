/*
 * Holds the values measured at start-up, and links two stage events to the app's hooks. Code that
 * places objects by the stage size must run after setStageDimensions, because the sizes are NaN
 * until then. ShowUMPconsent raises the loading overlay and starts the consent flow; the later
 * "AfterConsentFormShow" event takes the overlay down and asks for the adverts.
 */
#include "app/Global.h"

#include "app/AppHooks.h"
#include "app/Main.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/store/Store.h"

#include <cstdint>

std::shared_ptr<orvane::Stage> Global::_stage;
double Global::_width = std::numeric_limits<double>::quiet_NaN();
double Global::_height = std::numeric_limits<double>::quiet_NaN();
double Global::stageCenterX = std::numeric_limits<double>::quiet_NaN();
double Global::stageCenterY = std::numeric_limits<double>::quiet_NaN();
std::string Global::platform;
std::string Global::playAppBg;
std::string Global::_currentScene;
std::optional<orvane::Point> Global::_scrollPoint;
orvane::Listener Global::s_consentFormShowListener;
orvane::Listener Global::s_afterConsentFormShowListener;

void Global::resetState() {
    _stage.reset();
    _width = _height = stageCenterX = stageCenterY = std::numeric_limits<double>::quiet_NaN();
    platform.clear();
    playAppBg.clear();
    _currentScene.clear();
    _scrollPoint.reset();
    s_consentFormShowListener = {};
    s_afterConsentFormShowListener = {};
}

namespace {

// The platform string the runtime reports on iOS, where the screen resolution is the size source.
constexpr std::string_view kIosPlatformString = "iOS";

double integerHalf(double size) {
    return static_cast<double>(static_cast<std::int32_t>(size) >> 1);
}

} // namespace

// The stage must not be null, as it is used at once.
void Global::setStageDimensions(std::shared_ptr<orvane::Stage> stage) {
    _stage = std::move(stage);

    s_consentFormShowListener = orvane::Listener(fn_ConsentFormShow);
    s_afterConsentFormShowListener = orvane::Listener(fn_AfterConsentFormShow);
    _stage->addListener("CheckingConsentFormLoaded", s_consentFormShowListener);
    _stage->addListener("AfterConsentFormShow", s_afterConsentFormShowListener);

    // Our stage is always top-left aligned and unscaled: one stage unit is one pixel of the window.
    const orvane::Device* device = orvane::Services::current().device;
    if (device && device->platformString() == kIosPlatformString) {
        const orvane::ScreenSize screen = device->screenResolution();
        _width = screen.width;
        _height = screen.height;
    } else {
        _width = _stage->stageWidth();
        _height = _stage->stageHeight();
    }
    stageCenterX = integerHalf(_width);
    stageCenterY = integerHalf(_height);
}

void Global::setPlayAppBg(std::string_view permit) {
    auto opened = orvane::Services::current().stores->open(kMusicStore);
    std::shared_ptr<orvane::Store> store = opened ? opened.value() : nullptr;
    if (!opened)
        orvane::log::line("Global :: " + opened.error().message);

    // A given value wins over the stored one, and a stored empty text counts as none. After a call
    // with "false", a later call without an argument reads "false" back; with nothing stored it
    // gives "true".
    if (!permit.empty()) {
        playAppBg = std::string(permit);
    } else if (auto stored = store ? store->text(kMusicKey) : std::nullopt; stored && !stored->empty()) {
        playAppBg = *stored;
    } else {
        playAppBg = "true";
    }

    // Without a store the switch still holds for this run; it just isn't kept for the next.
    if (!store)
        return;
    store->set(kMusicKey, playAppBg);
    if (auto flushed = store->flush(); !flushed)
        orvane::log::line("Global :: " + flushed.error().message);
}

void Global::ShowUMPconsent() {
    // Only the consent flow's end takes the overlay away; without a flow wired in, none goes up.
    const AppHooks& hooks = AppHooks::get();
    if (!hooks.startConsentFlow)
        return;
    // The overlay goes up first, so a flow that ends at once finds it to remove; in the other
    // order it would stay up.
    Main::getInstance().AddLoadingScreen();
    hooks.startConsentFlow();
}

void Global::fn_ConsentFormShow(orvane::Event& /*event*/) {
    AppHooks::call(AppHooks::get().showConsentForm);
}

void Global::fn_AfterConsentFormShow(orvane::Event& /*event*/) {
    Main::getInstance().RemoveLoadingScreen();
    AppHooks::call(AppHooks::get().loadAllAds);
}
