/*
 * Checks a recording advert bridge, in which calls on the bridge and on its adverts land as text
 * in one ordered list. The test also plays the network: fire methods run the listeners and, for
 * adverts, return whether the notice went out. The app's side holds what the create methods
 * return, while lastBanner() and its siblings reach the same adverts from the test's side.
 */
#include "platform/services/ads/ScriptedAdBridge.h"

#include <gtest/gtest.h>

using namespace orvane::services;

namespace {

TEST(ScriptedAdBridge, RecordsTheSetUpAndEveryAdvertCallInOneLog) {
    ScriptedAdBridge bridge;
    bridge.setRequestConfiguration({true, true, MaxAdContentRating::G});
    AdRequest request = bridge.buildDefaultAdRequest();
    bridge.setUp(AdPlatform::AdMob, "app-id");
    bridge.initialise();
    auto banner = bridge.createBannerView();
    banner->setAdUnitId("banner-id");
    banner->setAdaptiveSize();
    banner->setPlacement(VerticalPlacement::Bottom, HorizontalPlacement::Center);
    banner->load(request);
    banner->destroy();
    // The test keeps no handle to this second banner, yet lastBanner() reads it below, so the
    // bridge itself has to keep its adverts reachable.
    bridge.createBannerView()->show();

    // Numbers in the log start at 1 while the banners list starts at 0, so banner#1 is banners[0].
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{"setRequestConfiguration", "buildDefaultAdRequest", "setUp app-id",
                                        "initialise", "banner#1 create", "banner#1 setAdUnitId banner-id",
                                        "banner#1 setAdaptiveSize", "banner#1 setPlacement", "banner#1 load",
                                        "banner#1 destroy", "banner#2 create", "banner#2 show"}));
    EXPECT_TRUE(bridge.configuration->tagForChildDirectedTreatment);
    // The log entry for a load doesn't show the request, so it is compared separately.
    EXPECT_EQ(bridge.banners[0]->lastRequest, request);
    EXPECT_FALSE(bridge.banners[0]->visible);
    EXPECT_TRUE(bridge.lastBanner().visible);
}

TEST(ScriptedAdBridge, SendsEveryNoticeWithItsArgumentsAndNoneOnceDestroyed) {
    ScriptedAdBridge bridge;
    std::vector<std::string> heard;
    bridge.initialised.add([&] { heard.push_back("initialised"); });
    // Builds an error listener for one kind of advert. The inner lambda copies who, because the
    // parameter is gone once the outer call returns, but refers to heard, which lives as long as
    // the test.
    auto onError = [&](const char* who) {
        return [&heard, who](const AdError& e) {
            heard.push_back(std::string(who) + " error " + std::to_string(e.code));
        };
    };
    auto banner = bridge.createBannerView();
    banner->loaded.add([&] { heard.push_back("banner loaded"); });
    banner->error.add(onError("banner"));
    banner->closed.add([&] { heard.push_back("banner closed"); });
    auto interstitial = bridge.createInterstitial();
    interstitial->loaded.add([&] { heard.push_back("interstitial loaded"); });
    interstitial->error.add(onError("interstitial"));
    interstitial->dismissed.add([&] { heard.push_back("interstitial dismissed"); });
    auto rewarded = bridge.createRewardedVideo();
    rewarded->loaded.add([&] { heard.push_back("rewarded loaded"); });
    rewarded->error.add(onError("rewarded"));
    rewarded->dismissed.add([&] { heard.push_back("rewarded dismissed"); });
    rewarded->reward.add(
        [&](const Reward& r) { heard.push_back("reward " + r.type + " " + std::to_string(r.amount)); });

    bridge.fireInitialised();
    EXPECT_TRUE(bridge.lastBanner().fireLoaded());
    EXPECT_TRUE(bridge.lastBanner().fireError({3, "No fill"}));
    EXPECT_TRUE(bridge.lastBanner().fireClosed());
    EXPECT_TRUE(bridge.lastInterstitial().fireLoaded());
    EXPECT_TRUE(bridge.lastInterstitial().fireError({2, "x"}));
    EXPECT_TRUE(bridge.lastInterstitial().fireDismissed());
    EXPECT_TRUE(bridge.lastRewardedVideo().fireLoaded());
    EXPECT_TRUE(bridge.lastRewardedVideo().fireError({1, "x"}));
    EXPECT_TRUE(bridge.lastRewardedVideo().fireReward({"coins", 5}));
    EXPECT_TRUE(bridge.lastRewardedVideo().fireDismissed());
    // The texts repeat values passed to the fire calls, such as code 3 or 5 coins, so a notice
    // that lost or mixed up its arguments would show here. The error messages are not recorded.
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "banner loaded", "banner error 3",
                                               "banner closed", "interstitial loaded", "interstitial error 2",
                                               "interstitial dismissed", "rewarded loaded",
                                               "rewarded error 1", "reward coins 5", "rewarded dismissed"}));

    heard.clear();
    // The listeners stay attached, so the silence that follows comes from the destroyed adverts
    // and not from an empty listener list.
    banner->destroy();
    interstitial->destroy();
    rewarded->destroy();
    EXPECT_FALSE(bridge.lastBanner().fireLoaded());
    EXPECT_FALSE(bridge.lastInterstitial().fireDismissed());
    EXPECT_FALSE(bridge.lastRewardedVideo().fireReward({"coins", 5}));
    EXPECT_TRUE(heard.empty());
}

TEST(ScriptedAdBridge, InterstitialLoadedQueryFollowsLoadAndShow) {
    ScriptedAdBridge bridge;
    auto ad = bridge.createInterstitial();
    EXPECT_FALSE(ad->isLoaded());
    // Firing the notice also changes the state that isLoaded reports; a listener isn't needed for
    // that.
    bridge.lastInterstitial().fireLoaded();
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a shown advert is spent until a reload has loaded";
    // Sets the answer directly, without a notice, for tests that need an advert to claim it is
    // loaded.
    bridge.lastInterstitial().loadedAnswer = true;
    EXPECT_TRUE(ad->isLoaded());
}

} // namespace
