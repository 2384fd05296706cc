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

void SplashScreen::show() {
    Global::_currentScene = "SplashScreen";
    m_assetLoader = std::make_shared<AssetLoader>();
    m_assetLoader->load(
        "AppLogo", [](const AssetLoader::Notice& notice) { onLoadSuccess(notice.content); },
        [](const AssetLoader::FailureNotice&) { onLoadFailed(); });
}

void SplashScreen::onLoadSuccess(const std::shared_ptr<orvane::DisplayObject>& root) {
    auto* clip = dynamic_cast<orvane::Clip*>(root.get());
    if (!clip)
        return;
    m_logoMc = Utilities::getDisplayObjectFromAsset(*clip, "mainLogo", 1.0, {}, Global::_stage.get());
    auto logo = std::dynamic_pointer_cast<orvane::Clip>(m_logoMc);
    if (!logo)
        return;
    Utilities::placing(*logo, Global::stageCenterX, Global::stageCenterY);
    AnimController::getInstance().fastForward(logo, [](const std::any&) { destroy(); });
}

void SplashScreen::onLoadFailed() {
    orvane::log::line("failed loading splashscreen");
}

void SplashScreen::unloadAll() {
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    if (m_logoMc) {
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
