#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class Clip;
} // namespace orvane

// The calls that the app frame, the game and the screens make into the layers above them, which they may
// not include: layers depend one way only (platform <- app <- game <- screens <- monetisation). The
// program's wiring (wireApp in main/AppWiring.h) sets every hook before the start-up runs, from the one
// place that sees all layers. An unset hook does nothing and answers false or null, as an absent service
// would.
struct AppHooks {
    // Start-up steps (AppEntry).
    std::function<void()> showSplashScreen; // SplashScreen::show
    std::function<void()> initPromotions;   // MoreApps::init
    std::function<void()> initializeAds;    // AndroidAdsHandler::initializeAds

    // The consent glue of Global.
    std::function<void()> startConsentFlow; // UMPConsent::getConsentData
    std::function<void()> showConsentForm;  // UMPConsent::showForm, not compulsory
    std::function<void()> loadAllAds;       // AndroidAdsHandler::LoadAllAds

    // The game's exit.
    std::function<void()> showInterstitialAD; // AndroidAdsHandler::showInterstitialAD
    std::function<void()> showPageGrid;       // SelectionScreen::show
    // The app's end (ServiceSet::shutDown): the open page is stored as leaving it would store it, then the
    // static state of the game, the screens and the monetisation side goes back to its first state.
    std::function<void()> endGame;            // endWithApp of Vantrel::Instance
    std::function<void()> resetStateAboveApp; // resetState of each class above the app frame

    // The screens' calls into the monetisation side.
    std::function<void()> showBannerAD;                                   // AndroidAdsHandler
    std::function<void()> hideBannerAD;                                   // AndroidAdsHandler
    std::function<bool()> getConsentInfo;                                 // UMPConsent
    std::function<void()> showConsentFormAgain;                           // UMPConsent::showForm, compulsory
    std::function<void(int index, const std::string& name)> showRewardAD; // AndroidAdsHandler
    std::function<void(const std::string& name)> showPromotionClip;       // AnimatedMoreApps::show
    std::function<bool()> promotionsLoaded;                               // MoreApps::isLoadingDone
    std::function<std::shared_ptr<orvane::Clip>()> newPromotionPanel;     // a new DynamicMoreApps
    std::function<void(orvane::Clip& panel)> destroyPromotionPanel;       // DynamicMoreApps::destroy

    // The Back key's teardowns (AndroidHandler), one per scene it walks back from.
    std::function<void()> exitSplashScreen;   // SplashScreen::exitApp
    std::function<void()> exitHomeScreen;     // HomeScreen::exitApp
    std::function<bool()> pageGridBuilt;      // SelectionScreen::isBuilt
    std::function<void()> leavePageGrid;      // SelectionScreen::removeAllStuff
    std::function<void()> leaveGame;          // goback of Vantrel::Instance
    std::function<void()> closeSettings;      // SettingScreen::removeAllStuff
    std::function<void()> closeParentalLock;  // ParentalLock::removeAllStuff
    std::function<void()> closePromotionClip; // AnimatedMoreApps::destroy

    // The hooks of this process.
    static AppHooks& get();

    // Calls a hook when it is set; an unset one does nothing and gives a default value.
    template <typename R, typename... Args, typename... Given>
    static R call(const std::function<R(Args...)>& hook, Given&&... args) {
        if (!hook)
            return R();
        return hook(std::forward<Given>(args)...);
    }
};
