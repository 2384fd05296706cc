#pragma once

#include "platform/services/ads/AdBridge.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/common/Scheduler.h"

#include <memory>

namespace orvane::services {

struct SimulatedAdOptions {
    int initialiseDelayMs = 300;
    // How long a load takes before its loaded (or error) notice.
    int loadDelayMs = 1000;
    // Every load ends in an error notice ("No fill"), to try the app's failure paths.
    bool failLoads = false;
    // How long a rewarded video runs before its reward.
    int rewardSeconds = 5;
    // How long after a tap on the banner the user "comes back" (the closed notice).
    int bannerReturnDelayMs = 500;
};

// The advertising bridge on the desktop: a simulated ad network. Loads answer after a delay on the
// given scheduler; the test adverts are drawn by the presenter. Both must outlive the bridge and every
// advert object it makes.
class SimulatedAdBridge final : public AdBridge {
public:
    SimulatedAdBridge(Scheduler scheduler, AdPresenter& presenter, SimulatedAdOptions options = {});

    bool isSupported() const override { return true; }
    bool isPlatformSupported(AdPlatform platform) const override { return platform == AdPlatform::AdMob; }
    bool isInterstitialSupported() const override { return true; }
    bool isRewardedVideoSupported() const override { return true; }

    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    AdRequest buildDefaultAdRequest() override { return AdRequest{}; }
    void setUp(AdPlatform platform, const std::string& appId) override;
    void initialise() override;

    std::shared_ptr<BannerView> createBannerView() override;
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override;

private:
    Scheduler m_scheduler;
    AdPresenter& m_presenter;
    SimulatedAdOptions m_options;
    bool m_initialising = false;
    // Lets a delayed notice see that the bridge is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvane::services
