#pragma once

#include "platform/services/ads/AdPresenter.h"
#include "platform/services/consent/ConsentFormPresenter.h"
#include "platform/services/gallery/PermissionPresenter.h"
#include "platform/services/overlay/OverlayKit.h"

namespace orvane::services {

// The simulated ad network's test adverts, drawn over the app: a banner strip, a full-screen
// interstitial and a rewarded video with its countdown, each with its own controls.
class OverlayAdPresenter final : public AdPresenter {
public:
    explicit OverlayAdPresenter(OverlayKit kit) : m_kit(kit) {}

    std::unique_ptr<AdStrip> addBanner(VerticalPlacement vertical, HorizontalPlacement horizontal,
                                       std::function<void()> onTap) override;
    std::unique_ptr<AdScreen> addInterstitial(std::function<void()> onClose) override;
    std::unique_ptr<AdScreen> addRewardedVideo(int seconds, std::function<void()> onClose) override;

private:
    OverlayKit m_kit;
};

// The simulated consent form: a card with "Consent" and "Do not consent".
class OverlayConsentForm final : public ConsentFormPresenter {
public:
    explicit OverlayConsentForm(OverlayKit kit) : m_kit(kit) {}
    std::unique_ptr<Overlay> showForm(std::function<void(ConsentChoice)> onChoice) override;

private:
    OverlayKit m_kit;
};

// The in-app permission prompt: a card with "Allow" and "Don't allow".
class OverlayPermissionPrompt final : public PermissionPresenter {
public:
    explicit OverlayPermissionPrompt(OverlayKit kit) : m_kit(kit) {}
    std::unique_ptr<Overlay> ask(const std::string& question, std::function<void(bool)> onAnswer) override;

private:
    OverlayKit m_kit;
};

} // namespace orvane::services
