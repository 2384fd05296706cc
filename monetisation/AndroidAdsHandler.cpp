/*
 * Loads and shows banner, interstitial and rewarded adverts through the bridge published in
 * Services. initializeAds() must come first: it copies the unit ids and starts the network, whose
 * callback sets the flag without which LoadAllAds() does nothing. Each advert's callbacks then
 * keep a loaded flag that the show methods test, and an advert that is closed or dismissed loads
 * itself again. A reward arrives later than the request for it, so showRewardAD() stores the tile
 * and page that rewardEarned() unlocks and opens.
 */
#include "monetisation/AndroidAdsHandler.h"

#include "app/Global.h"
#include "app/SupportedPlatforms.h"
#include "app/Toast.h"
#include "platform/core/Log.h"
#include "platform/runtime/Services.h"
#include "platform/services/playservices/PlayServices.h"
#include "screens/SelectionScreen.h"

using orvane::services::AdBridge;
using orvane::services::AdError;
using orvane::services::MaxAdContentRating;
using orvane::services::PlayServices;
using orvane::services::PlayServicesResult;

// Static, so replacing the instance does not touch it and resetState() has to clear it separately.
bool AndroidAdsHandler::addDelay = false;

namespace {

AdBridge* bridge() {
    return orvane::Services::current().ads;
}

// The settings' rating text, which the settings loader has checked.
MaxAdContentRating ratingOf(const std::string& text) {
    if (text == "PG")
        return MaxAdContentRating::PG;
    if (text == "T")
        return MaxAdContentRating::T;
    if (text == "MA")
        return MaxAdContentRating::MA;
    // "G" and any text not matched above end here, so an unknown rating gives the strictest one.
    // The comparison is exact: "pg" also becomes G.
    return MaxAdContentRating::G;
}

void logError(const char* advert, const AdError& error) {
    orvane::log::line(std::string("AndroidAdsHandler :: ") + advert +
                      " failed to load: " + std::to_string(error.code) + " " + error.message);
}

} // namespace

AndroidAdsHandler& AndroidAdsHandler::getInstance() {
    // Never released: its adverts belong to the bridge, which is gone before static destructors run.
    static auto* instance = new AndroidAdsHandler();
    return *instance;
}

void AndroidAdsHandler::resetState() {
    // Assigned in place rather than replaced, so the object keeps the address that callbacks and
    // the timer have captured as this.
    getInstance() = AndroidAdsHandler();
    addDelay = false;
}

void AndroidAdsHandler::initializeAds() {
    if (Global::platform != SupportedPlatforms::ANDROID)
        return;
    const orvane::Services& services = orvane::Services::current();
    const orvane::Settings& settings = *services.settings;
    m_APP_ID = settings.adAppId;
    m_BANNER_AD_ID = settings.bannerUnitId;
    m_REWARD_AD_ID = settings.rewardedUnitId;
    m_INTERSTITIAL_AD_ID = settings.interstitialUnitId;

    if (AdBridge* ads = bridge(); ads && ads->isSupported()) {
        const orvane::AdRequestSettings& audience = settings.adRequestConfiguration;
        ads->setRequestConfiguration({audience.tagForChildDirectedTreatment, audience.tagForUnderAgeOfConsent,
                                      ratingOf(audience.maxAdContentRating)});
        m_AdRequest = ads->buildDefaultAdRequest();
        initializeAdverts();
    } else {
        orvane::log::line("AndroidAdsHandler :: advertising is not supported");
    }

    // Checked whether or not advertising is supported. The dialog appears only for failures that
    // the user can put right.
    if (PlayServices* play = services.playServices) {
        const PlayServicesResult result = play->availability();
        if (result != PlayServicesResult::Success && play->isUserRecoverableError(result))
            play->showErrorDialog(result);
    }
}

// Needs a bridge that is not null; initializeAds() tests this before the call.
void AndroidAdsHandler::initializeAdverts() {
    AdBridge& ads = *bridge();
    if (!ads.isPlatformSupported(orvane::services::AdPlatform::AdMob)) {
        orvane::log::line("AndroidAdsHandler :: the ad network is not supported");
        return;
    }
    ads.setUp(orvane::services::AdPlatform::AdMob, m_APP_ID);
    // Connected before initialise(), so that a bridge that answers during that call is heard too.
    ads.initialised.add([this] {
        orvane::log::line("AndroidAdsHandler :: ad network initialised");
        Adsinitialised = true;
    });
    ads.initialise();
}

// A call before the network is ready is dropped, not queued, so the caller has to call again
// later.
void AndroidAdsHandler::LoadAllAds() {
    if (!Adsinitialised)
        return;
    loadRewardAD();
    loadBannerAD();
    loadInterstitialAD();
}

void AndroidAdsHandler::loadRewardAD() {
    AdBridge& ads = *bridge();
    if (!ads.isRewardedVideoSupported())
        return;
    replaceFullScreenAd(m_rewardedVideoAd, m_rewardAdLoaded, ads.createRewardedVideo(), m_REWARD_AD_ID,
                        "rewarded video");
    // Each load creates a new advert object, so the reward handler has to be connected anew each
    // time, after m_rewardedVideoAd points to the fresh one.
    m_rewardedVideoAd->reward.add([this](const orvane::services::Reward&) { rewardEarned(); });
}

