#include "app/AndroidHandler.h"

#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/SupportedPlatforms.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/sound/AudioBackend.h"

orvane::Subscription AndroidHandler::s_minimize;
orvane::Subscription AndroidHandler::s_maximize;
orvane::Subscription AndroidHandler::s_back;

namespace {

void setVolume(double volume) {
    if (auto* audio = orvane::Services::current().audio)
        audio->setVolume(volume);
}

} // namespace

void AndroidHandler::resetState() {
    s_minimize.cancel();
    s_maximize.cancel();
    s_back.cancel();
}

void AndroidHandler::init() {
    if (Global::platform != SupportedPlatforms::ANDROID && Global::platform != SupportedPlatforms::AMAZON)
        return;
    orvane::Application& application = orvane::Services::current().runtime->application();
    s_minimize = application.onDeactivate(&onMinimize);
    s_maximize = application.onActivate(&onMaximize);
    s_back = application.onKeyDown(&onBack);
}

void AndroidHandler::onMinimize() {
    SoundManager::getInstance().pauseBG();
    // Effects still playing fall silent too.
    setVolume(0);
}

void AndroidHandler::onMaximize() {
    setVolume(1);
    // Resumes only music that the background paused, so it never plays twice at once.
    SoundManager::getInstance().resumeBG();
}

void AndroidHandler::onBack(orvane::KeyEvent& event) {
    if (event.key() != orvane::Key::Back)
        return;
    // The platform would close the app; the scene decides instead.
    event.preventDefault();

    const AppHooks& hooks = AppHooks::get();
    const std::string scene = Global::_currentScene;
    if (scene == "SplashScreen" || scene == "HomeScreen") {
        AppHooks::call(scene == "SplashScreen" ? hooks.exitSplashScreen : hooks.exitHomeScreen);
        orvane::Services::current().runtime->application().quit();
        return;
    }
    if (scene == "SelectionScreen") {
        // Before the grid is built (waiting for its pictures, or a game still leaving) nothing is torn down.
        if (AppHooks::call(hooks.pageGridBuilt)) {
            AppHooks::call(hooks.leavePageGrid);
            Global::_currentScene = "HomeScreen";
        }
    } else if (scene == "GameScreen") {
        AppHooks::call(hooks.leaveGame);
        Global::_currentScene = "SelectionScreen";
    } else if (scene == "SettingScreen") {
        AppHooks::call(hooks.closeSettings);
        Global::_currentScene = "SelectionScreen";
    } else if (scene == "ParentalLock") {
        // The gate writes the scene of the screen beneath it.
        AppHooks::call(hooks.closeParentalLock);
    } else if (scene == "AnimatedMoreApps") {
        AppHooks::call(hooks.closePromotionClip);
        Global::_currentScene = "SelectionScreen";
    } else {
        orvane::log::line("default aaya");
    }
    orvane::log::line(Global::_currentScene);
}
