/*
 * Puts the start-up off until the first frame tick after construction: the constructor only
 * registers a listener, and the steps then run in a fixed order, partly through hooks.
 */
#include "app/AppEntry.h"

#include "app/AndroidHandler.h"
#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Localized.h"
#include "app/SupportedPlatforms.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"

AppEntry::AppEntry() {
    m_firstFrame = orvane::Listener([this](orvane::Event&) {
        // Removed before the steps run, so that a later tick cannot start the app twice.
        removeListener(orvane::EventType::FrameTick, m_firstFrame);
        startUp();
    });
    addListener(orvane::EventType::FrameTick, m_firstFrame);
}

void AppEntry::startUp() {
    const std::shared_ptr<orvane::Stage>& stage = orvane::Services::current().runtime->stagePtr();
    Global::setStageDimensions(stage);
    // The build's target; set before every step that reads it.
    Global::platform = SupportedPlatforms::ANDROID;
    const AppHooks& hooks = AppHooks::get();
    AppHooks::call(hooks.showSplashScreen);
    // Registers nothing unless Global::platform already names a supported target.
    AndroidHandler::init();
    AppHooks::call(hooks.initPromotions);
    AppHooks::call(hooks.initializeAds);
    Localized::getInstance().LocalizedText(stage);
}
