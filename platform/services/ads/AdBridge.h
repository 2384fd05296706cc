#pragma once

#include "platform/services/common/Notice.h"

#include <memory>
#include <string>

namespace orvane::services {

// The advertising bridge: the app's only way to the ad network (banner, interstitial, rewarded video).
// Every load is answered later by exactly one loaded or error notice; a destroyed object sends no
// further notices.

enum class AdPlatform { AdMob };

// The highest content rating of the adverts the network may serve.
enum class MaxAdContentRating { G, PG, T, MA };

// Settings that govern every request; set once before the network is initialised.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::G;
};

// An ad request; the default one carries no options.
struct AdRequest {
    std::string contentUrl;
    bool operator==(const AdRequest&) const = default;
};

struct AdError {
    int code = 0;
    std::string message;
};

// What the user earned by watching a rewarded video to its end.
struct Reward {
    std::string type;
    int amount = 0;
};

enum class VerticalPlacement { Top, Center, Bottom };
enum class HorizontalPlacement { Left, Center, Right };

// A banner view. A new view is not visible until show(); a destroyed view leaves the screen.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void setAdUnitId(const std::string& unitId) = 0;
    // Sizes the banner to the screen's width at the network's adaptive height.
    virtual void setAdaptiveSize() = 0;
    virtual void setPlacement(VerticalPlacement vertical, HorizontalPlacement horizontal) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    Notice<> loaded;
    Notice<const AdError&> error;
    // The user came back to the app after following the banner.
    Notice<> closed;
};

// A full-screen interstitial advert.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void setAdUnitId(const std::string& unitId) = 0;
    virtual void load(const AdRequest& request) = 0;
    // True once an advert has loaded, and false again once it has been shown, until a reload loads.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    Notice<> loaded;
    Notice<const AdError&> error;
    Notice<> dismissed;
};

// A rewarded video advert.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    virtual void setAdUnitId(const std::string& unitId) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    Notice<> loaded;
    Notice<const AdError&> error;
    Notice<> dismissed;
    // Sent while the video is up, when the user has earned the reward; the dismissal follows.
    Notice<const Reward&> reward;
};

class AdBridge {
public:
    virtual ~AdBridge() = default;

    // Whether advertising works on this device at all.
    virtual bool isSupported() const = 0;
    // Whether the bridge can talk to this ad network.
    virtual bool isPlatformSupported(AdPlatform platform) const = 0;
    virtual bool isInterstitialSupported() const = 0;
    virtual bool isRewardedVideoSupported() const = 0;

    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual AdRequest buildDefaultAdRequest() = 0;
    // Chooses the ad network and gives it the app's identifier; initialise() follows.
    virtual void setUp(AdPlatform platform, const std::string& appId) = 0;
    // Starts the network; the initialised notice answers it.
    virtual void initialise() = 0;

    virtual std::shared_ptr<BannerView> createBannerView() = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial() = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo() = 0;

    Notice<> initialised;
};

} // namespace orvane::services
