#include "app/AppEntry.h"
#include "app/AppHooks.h"
#include "app/Artwork.h"
#include "app/ServiceSet.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "game/Vantrel.h"
#include "main/AppWiring.h"
#include "main/ExitDeadline.h"
#include "main/Options.h"
#include "platform/assets/Viewer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/Script.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/InstanceLock.h"
#include "platform/net/CurlHttp.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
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
#include "platform/sound/FakeAudio.h"
#include "platform/sound/SdlAudio.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <optional>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

// The stop signal (SIGTERM, SIGINT or SIGHUP) that asked the program to end, 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    if (g_stopSignal != 0) {
        // A second signal while the first is being handled ends the program at once.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_stopSignal = signal;
}

// SIGTERM, SIGINT and SIGHUP (a closed terminal) end the frame loop at the next frame, so the run shuts
// down as after a quit, storing the open page. SDL is told to leave them alone (it would turn them into
// window events that a headless run never reads).
void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

std::string signalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "SIGTERM";
    }
}

// How long the shutdown may take to store the open page and the stores before the program ends without.
constexpr std::chrono::milliseconds kShutdownLimit{5000};

int fail(const std::string& message) {
    std::fprintf(stderr, "orvane: %s\n", message.c_str());
    return 1;
}

// Fontconfig and Pango keep their font caches for the whole process; they are let go once everything
// that drew text is gone, so that leak checkers see only our own leaks.
void releaseFontCaches() {
    pango_cairo_font_map_set_default(nullptr);
    FcFini();
}

// Draws one artwork picture instead of the app.
int showArtwork(orvane::Runtime& runtime, const orvane::Options& options,
                std::optional<std::uint64_t>& frames) {
    using namespace orvane;
    assets::ViewRequest request;
    if (options.renderSymbol)
        request.symbol = *options.renderSymbol;
    else
        request.file = *options.renderFile;
    request.frame = options.frame;
    const Places places = placesFor(options.runtime);
    if (auto shown = assets::showArtwork(runtime.stage(), request, places.installFolder); !shown)
        return fail(shown.error().message);
    // A still picture needs one frame unless the caller asks for more.
    if (options.headless && !options.frames)
        frames = 1;
    return 0;
}

// The window's icon: the lion's page tile of the app's own artwork, 64 pixels square.
std::optional<orvane::PixelBuffer> windowIcon(const Artwork& artwork) {
    using namespace orvane;
    constexpr int kSide = 64;
    const auto tile = artwork.interfaceLibrary.make("Vantrel_4");
    if (!tile)
        return std::nullopt;
    const Rect box = tile->bounds(tile.get());
    if (box.empty())
        return std::nullopt;
    const double scale = kSide / std::max(box.width, box.height);
    PixelBuffer icon(kSide, kSide);
    drawToBuffer(*tile, icon,
                 Matrix{scale, 0, 0, scale, (kSide - box.width * scale) / 2 - box.x * scale,
                        (kSide - box.height * scale) / 2 - box.y * scale});
    return icon;
}

// The real services of this desktop, alive for the run, published as the app's Services; their end is the
// app's shutdown.
class DesktopServices {
public:
    DesktopServices(orvane::Runtime& runtime, const orvane::Places& places, orvane::Settings settings,
                    Artwork artwork, const orvane::Options& options)
        : m_settings(std::move(settings)), m_artwork(std::move(artwork)),
          m_files(places.installFolder, places.storageFolder), m_stores(places.storageFolder),
          m_http(httpSettingsFor(m_settings)), m_device(options.runtime.language),
          m_serviceLayer(std::make_shared<orvane::Sprite>()),
          m_kit(*m_serviceLayer, runtime.application(), options.width, options.height), m_adPresenter(m_kit),
          m_consentForm(m_kit), m_permissionPrompt(m_kit), m_ads(scheduler(runtime), m_adPresenter),
          m_consent(scheduler(runtime), m_consentForm, places.storageFolder / "consent.json"),
          m_gallery(scheduler(runtime), m_permissionPrompt,
                    orvane::services::DesktopGallery::defaultFolder(&std::getenv),
                    places.storageFolder / "gallery.json"),
          m_webViews(
              [this](const std::string& url, std::function<void(std::string)> onText,
                     std::function<void(std::string)> onError) {
                  m_http.getText(url, std::move(onText),
                                 [onError = std::move(onError)](const orvane::HttpError& error) {
                                     onError(error.message);
                                 });
              },
              runtime.workers()) {
        const auto output =
            options.headless ? orvane::SdlAudio::Output::Silent : orvane::SdlAudio::Output::Device;
        if (auto sdl = orvane::SdlAudio::open(output)) {
            m_audio = std::move(sdl).value();
        } else {
            // No audio device at all, not even SDL's dummy one: the app runs silent.
            orvane::log::line("orvane: no audio (" + sdl.error().message + "); running silent");
            m_audio = std::make_unique<orvane::FakeAudio>();
        }
        m_device.setPlatformString(SDL_GetPlatform());
        SDL_DisplayMode mode;
        if (!options.headless && SDL_GetCurrentDisplayMode(0, &mode) == 0)
            m_device.setScreenResolution({mode.w, mode.h});
        else
            m_device.setScreenResolution({options.width, options.height});

        // The services' forms and test adverts stand for views of the system that float above the app,
        // so their layer goes back on top of whatever the app added in the frame, before it is painted.
        m_serviceLayer->setName("serviceLayer");
        runtime.stage().addChild(m_serviceLayer);
        m_serviceLayerPoll = runtime.addPoll([this, &runtime] {
            orvane::Stage& stage = runtime.stage();
            if (stage.getChildIndex(*m_serviceLayer) != stage.numChildren() - 1)
                stage.setChildIndex(*m_serviceLayer, stage.numChildren() - 1);
        });
        m_published.emplace(publishedServices(runtime));
    }

