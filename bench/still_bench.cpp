// Cost of a game page that nobody touches: the real game screen opened as `--open-page` opens it, its
// looping sparkle and nothing else, every frame rendered. Prints per stage size the CPU per frame, how many
// frames were presented, the pixels they changed and the layers made again. Headless, so it measures the
// app's own work only; the display server's share is measured by bench/compare-desktop.sh.
#include "app/AppHooks.h"
#include "game/Vantrel.h"
#include "platform/display/Stage.h"
#include "tests/harness/AppHarness.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvane;

namespace {

constexpr int kFrames = 600;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void measure(int width, int height) {
    HarnessOptions o;
    o.width = width;
    o.height = height;
    o.boot = false;
    AppHarness app(o);
    // The page takes the splash screen's place, as `--open-page` does: no home screen lies beneath it.
    AppHooks::get().showSplashScreen = [] { std::make_shared<Vantrel>()->init(3); };
    app.boot();
    app.backend.setRenderEveryFrame(true);
    app.frames(120); // textures decoded, the page settled
    const auto presentsBefore = app.backend.presentCount();
    const auto rebuildsBefore = app.runtime.renderer().stats().layerRebuilds;
    long long pixels = 0;
    const double start = cpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
        const auto presents = app.backend.presentCount();
        app.frames(1);
        if (app.backend.presentCount() != presents) {
            for (const PixelRect& r : app.backend.lastChanged())
                pixels += r.area();
        }
    }
    const double cpu = cpuSeconds() - start;
    const auto presented = app.backend.presentCount() - presentsBefore;
    std::printf("%5dx%-5d %10.3f %10.3f %10llu %12.0f %10.2f\n", width, height, cpu * 1000 / kFrames,
                cpu * 60 / kFrames, static_cast<unsigned long long>(presented),
                presented ? double(pixels) / double(presented) : 0.0,
                double(app.runtime.renderer().stats().layerRebuilds - rebuildsBefore) / kFrames);
}

} // namespace

int main() {
    std::printf("still game page (page 3), %d frames, every frame rendered\n", kFrames);
    std::printf("%-11s %10s %10s %10s %12s %10s\n", "stage", "cpu ms/fr", "cores@60", "presented",
                "px/present", "rebuild/fr");
    std::fflush(stdout);
    // One process per size: the app's state is static and lives for a process.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const pid_t child = fork();
        if (child == 0) {
            measure(w, h);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    std::printf("target: at most 0.1 of a core at 1920x1080 (in a window; see compare-desktop.sh)\n");
    return 0;
}
