#pragma once

#include "platform/services/ads/AdBridge.h"

#include <functional>
#include <memory>

namespace orvane::services {

// A simulated banner on screen; it leaves the screen when the handle is dropped.
class AdStrip {
public:
    virtual ~AdStrip() = default;
    virtual void setVisible(bool visible) = 0;
};

// A simulated full-screen advert on screen; it leaves the screen when the handle is dropped.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    // Seconds left until the reward of a rewarded video; 0 once it is earned.
    virtual void setCountdown(int secondsLeft) = 0;
};

// How the simulated ad network draws its test adverts over the app.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // A test banner strip at the given place, hidden at first; onTap runs on a tap on it.
    virtual std::unique_ptr<AdStrip> addBanner(VerticalPlacement vertical, HorizontalPlacement horizontal,
                                               std::function<void()> onTap) = 0;
    // A full-screen test interstitial with a close control.
    virtual std::unique_ptr<AdScreen> addInterstitial(std::function<void()> onClose) = 0;
    // A full-screen test video with a countdown to its reward and a close control.
    virtual std::unique_ptr<AdScreen> addRewardedVideo(int seconds, std::function<void()> onClose) = 0;
};

} // namespace orvane::services