    // The app's shutdown, bounded in time: a disk that hangs cannot keep the program from ending.
    ~DesktopServices() {
        const ExitDeadline deadline(kShutdownLimit);
        m_published->shutDown();
    }

private:
    orvane::Services publishedServices(orvane::Runtime& runtime) {
        orvane::Services services;
        services.runtime = &runtime;
        services.files = &m_files;
        services.stores = &m_stores;
        services.audio = m_audio.get();
        services.http = &m_http;
        services.device = &m_device;
        services.settings = &m_settings;
        services.ads = &m_ads;
        services.consent = &m_consent;
        services.playServices = &m_playServices;
        services.gallery = &m_gallery;
        services.review = &m_review;
        services.webViews = &m_webViews;
        services.urlOpener = &m_urlOpener;
        services.interfaceArtwork = &m_artwork.interfaceLibrary;
        services.gameArtwork = &m_artwork.gameLibrary;
        return services;
    }

    static orvane::HttpSettings httpSettingsFor(const orvane::Settings& settings) {
        orvane::HttpSettings http;
        if (!settings.caBundle.empty())
            http.caBundle = settings.caBundle;
        return http;
    }

    static orvane::services::Scheduler scheduler(orvane::Runtime& runtime) {
        return [&runtime](int delayMs, std::function<void()> task) {
            runtime.timers().start(delayMs, std::move(task)).detach();
        };
    }

    orvane::Settings m_settings;
    Artwork m_artwork;
    orvane::Files m_files;
    orvane::Stores m_stores;
    std::unique_ptr<orvane::AudioBackend> m_audio;
    orvane::CurlHttp m_http;
    orvane::SystemDevice m_device;
    std::shared_ptr<orvane::Sprite> m_serviceLayer;
    orvane::services::OverlayKit m_kit;
    orvane::services::OverlayAdPresenter m_adPresenter;
    orvane::services::OverlayConsentForm m_consentForm;
    orvane::services::OverlayPermissionPrompt m_permissionPrompt;
    orvane::services::SimulatedAdBridge m_ads;
    orvane::services::DesktopConsentService m_consent;
    orvane::services::DesktopPlayServices m_playServices;
    orvane::services::DesktopGallery m_gallery;
    orvane::services::DesktopReviewPrompt m_review;
    orvane::services::DesktopWebViewFactory m_webViews;
    orvane::services::SystemUrlOpener m_urlOpener;
    orvane::Subscription m_serviceLayerPoll;
    // Last, so that the app shuts down (ServiceSet's end) before any service goes.
    std::optional<ServiceSet> m_published;
};

