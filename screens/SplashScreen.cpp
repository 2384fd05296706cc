/*
 * Loads the logo file, plays its clip once and then opens the home screen. The load's success
 * callback finds the clip and hands it to AnimController, whose completion callback runs destroy.
 * Loader and clip are kept in statics, and unloadAll tests both for null, so it can run at any
 * stage of that sequence.
 */
#include "screens/SplashScreen.h"

#include "app/AnimController.h"
#include "app/AssetLoader.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "screens/HomeScreen.h"

std::shared_ptr<AssetLoader> SplashScreen::m_assetLoader;
std::shared_ptr<orvane::DisplayObject> SplashScreen::m_logoMc;

// Lets the references go without stopping the logo or taking it off the stage, which is the work
// of unloadAll.
void SplashScreen::resetState() {
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    m_logoMc.reset();
}

void SplashScreen::show() {
    Global::_currentScene = "SplashScreen";
    m_assetLoader = std::make_shared<AssetLoader>();
    m_assetLoader->load(
        "AppLogo", [](const AssetLoader::Notice& notice) { onLoadSuccess(notice.content); },
        [](const AssetLoader::FailureNotice& notice) { onLoadFailed(notice.text); });
}

void SplashScreen::onLoadSuccess(const std::shared_ptr<orvane::DisplayObject>& root) {
    auto* clip = dynamic_cast<orvane::Clip*>(root.get());
    m_logoMc = clip ? Utilities::getDisplayObjectFromAsset(*clip, "mainLogo", 1.0, {}, Global::_stage.get())
                    : nullptr;
    auto logo = std::dynamic_pointer_cast<orvane::Clip>(m_logoMc);
    // Null here means that the root is no clip, that it has no child "mainLogo", or that this
    // child is not itself a clip.
    if (!logo) {
        onLoadFailed(Utilities::getFileFromString("AppLogo.json").url() + ": no clip 'mainLogo'");
        return;
    }
    Utilities::placing(*logo, Global::stageCenterX, Global::stageCenterY);
    AnimController::getInstance().fastForward(logo, [](const std::any&) { destroy(); });
}

// Without its logo the splash screen never hands over, so the app ends instead of staying blank.
void SplashScreen::onLoadFailed(std::string why) {
    orvane::log::line("failed loading splashscreen");
    Utilities::installFileBroken(std::move(why));
}

void SplashScreen::unloadAll() {
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    if (m_logoMc) {
        // Stopped before the reference goes, as exitApp can come in the middle of the animation.
        if (auto* logo = dynamic_cast<orvane::Clip*>(m_logoMc.get()))
            AnimController::getInstance().stopClip(*logo);
        m_logoMc->removeFromParent();
    }
    m_logoMc.reset();
}

void SplashScreen::destroy() {
    unloadAll();
    HomeScreen::show();
}

void SplashScreen::exitApp() {
    unloadAll();
}
