// The page grid at 1280x720, 1920x1080, 2400x1080 and 3840x2160, with no page stored and with all fifty
// stored: the build from show() to the built grid, its pictures decoded on the runtime's workers, against the
// same fifty decodes done one after another; the peak memory the build adds; and the frame time while the
// grid is dragged and while it glides on, every frame painted. Each figure is the median of a few runs, each
// run in a process of its own (the app's state is static and lives for a process).
#include "app/AppHooks.h"
#include "app/scroll/ScrollController.h"
#include "platform/render/Png.h"
#include "screens/SelectionScreen.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace orvane;
using BenchClock = std::chrono::steady_clock;

namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {3840, 2160}};

double msSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A stored page picture as the game writes it at this size: the page box (0.75 of the stage height) of
// white paper with coloured parts and black lines.
std::string pagePicture(int index, int height) {
    const int side = height * 3 / 4;
    PixelBuffer pixels(side, side, 0xffffffff);
    const std::uint32_t colours[] = {0xffe53935, 0xff43a047, 0xff1e88e5, 0xfffdd835, 0xff8e24aa};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int cell = (x / 90 + y / 90 + index) % 7;
            if (x % 90 < 4 || y % 90 < 4)
                pixels.setPixel(x, y, 0xff000000);
            else if (cell < 5 && (x * 7 + y * 3 + index) % 11 != 0)
                pixels.setPixel(x, y, colours[cell]);
        }
    auto png = encodePng(pixels);
    return std::string(png.value().begin(), png.value().end());
}

struct Figures {
    double buildMs = 0, serialMs = 0;
    long addedKb = 0;
    double dragP50 = 0, dragP99 = 0, glideP50 = 0, glideP99 = 0, stillP50 = 0;
    bool built = false;
};

Figures runOnce(Size size, int stored) {
    const int width = size.width, height = size.height;
    HarnessOptions options;
    options.width = width;
    options.height = height;
    options.workerThreads = 0; // the program's own pool
    std::vector<std::string> pictures;
    for (int page = 1; page <= stored; ++page) {
        pictures.push_back(pagePicture(page, height));
        options.storedFiles[SelectionScreen::thumbnailName("Vantrel_" + std::to_string(page))] =
            pictures.back();
    }
    AppHarness app(std::move(options));
    AppHooks::get().showSplashScreen = nullptr;
    app.frames(1);

    Figures f;
    const long rssBefore = peakRssKb();
    auto start = BenchClock::now();
    SelectionScreen::show();
    f.built = app.runUntil([] { return SelectionScreen::isBuilt(); }, 60);
    f.buildMs = msSince(start);
    f.addedKb = peakRssKb() - rssBefore;

    // The same work as the grid's workers do, one picture after another.
    start = BenchClock::now();
    for (const auto& bytes : pictures)
        (void)SelectionScreen::decodeThumbnail(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0.19 * width);
    f.serialMs = msSince(start);
    if (stored == 0)
        f.serialMs = f.buildMs;

    // A drag up over 300 ms (steps of a 36th of the stage height, so that the finger stays below the
    // header at every size), then the glide until the list stands still.
    app.backend.setRenderEveryFrame(true);
    app.frames(2);
    std::vector<double> drag, glide;
    const double x = width / 2.0;
    double y = height * 0.85;
    app.backend.press(x, y);
    app.frames(1);
    for (int i = 0; i < 18; ++i) {
        y -= height / 36.0;
        app.backend.move(x, y);
        start = BenchClock::now();
        app.frames(1);
        drag.push_back(msSince(start));
    }
    app.backend.release(x, y);
    for (int i = 0; i < 600 && SelectionScreen::m_scrollController->isFrameLoopRunning(); ++i) {
        start = BenchClock::now();
        app.frames(1);
        glide.push_back(msSince(start));
    }
    // The scene's baseline: frames of the still grid.
    std::vector<double> still;
    for (int i = 0; i < 30; ++i) {
        start = BenchClock::now();
        app.frames(1);
        still.push_back(msSince(start));
    }
    f.stillP50 = percentile(still, 0.5);
    f.dragP50 = percentile(drag, 0.5), f.dragP99 = percentile(drag, 0.99);
    if (!glide.empty())
        f.glideP50 = percentile(glide, 0.5), f.glideP99 = percentile(glide, 0.99);
    return f;
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

} // namespace

int main(int argc, char** argv) {
    // grid_bench [RUNS]
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("page grid; %u hardware threads\n", std::thread::hardware_concurrency());
    std::printf("%9s %7s %4s %10s %12s %8s %10s %10s %10s %10s %10s %10s\n", "size", "stored", "run",
                "build ms", "serial ms", "ratio", "added MB", "still p50", "drag p50", "drag p99",
                "glide p50", "glide p99");
    std::fflush(stdout);
    bool ok = true;
    std::vector<std::string> summary;
    for (const Size size : kSizes) {
        for (int stored : {0, 50}) {
            char name[16];
            std::snprintf(name, sizeof name, "%dx%d", size.width, size.height);
            std::vector<double> builds, serials, ratios, dragP99s, glideP99s;
            for (int run = 1; run <= runs; ++run) {
                int pipeFds[2];
                if (pipe(pipeFds) != 0)
                    return 1;
                const pid_t child = fork();
                if (child == 0) {
                    close(pipeFds[0]);
                    Figures f = runOnce(size, stored);
                    if (write(pipeFds[1], &f, sizeof f) != sizeof f)
                        _exit(1);
                    _exit(f.built ? 0 : 1);
                }
                close(pipeFds[1]);
                Figures f;
                const bool got = read(pipeFds[0], &f, sizeof f) == sizeof f;
                close(pipeFds[0]);
                int status = 0;
                waitpid(child, &status, 0);
                if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::printf("%9s %7d %4d failed\n", name, stored, run);
                    ok = false;
                    continue;
                }
                const double ratio = f.serialMs / f.buildMs;
                std::printf("%9s %7d %4d %10.1f %12.1f %8.2f %10.1f %10.2f %10.2f %10.2f %10.2f %10.2f\n",
                            name, stored, run, f.buildMs, f.serialMs, ratio,
                            static_cast<double>(f.addedKb) / 1024.0, f.stillP50, f.dragP50, f.dragP99,
                            f.glideP50, f.glideP99);
                std::fflush(stdout);
                builds.push_back(f.buildMs), serials.push_back(f.serialMs), ratios.push_back(ratio);
                dragP99s.push_back(f.dragP99), glideP99s.push_back(f.glideP99);
            }
            if (builds.empty())
                continue;
            char line[256];
            std::snprintf(line, sizeof line,
                          "median at %s with %d stored: build %.1f ms, serial decodes %.1f ms, ratio %.2fx; "
                          "drag p99 %.2f ms, glide p99 %.2f ms",
                          name, stored, median(builds), median(serials), median(ratios), median(dragP99s),
                          median(glideP99s));
            summary.push_back(line);
        }
    }
    for (const auto& line : summary)
        std::printf("%s\n", line.c_str());
    std::printf(
        "targets: ratio >= 4x with 8 or more cores; drag and glide p99 <= 8 ms at 1920x1080, <= 16 ms at "
        "3840x2160\n");
    return ok ? 0 : 1;
}