int runProgram(const orvane::Options& options) {
    using namespace orvane;
    std::optional<std::vector<ScriptCommand>> script;
    if (options.script) {
        // A script is lines of text; the cap keeps a wrong file on the command line from taking memory.
        constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
        auto text = files::readText(*options.script, kMaxScriptBytes);
        if (!text)
            return fail(text.error().message);
        auto parsed = parseScript(text.value());
        if (!parsed)
            return fail(options.script->string() + ": " + parsed.error().message);
        script = std::move(parsed).value();
    }

    // The artwork is read while the window opens. The app starts once the interface's library is in;
    // the game's goes on in the background (the first page waits for what is still being read).
    const bool runsApp = !options.renderSymbol && !options.renderFile;
    // Held until the program ends, after the shutdown has stored the open page.
    std::optional<InstanceLock> storageLock;
    Artwork artworkRead; // shares the published libraries' reading
    if (runsApp) {
        auto locked = InstanceLock::acquire(placesFor(options.runtime).storageFolder);
        if (!locked)
            return fail(locked.error().message);
        storageLock.emplace(std::move(locked).value());
        artworkRead = Artwork::startLoading(placesFor(options.runtime).installFolder);
    }

    std::unique_ptr<Backend> backend;
    HeadlessBackend* headless = nullptr;
    SdlBackend* windowBackend = nullptr;
    if (options.headless) {
        auto owned = std::make_unique<HeadlessBackend>(options.width, options.height);
        headless = owned.get();
        backend = std::move(owned);
    } else {
        WindowRequest request{"Orvane Coloring Book", std::nullopt, options.fullscreen};
        if (options.sizeGiven)
            request.size = StageSize{options.width, options.height};
        auto window = SdlBackend::open(request);
        if (!window)
            return fail(window.error().message);
        windowBackend = window.value().get();
        backend = std::move(window).value();
    }
    // The window chose the stage's size when it was not given.
    Options stageOptions = options;
    stageOptions.width = backend->stageWidth();
    stageOptions.height = backend->stageHeight();

    Runtime runtime(*backend);
    const Subscription stopOnSignal = runtime.addPoll([&runtime] {
        if (g_stopSignal != 0)
            runtime.application().quit();
    });
    std::optional<std::uint64_t> frames;
    if (options.frames)
        frames = static_cast<std::uint64_t>(*options.frames);

    std::unique_ptr<DesktopServices> desktop;
    std::shared_ptr<AppEntry> entry;
    if (!runsApp) {
        if (int status = showArtwork(runtime, options, frames); status != 0)
            return status;
    } else {
        const Places places = placesFor(options.runtime);
        auto settings = loadSettings(options.runtime.configFile);
        if (!settings)
            return fail(settings.error().message);
        if (auto read = artworkRead.interfaceLibrary.status(); !read)
            return fail("the install folder " + places.installFolder.string() +
                        " cannot be read (give the right one with --data DIR): " + read.error().message);
        if (windowBackend)
            if (auto icon = windowIcon(artworkRead))
                windowBackend->setIcon(*icon);
        desktop = std::make_unique<DesktopServices>(runtime, places, std::move(settings).value(), artworkRead,
                                                    stageOptions);
        wireApp();
        if (options.seed)
            Utilities::seedRandom(*options.seed);
        // Development start: the page takes the splash screen's place, so leaving it lands on the grid.
        if (options.openPage)
            AppHooks::get().showSplashScreen = [page = *options.openPage] {
                std::make_shared<Vantrel>()->init(page);
            };
        entry = std::make_shared<AppEntry>();
        runtime.stage().addChild(entry);
        log::line("orvane: app on a " + std::to_string(stageOptions.width) + "x" +
                  std::to_string(stageOptions.height) + " stage; install folder " +
                  places.installFolder.string() + "; private storage " + places.storageFolder.string() +
                  "; version " + std::string(appVersion()));
    }

    // The game's artwork is read while the first frames run; a broken install still ends the app with
    // the reason, once the first frame is shown and the reading has ended.
    Subscription artworkCheck;
    if (entry) {
        artworkCheck = runtime.frameTicks().subscribe([&] {
            // Checked once the reading has ended, never waited for: the screens wait for what they use.
            if (runtime.frameCount() < 2 || !artworkRead.gameLibrary.ready())
                return;
            artworkCheck.cancel();
            if (auto whole = EmbeddedGameAssets::whole(); !whole)
                runtime.application().reportInstallFault(whole.error().message);
        });
    }

    if (script) {
        ScriptDriver driver(runtime, *headless);
        if (auto done = driver.run(*script); !done)
            return fail(options.script->string() + ": " + done.error().message);
    } else {
        runtime.run(frames);
    }

    if (g_stopSignal != 0) {
        log::line("orvane: stopped by " + signalName(g_stopSignal));
        return 128 + g_stopSignal;
    }
    if (entry && artworkCheck.active()) {
        // A run shorter than the reading: the answer is waited for here.
        if (auto whole = EmbeddedGameAssets::whole(); !whole)
            runtime.application().reportInstallFault(whole.error().message);
    }
    if (const auto& fault = runtime.application().installFault())
        return fail(*fault);
    if (options.screenshot) {
        if (auto written = writePngFile(runtime.renderStage(), *options.screenshot); !written)
            return fail(written.error().message);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orvane;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = parseOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "orvane: %s\n", parsed.error().message.c_str());
        return 2;
    }
    if (parsed.value().help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.value().version) {
        std::printf("orvane %s\n", std::string(appVersion()).c_str());
        return 0;
    }
    catchStopSignals();
    const int status = runProgram(parsed.value());
    releaseFontCaches();
    return status;
}
