/*
 * Holds the process's single table of hooks and reports which of them are still empty. Wiring code
 * and callers reach the same object through get(), so a hook assigned by one is seen by the
 * others.
 */
#include "app/AppHooks.h"

AppHooks& AppHooks::get() {
    // Built on the first call with every hook empty; the reference stays valid until static
    // destruction at exit.
    static AppHooks hooks;
    return hooks;
}

// Tests each hook at the moment of the call and returns the names of the empty ones in table
// order; an empty result means that all are set.
std::vector<std::string> AppHooks::unset() const {
    // Every hook is listed here; the size check fails the build when one is added above and not here.
    const std::pair<const char*, bool> hooks[] = {
        {"showSplashScreen", static_cast<bool>(showSplashScreen)},
        {"initPromotions", static_cast<bool>(initPromotions)},
        {"initializeAds", static_cast<bool>(initializeAds)},
        {"startConsentFlow", static_cast<bool>(startConsentFlow)},
        {"showConsentForm", static_cast<bool>(showConsentForm)},
        {"loadAllAds", static_cast<bool>(loadAllAds)},
        {"showInterstitialAD", static_cast<bool>(showInterstitialAD)},
        {"showPageGrid", static_cast<bool>(showPageGrid)},
        {"endGame", static_cast<bool>(endGame)},
        {"resetStateAboveApp", static_cast<bool>(resetStateAboveApp)},
        {"showBannerAD", static_cast<bool>(showBannerAD)},
        {"hideBannerAD", static_cast<bool>(hideBannerAD)},
        {"getConsentInfo", static_cast<bool>(getConsentInfo)},
        {"showConsentFormAgain", static_cast<bool>(showConsentFormAgain)},
        {"showRewardAD", static_cast<bool>(showRewardAD)},
        {"showPromotionClip", static_cast<bool>(showPromotionClip)},
        {"promotionsLoaded", static_cast<bool>(promotionsLoaded)},
        {"newPromotionPanel", static_cast<bool>(newPromotionPanel)},
        {"destroyPromotionPanel", static_cast<bool>(destroyPromotionPanel)},
        {"exitSplashScreen", static_cast<bool>(exitSplashScreen)},
        {"exitHomeScreen", static_cast<bool>(exitHomeScreen)},
        {"pageGridBuilt", static_cast<bool>(pageGridBuilt)},
        {"leavePageGrid", static_cast<bool>(leavePageGrid)},
        {"leaveGame", static_cast<bool>(leaveGame)},
        {"closeSettings", static_cast<bool>(closeSettings)},
        {"closeParentalLock", static_cast<bool>(closeParentalLock)},
        {"closePromotionClip", static_cast<bool>(closePromotionClip)},
    };
    // Works by size: the struct holds nothing but std::function members, taken to be equally large
    // whatever their signature. With 27 rows, a 28th hook makes the struct 28 functions large
    // against 27. Only the count is compared, so each row must pair a name with its own member.
    static_assert(sizeof(AppHooks) == std::size(hooks) * sizeof(std::function<void()>),
                  "a hook is missing from AppHooks::unset()");
    std::vector<std::string> names;
    for (const auto& [name, set] : hooks)
        if (!set)
            names.emplace_back(name);
    return names;
}
