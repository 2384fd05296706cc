#pragma once

#include "platform/services/ads/AdBridge.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane::services {

// What every scripted advert records. Each object logs its calls into the bridge's one call log,
// named like "banner#2 load", so a test sees the order across objects.
class ScriptedAdRecord {
public:
    ScriptedAdRecord(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(&log) {}

    const std::string& name() const { return m_name; }
    std::string unitId;
    int loads = 0;
    std::optional<AdRequest> lastRequest;
    int shows = 0;
    bool destroyed = false;

protected:
    void record(const std::string& call) { m_log->push_back(m_name + " " + call); }
    void recordUnitId(const std::string& id) {
        unitId = id;
        record("setAdUnitId " + id);
    }
    void recordLoad(const AdRequest& request) {
        ++loads;
        lastRequest = request;
        record("load");
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A banner view whose notices the test sends. The fire functions send nothing once the view is
// destroyed (and say so by returning false), as the real bridge does.
class ScriptedBannerView final : public BannerView, public ScriptedAdRecord {
public:
    using ScriptedAdRecord::ScriptedAdRecord;

    void setAdUnitId(const std::string& id) override { recordUnitId(id); }
    void setAdaptiveSize() override;
    void setPlacement(VerticalPlacement vertical, HorizontalPlacement horizontal) override;
    void load(const AdRequest& request) override { recordLoad(request); }
    void show() override;
    void hide() override;
    void destroy() override;

    bool fireLoaded();
    bool fireError(const AdError& adError);
    bool fireClosed();

    bool adaptive = false;
    std::optional<std::pair<VerticalPlacement, HorizontalPlacement>> placement;
    bool visible = false;
    int hides = 0;
};

class ScriptedInterstitialAd final : public InterstitialAd, public ScriptedAdRecord {
public:
    using ScriptedAdRecord::ScriptedAdRecord;

    void setAdUnitId(const std::string& id) override { recordUnitId(id); }
    void load(const AdRequest& request) override { recordLoad(request); }
    bool isLoaded() const override { return loadedAnswer; }
    void show() override;
    void destroy() override;

    // A loaded notice also makes isLoaded() answer true; a show makes it false again.
    bool fireLoaded();
    bool fireError(const AdError& adError);
    bool fireDismissed();

    // What isLoaded() answers; a test may set it directly.
    bool loadedAnswer = false;
};

class ScriptedRewardedVideoAd final : public RewardedVideoAd, public ScriptedAdRecord {
public:
    using ScriptedAdRecord::ScriptedAdRecord;

    void setAdUnitId(const std::string& id) override { recordUnitId(id); }
    void load(const AdRequest& request) override { recordLoad(request); }
    void show() override;
    void destroy() override;

    bool fireLoaded();
    bool fireError(const AdError& adError);
    bool fireDismissed();
    bool fireReward(const Reward& earned);
};

// The advertising bridge for tests: answers the support tests as scripted, records every call and
// every advert object it makes, and sends each notice when the test says so.
class ScriptedAdBridge final : public AdBridge {
public:
    bool isSupported() const override { return supported; }
    bool isPlatformSupported(AdPlatform) const override { return platformSupported; }
    bool isInterstitialSupported() const override { return interstitialSupported; }
    bool isRewardedVideoSupported() const override { return rewardedVideoSupported; }

    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    AdRequest buildDefaultAdRequest() override;
    void setUp(AdPlatform platform, const std::string& id) override;
    void initialise() override;

    std::shared_ptr<BannerView> createBannerView() override;
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override;

    void fireInitialised() { initialised.emit(); }

    // For long runs: forgets the calls and the adverts that nobody but this bridge holds any more (their
    // numbers are not given again).
    void forgetRecords();

    // The newest object of each kind; the test must know one was made.
    ScriptedBannerView& lastBanner() { return *banners.back(); }
    ScriptedInterstitialAd& lastInterstitial() { return *interstitials.back(); }
    ScriptedRewardedVideoAd& lastRewardedVideo() { return *rewardedVideos.back(); }

    // Script.
    bool supported = true;
    bool platformSupported = true;
    bool interstitialSupported = true;
    bool rewardedVideoSupported = true;

    // Record.
    std::vector<std::string> calls;
    std::optional<RequestConfiguration> configuration;
    std::optional<AdPlatform> platform;
    std::string appId;
    std::vector<std::shared_ptr<ScriptedBannerView>> banners;
    std::vector<std::shared_ptr<ScriptedInterstitialAd>> interstitials;
    std::vector<std::shared_ptr<ScriptedRewardedVideoAd>> rewardedVideos;

private:
    std::size_t m_bannersMade = 0;
    std::size_t m_interstitialsMade = 0;
    std::size_t m_rewardedVideosMade = 0;
};

} // namespace orvane::services
