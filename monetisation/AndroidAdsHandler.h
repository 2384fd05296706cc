#pragma once

#include "platform/services/ads/AdBridge.h"
#include "platform/time/Timers.h"

#include <memory>
#include <string>

// The app's advertising controller over the advertising bridge, for the Android target: a rewarded video, a
// banner and an interstitial, loaded anew at every end of a consent step once the ad network is initialised.
// The banner shows at each page-grid build, the interstitial follows leaving a page at most once per
// cooldown, and a rewarded video unlocks a locked grid tile. On every other target no advert loads and only
// the rewarded request answers, with a toast.
class AndroidAdsHandler {
public:
    // The single controller, made on first use.
    static AndroidAdsHandler& getInstance();

    // Android only: the request configuration, the default request, the network's set-up and
    // initialisation, and the play-services check. Requests no advert.
    void initializeAds();
    // Replaces the rewarded video, the banner and the interstitial, in that order, once the network is
    // initialised; does nothing before.
    void LoadAllAds();
    // Shows the banner once one has loaded.
    void showBannerAD();
    // Hides the banner view, if there is one.
    void hideBannerAD();
    // Shows a loaded interstitial unless one was shown within the cooldown, and starts the cooldown.
    void showInterstitialAD();
    // Shows a loaded rewarded video for the grid tile `index` named `imageName`, whose reward unlocks that
    // tile and opens its page; without one, the toast "No Video Available".
    void showRewardAD(int index, const std::string& imageName);

    // The interstitial cooldown is running.
    static bool addDelay;
    // Forgets the adverts, the identifiers and the cooldown (the app's shutdown).
    static void resetState();
    // How long after an interstitial show the next one may come.
    static constexpr int kInterstitialCooldownMs = 90000;

private:
    AndroidAdsHandler() = default;

    void initializeAdverts();
    void loadRewardAD();
    void loadBannerAD();
    void loadInterstitialAD();
    // Destroys the current interstitial or rewarded video and clears its loaded flag, then loads `fresh` in
    // its place; a dismissal loads the same object again.
    template <typename Ad>
    void replaceFullScreenAd(std::shared_ptr<Ad>& current, bool& loadedFlag, std::shared_ptr<Ad> fresh,
                             const std::string& unitId, const char* kind);
    void delayTimeOut();
    void rewardEarned();

    std::shared_ptr<orvane::services::RewardedVideoAd> m_rewardedVideoAd;
    std::shared_ptr<orvane::services::BannerView> m_adView;
    std::shared_ptr<orvane::services::InterstitialAd> m_interstitial;
    bool m_rewardAdLoaded = false;
    bool m_bannerAdLoaded = false;
    bool m_interstitialLoaded = false;
    std::string m_APP_ID;
    std::string m_BANNER_AD_ID;
    std::string m_REWARD_AD_ID;
    std::string m_INTERSTITIAL_AD_ID;
    int m_unlock_Index = 0;
    std::string m_Page_Name;
    orvane::services::AdRequest m_AdRequest;
    bool Adsinitialised = false;
    orvane::Timer delayTimer;
};