void AndroidAdsHandler::loadBannerAD() {
    AdBridge& ads = *bridge();
    // The loaded flag outlives the view: once a banner has loaded, its successor shows at the next grid
    // build, whether or not its own load has finished.
    if (m_adView) {
        m_adView->destroy();
        m_adView.reset();
    }
    m_adView = ads.createBannerView();
    orvane::services::BannerView& view = *m_adView;
    view.loaded.add([this] {
        orvane::log::line("AndroidAdsHandler :: banner loaded");
        m_bannerAdLoaded = true;
    });
    // Unlike the full-screen adverts, a banner whose load fails loses its loaded flag, and
    // showBannerAD() does nothing until a load succeeds.
    view.error.add([this](const AdError& error) {
        logError("banner", error);
        m_bannerAdLoaded = false;
    });
    view.closed.add([this, &view] { view.load(m_AdRequest); });
    view.setAdUnitId(m_BANNER_AD_ID);
    view.setAdaptiveSize();
    view.setPlacement(orvane::services::VerticalPlacement::Bottom,
                      orvane::services::HorizontalPlacement::Center);
    view.load(m_AdRequest);
}

void AndroidAdsHandler::loadInterstitialAD() {
    AdBridge& ads = *bridge();
    if (!ads.isInterstitialSupported())
        return;
    replaceFullScreenAd(m_interstitial, m_interstitialLoaded, ads.createInterstitial(), m_INTERSTITIAL_AD_ID,
                        "interstitial");
}

// Shared by the rewarded video and the interstitial. The loaded handler keeps a reference to
// loadedFlag and the pointer kind, so the flag must be one that outlives the advert, such as a
// member of this handler, and kind a string literal.
template <typename Ad>
void AndroidAdsHandler::replaceFullScreenAd(std::shared_ptr<Ad>& current, bool& loadedFlag,
                                            std::shared_ptr<Ad> fresh, const std::string& unitId,
                                            const char* kind) {
    if (current) {
        current->destroy();
        current.reset();
        // The flag described the old advert, and the fresh one has loaded nothing yet.
        loadedFlag = false;
    }
    current = std::move(fresh);
    Ad& ad = *current;
    ad.loaded.add([&loadedFlag, kind] {
        orvane::log::line(std::string("AndroidAdsHandler :: ") + kind + " loaded");
        loadedFlag = true;
    });
    // A failed load keeps the flag as it was; the next LoadAllAds tries again.
    ad.error.add([kind](const AdError& error) { logError(kind, error); });
    // The same object loads again after it is dismissed, so its handlers stay connected and only
    // the content is new. The flag is not cleared here.
    ad.dismissed.add([this, &ad] { ad.load(m_AdRequest); });
    ad.setAdUnitId(unitId);
    ad.load(m_AdRequest);
}

void AndroidAdsHandler::showBannerAD() {
    if (m_bannerAdLoaded)
        m_adView->show();
}

void AndroidAdsHandler::hideBannerAD() {
    if (m_adView)
        m_adView->hide();
}

void AndroidAdsHandler::showInterstitialAD() {
    if (!m_interstitialLoaded)
        return;
    const AdBridge* ads = bridge();
    if (!ads || !ads->isSupported())
        return;
    if (addDelay)
        return;
    // The flag stays true after a show, while the advert reloads, so the advert itself is asked
    // whether it has something to show.
    if (!m_interstitial->isLoaded())
        return;
    m_interstitial->show();
    // Counted from the show: a request during the cooldown does not restart it.
    addDelay = true;
    delayTimer = orvane::Services::current().runtime->timers().start(kInterstitialCooldownMs,
                                                                     [this] { delayTimeOut(); });
}

// Ends the cooldown that showInterstitialAD() started; until this runs, addDelay turns further
// interstitials away.
void AndroidAdsHandler::delayTimeOut() {
    delayTimer.cancel();
    addDelay = false;
}

void AndroidAdsHandler::showRewardAD(int index, const std::string& imageName) {
    if (m_rewardAdLoaded) {
        // Written only when a video is really shown, so a refused request cannot change which tile
        // the running video unlocks.
        m_unlock_Index = index;
        m_Page_Name = imageName;
        // A shown video is spent: until its reload has loaded, a further request gets the toast rather
        // than a show the bridge has nothing for.
        m_rewardAdLoaded = false;
        m_rewardedVideoAd->show();
        return;
    }
    std::make_shared<Toast>()->showToast("No Video Available", 0, Global::_width, 500);
}

void AndroidAdsHandler::rewardEarned() {
    // Valid indexes run from 0 to kTileCount - 1. A reward for any other index, kTileCount itself
    // included, unlocks and opens nothing.
    if (m_unlock_Index < 0 || m_unlock_Index >= SelectionScreen::kTileCount)
        return;
    // The tile is marked free before its page opens, so code that runs during the opening already
    // finds it unlocked.
    SelectionScreen::m_isFree[static_cast<std::size_t>(m_unlock_Index)] = true;
    SelectionScreen::openGameFromAds(m_Page_Name);
}
