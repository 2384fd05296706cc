/*
 * Fills the AppHooks table with operations of the screens and the monetisation side, so that code
 * which knows only the hooks can start them. Wiring runs none of these operations: it stores
 * function addresses and lambdas, and a lambda looks up its screen or handler when the hook is
 * called. The reset function below is itself one of the hooks.
 */
#include "main/AppWiring.h"

#include "app/AppHooks.h"
#include "game/Vantrel.h"
#include "monetisation/AndroidAdsHandler.h"
#include "monetisation/AnimatedMoreApps.h"
#include "monetisation/DynamicMoreApps.h"
#include "monetisation/MoreApps.h"
#include "monetisation/UMPConsent.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SelectionScreen.h"
#include "screens/SettingScreen.h"
#include "screens/SplashScreen.h"

namespace {

void resetStateAboveApp() {
    AnimatedMoreApps::resetState();
    UMPConsent::resetState();
    MoreApps::resetState();
    AndroidAdsHandler::resetState();
    SettingScreen::resetState();
    ParentalLock::resetState();
    SelectionScreen::resetState();
    HomeScreen::resetState();
    SplashScreen::resetState();
    // This only clears the Instance pointer, so leaveGame and endGame do nothing from then on; a
    // game screen that is still open has to be ended before the reset.
    Vantrel::resetState();
}

} // namespace

void wireApp() {
    AppHooks& hooks = AppHooks::get();
    hooks.showSplashScreen = &SplashScreen::show;
    hooks.showPageGrid = &SelectionScreen::show;

    hooks.initPromotions = &MoreApps::init;
    hooks.promotionsLoaded = &MoreApps::isLoadingDone;
    hooks.newPromotionPanel = [] { return std::make_shared<DynamicMoreApps>(); };
    hooks.destroyPromotionPanel = [](orvane::Clip& panel) {
        // The hook passes a plain Clip, so the cast finds the panel's real type; a clip of another
        // type gives null and is left alone.
        if (auto* promotions = dynamic_cast<DynamicMoreApps*>(&panel))
            promotions->destroy();
    };
    hooks.showPromotionClip = [](const std::string& name) { AnimatedMoreApps::show(name); };

    hooks.exitSplashScreen = &SplashScreen::exitApp;
    hooks.exitHomeScreen = &HomeScreen::exitApp;
    hooks.pageGridBuilt = &SelectionScreen::isBuilt;
    hooks.leavePageGrid = [] { SelectionScreen::removeAllStuff(); };
    hooks.leaveGame = [] {
        // Instance is read at each call, because every visit has a new screen and there may be
        // none. goback only starts the leaving, so the screen still exists when this hook returns.
        if (Vantrel::Instance)
            Vantrel::Instance->goback();
    };
    hooks.endGame = [] {
        if (Vantrel::Instance)
            Vantrel::Instance->endWithApp();
    };
    hooks.resetStateAboveApp = &resetStateAboveApp;
    hooks.closeSettings = &SettingScreen::removeAllStuff;
    hooks.closeParentalLock = &ParentalLock::removeAllStuff;
    hooks.closePromotionClip = [] { AnimatedMoreApps::destroy(); };

    hooks.initializeAds = [] { AndroidAdsHandler::getInstance().initializeAds(); };
    hooks.loadAllAds = [] { AndroidAdsHandler::getInstance().LoadAllAds(); };
    hooks.showInterstitialAD = [] { AndroidAdsHandler::getInstance().showInterstitialAD(); };
    hooks.showBannerAD = [] { AndroidAdsHandler::getInstance().showBannerAD(); };
    hooks.hideBannerAD = [] { AndroidAdsHandler::getInstance().hideBannerAD(); };
    hooks.showRewardAD = [](int index, const std::string& name) {
        AndroidAdsHandler::getInstance().showRewardAD(index, name);
    };

    hooks.startConsentFlow = &UMPConsent::getConsentData;
    hooks.showConsentForm = [] { UMPConsent::showForm(UMPConsent::Compulsory::No); };
    hooks.showConsentFormAgain = [] { UMPConsent::showForm(UMPConsent::Compulsory::Yes); };
    hooks.getConsentInfo = &UMPConsent::getConsentInfo;
}
