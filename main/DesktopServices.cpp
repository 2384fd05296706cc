#include "main/DesktopServices.h"

#include "main/ExitDeadline.h"
#include "main/Options.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/sound/ScriptedAudio.h"
#include "platform/sound/SdlAudio.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>

namespace {

// How long the shutdown may take to store the open page and the stores before the program ends without.
constexpr std::chrono::milliseconds kShutdownLimit{5000};

orvane::HttpSettings httpSettingsFor(const orvane::Settings& settings) {
    orvane::HttpSettings http;
    if (!settings.caBundle.empty())
        http.caBundle = settings.caBundle;
    return http;
}

orvane::services::Scheduler scheduler(orvane::Runtime& runtime) {
    return [&runtime](int delayMs, std::function<void()> task) {
        runtime.timers().start(delayMs, std::move(task)).detach();
    };
}

} // namespace

DesktopServices::DesktopServices(orvane::Runtime& runtime, const orvane::Places& places,
                                 orvane::Settings settings_, Artwork artwork_, const orvane::Options& options)
    : settings(std::move(settings_)), artwork(std::move(artwork_)),
      files(places.installFolder, places.storageFolder), stores(places.storageFolder),
      http(httpSettingsFor(settings)), device(options.runtime.language),
      m_serviceLayer(std::make_shared<orvane::Sprite>()),
      m_kit(*m_serviceLayer, runtime.application(), options.width, options.height), m_adPresenter(m_kit),
      m_consentForm(m_kit), m_permissionPrompt(m_kit), ads(scheduler(runtime), m_adPresenter),
      consent(scheduler(runtime), m_consentForm, places.storageFolder / "consent.json"),
      gallery(scheduler(runtime), m_permissionPrompt,
              orvane::services::DesktopGallery::defaultFolder(&std::getenv),
              places.storageFolder / "gallery.json"),
      webViews(
          [this](const std::string& url, std::function<void(std::string)> onText,
                 std::function<void(std::string)> onError) {
              http.getText(
                  url, std::move(onText),
                  [onError = std::move(onError)](const orvane::HttpError& error) { onError(error.message); });
          },
          runtime.workers()) {
    const auto output =
        options.headless ? orvane::SdlAudio::Output::Silent : orvane::SdlAudio::Output::Device;
    if (auto sdl = orvane::SdlAudio::open(output)) {
        audio = std::move(sdl).value();
    } else {
        // No audio device at all, not even SDL's dummy one: the app runs silent.
        orvane::log::line("orvane: no audio (" + sdl.error().message + "); running silent");
        audio = std::make_unique<orvane::ScriptedAudio>();
    }
    device.setPlatformString(SDL_GetPlatform());
    SDL_DisplayMode mode;
    if (!options.headless && SDL_GetCurrentDisplayMode(0, &mode) == 0)
        device.setScreenResolution({mode.w, mode.h});
    else
        device.setScreenResolution({options.width, options.height});

    // The services' forms and test adverts stand for views of the system that float above the app,
    // so their layer goes back on top of whatever the app added in the frame, before it is painted.
    m_serviceLayer->setName("serviceLayer");
    runtime.stage().addChild(m_serviceLayer);
    m_serviceLayerPoll = runtime.addPoll([this, &runtime] {
        orvane::Stage& stage = runtime.stage();
        if (stage.getChildIndex(*m_serviceLayer) != stage.numChildren() - 1)
            stage.setChildIndex(*m_serviceLayer, stage.numChildren() - 1);
    });
    m_published.emplace(servicesOf(runtime, *this));
}

DesktopServices::~DesktopServices() {
    const ExitDeadline deadline(kShutdownLimit);
    m_published->shutDown();
}
