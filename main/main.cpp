#include "main/Options.h"
#include "main/TestScene.h"
#include "platform/assets/Viewer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/RuntimeOptions.h"

#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>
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

int runProgram(const orvane::Options& options) {
    using namespace orvane;
    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(options.width, options.height);
    } else {
        auto window = SdlBackend::open(options.width, options.height, "Orvane Coloring Book");
        if (!window)
            return fail(window.error().message);
        backend = std::move(window).value();
    }

    Runtime runtime(*backend);
    std::optional<std::uint64_t> frames;
    if (options.frames)
        frames = static_cast<std::uint64_t>(*options.frames);
    if (options.renderSymbol || options.renderFile) {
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
    } else {
        buildTestScene(runtime);
    }
    runtime.run(frames);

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
    const int status = runProgram(parsed.value());
    releaseFontCaches();
    return status;
}
