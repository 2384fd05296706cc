#pragma once

#include "app/Artwork.h"
#include "app/ServiceSet.h"
#include "platform/device/Device.h"
#include "platform/display/Sprite.h"
#include "platform/files/Files.h"
#include "platform/net/CurlHttp.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/ads/SimulatedAdBridge.h"
#include "platform/services/consent/DesktopConsentService.h"
#include "platform/services/gallery/DesktopGallery.h"
#include "platform/services/overlay/OverlayKit.h"
#include "platform/services/overlay/OverlayPresenters.h"
#include "platform/services/playservices/PlayServices.h"
#include "platform/services/review/ReviewPrompt.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "platform/services/webview/DesktopWebView.h"
#include "platform/settings/RuntimeOptions.h"
#include "platform/settings/Settings.h"
#include "platform/sound/AudioBackend.h"
#include "platform/store/Store.h"

#include <memory>
#include <optional>

namespace orvane {
struct Options;
}

// The real services of this desktop, alive for the run and published as the app's Services: private
// storage and the install folder, the stores, sound (silent where there is no device), HTTPS, the device
// facts, and the layers that stand in for the phone's system services (simulated adverts, the consent form,
// the gallery with its permission prompt, the page view, the URL opener). Their end is the app's shutdown.
class DesktopServices {
public:
    // `options` gives the stage size, the language and whether the run is headless.
    DesktopServices(orvane::Runtime& runtime, const orvane::Places& places, orvane::Settings settings,
                    Artwork artwork, const orvane::Options& options);
    // The app's shutdown, bounded in time: a disk that hangs cannot keep the program from ending.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    orvane::Settings settings;
    Artwork artwork;
    orvane::Files files;
    orvane::Stores stores;
    std::unique_ptr<orvane::AudioBackend> audio;
    orvane::CurlHttp http;
    orvane::SystemDevice device;

private:
    // The services' forms and test adverts are drawn here, above the app.
    std::shared_ptr<orvane::Sprite> m_serviceLayer;
    orvane::services::OverlayKit m_kit;
    orvane::services::OverlayAdPresenter m_adPresenter;
    orvane::services::OverlayConsentForm m_consentForm;
    orvane::services::OverlayPermissionPrompt m_permissionPrompt;

public:
    orvane::services::SimulatedAdBridge ads;
    orvane::services::DesktopConsentService consent;
    orvane::services::DesktopPlayServices playServices;
    orvane::services::DesktopGallery gallery;
    orvane::services::DesktopReviewPrompt review;
    orvane::services::DesktopWebViewFactory webViews;
    orvane::services::SystemUrlOpener urlOpener;

private:
    orvane::Subscription m_serviceLayerPoll;
    // Last, so that the app shuts down (ServiceSet's end) before any service goes.
    std::optional<ServiceSet> m_published;
};
