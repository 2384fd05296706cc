#include "app/AppEntry.h"
#include "app/Artwork.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "main/AppWiring.h"
#include "main/DesktopServices.h"
#include "main/Options.h"
#include "main/StopSignals.h"
#include "platform/assets/Viewer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/Script.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"
#include "platform/display/Stage.h"
#include "platform/files/InstanceLock.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/RuntimeOptions.h"
#include "platform/settings/Settings.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <optional>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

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
        if (stopSignal() != 0)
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
        wireApp(options.openPage);
        if (options.seed)
            Utilities::seedRandom(*options.seed);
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

    if (const int signal = stopSignal(); signal != 0) {
        log::line("orvane: stopped by " + signalName(signal));
        return 128 + signal;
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
