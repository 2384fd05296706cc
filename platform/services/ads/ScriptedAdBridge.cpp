/*
 * Stands in for the ad network in tests: calls from the app are only counted and logged, and a
 * notice goes out when the test calls a fire function. The create functions hand the app an advert
 * and keep a second reference, so the test can reach the same object. Adverts write to the
 * bridge's own call log through a pointer, so the bridge must outlive any call made on them.
 * Destroying an advert sets a flag that silences its later notices, while its calls are still
 * recorded.
 */
#include "platform/services/ads/ScriptedAdBridge.h"

namespace orvane::services {

namespace {

// Sends a notice unless the object is destroyed; says whether it was sent.
template <typename NoticeT, typename... Args>
bool sendUnlessDestroyed(bool destroyed, NoticeT& notice, const Args&... args) {
    if (destroyed)
        return false;
    notice.emit(args...);
    return true;
}

// Makes the next advert of a kind, named by its number ("banner#2"), and keeps it for the test.
template <typename Ad>
std::shared_ptr<Ad> make(std::vector<std::shared_ptr<Ad>>& made, std::size_t& count, const std::string& kind,
                         std::vector<std::string>& calls) {
    // The count rises before use, so the first banner is "banner#1". It is separate from the
    // list's size, so numbers stay unique after dropUnheld() shortens the list.
    auto ad = std::make_shared<Ad>(kind + "#" + std::to_string(++count), calls);
    made.push_back(ad);
    calls.push_back(ad->name() + " create");
    return ad;
}

template <typename Ad> void dropUnheld(std::vector<std::shared_ptr<Ad>>& made) {
    // A use count of 1 means the list holds the last reference. If the app still holds banner#2
    // but not banner#1, only banner#2 stays, and lastBanner() returns it.
    std::erase_if(made, [](const auto& ad) { return ad.use_count() == 1; });
}

} // namespace

void ScriptedBannerView::setAdaptiveSize() {
    adaptive = true;
    record("setAdaptiveSize");
}

void ScriptedBannerView::setPlacement(VerticalPlacement vertical, HorizontalPlacement horizontal) {
    placement = {vertical, horizontal};
    record("setPlacement");
}

void ScriptedBannerView::show() {
    ++shows;
    // A show after destroy() is still counted and logged, but the banner stays invisible.
    visible = !destroyed;
    record("show");
}

void ScriptedBannerView::hide() {
    ++hides;
    visible = false;
    record("hide");
}

void ScriptedBannerView::destroy() {
    destroyed = true;
    visible = false;
    record("destroy");
}

bool ScriptedBannerView::fireLoaded() {
    return sendUnlessDestroyed(destroyed, loaded);
}
bool ScriptedBannerView::fireError(const AdError& adError) {
    return sendUnlessDestroyed(destroyed, error, adError);
}
bool ScriptedBannerView::fireClosed() {
    return sendUnlessDestroyed(destroyed, closed);
}

void ScriptedInterstitialAd::show() {
    ++shows;
    // Showing spends the advert, so isLoaded() is false until the next fireLoaded().
    loadedAnswer = false;
    record("show");
}

void ScriptedInterstitialAd::destroy() {
    destroyed = true;
    loadedAnswer = false;
    record("destroy");
}

bool ScriptedInterstitialAd::fireLoaded() {
    // The answer changes before the notice goes out, so a listener that asks isLoaded() already
    // gets true.
    if (!destroyed)
        loadedAnswer = true;
    return sendUnlessDestroyed(destroyed, loaded);
}
bool ScriptedInterstitialAd::fireError(const AdError& adError) {
    return sendUnlessDestroyed(destroyed, error, adError);
}
bool ScriptedInterstitialAd::fireDismissed() {
    return sendUnlessDestroyed(destroyed, dismissed);
}

void ScriptedRewardedVideoAd::show() {
    ++shows;
    record("show");
}

void ScriptedRewardedVideoAd::destroy() {
    destroyed = true;
    record("destroy");
}

bool ScriptedRewardedVideoAd::fireLoaded() {
    return sendUnlessDestroyed(destroyed, loaded);
}
bool ScriptedRewardedVideoAd::fireError(const AdError& adError) {
    return sendUnlessDestroyed(destroyed, error, adError);
}
bool ScriptedRewardedVideoAd::fireDismissed() {
    return sendUnlessDestroyed(destroyed, dismissed);
}
bool ScriptedRewardedVideoAd::fireReward(const Reward& earned) {
    return sendUnlessDestroyed(destroyed, reward, earned);
}

void ScriptedAdBridge::setRequestConfiguration(const RequestConfiguration& value) {
    configuration = value;
    calls.push_back("setRequestConfiguration");
}

AdRequest ScriptedAdBridge::buildDefaultAdRequest() {
    calls.push_back("buildDefaultAdRequest");
    return AdRequest{};
}

void ScriptedAdBridge::setUp(AdPlatform value, const std::string& id) {
    platform = value;
    appId = id;
    calls.push_back("setUp " + id);
}

void ScriptedAdBridge::initialise() {
    // Sends no notice itself; the test answers with fireInitialised().
    calls.push_back("initialise");
}

std::shared_ptr<BannerView> ScriptedAdBridge::createBannerView() {
    return make(banners, m_bannersMade, "banner", calls);
}

std::shared_ptr<InterstitialAd> ScriptedAdBridge::createInterstitial() {
    return make(interstitials, m_interstitialsMade, "interstitial", calls);
}

std::shared_ptr<RewardedVideoAd> ScriptedAdBridge::createRewardedVideo() {
    return make(rewardedVideos, m_rewardedVideosMade, "rewarded", calls);
}

void ScriptedAdBridge::forgetRecords() {
    // Empties the log in place, so the pointers that surviving adverts hold to it stay valid.
    calls.clear();
    dropUnheld(banners);
    dropUnheld(interstitials);
    dropUnheld(rewardedVideos);
}

} // namespace orvane::services
