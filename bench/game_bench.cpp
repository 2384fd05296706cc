// Frame time of the real game screen at 1920x1080 while a new stroke is drawn on a page that already holds
// N finished strokes (N = 0, 1,000, 10,000). The finished strokes go through the game's own stroke code;
// their touch-downs are delivered straight to a part's `area` (a real touch on an already painted spot
// would start nothing, and ten thousand strokes cover every spot). The measured stroke's moves are real
// pointer input, one per frame, and every frame is painted. Prints p50/p99/max per N, and checks that
// undo and clear still leave the page right.
#include "app/AppHooks.h"
#include "game/Vantrel.h"
#include "platform/display/Stage.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace orvane;
using BenchClock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kMeasuredMoves = 960, kEarlyMoves = 60, kSegments = 20;

struct Figures {
    double p50 = 0, p99 = 0, max = 0, p99Early = 0, firstMs = 0, undoMs = 0, undoOlderMs = 0, clearMs = 0;
    bool correct = true;
};

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

double msSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// One app run on the test harness, with the game screen open on a page.
struct GameRun {
    AppHarness app;
    HeadlessBackend& backend = app.backend;
    std::shared_ptr<Vantrel> game;
    std::mt19937 random{11};

    GameRun() : app(options()) {
        // The page takes the splash screen's place, so no other screen comes up during the run.
        AppHooks::get().showSplashScreen = nullptr;
        app.frames(1);
        game = std::make_shared<Vantrel>();
        game->init(3);
        app.frames(3);
    }

    static HarnessOptions options() {
        HarnessOptions o;
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }

    Point randomPointIn(const Rect& box) {
        std::uniform_real_distribution<double> ux(box.x, box.right()), uy(box.y, box.bottom());
        return {ux(random), uy(random)};
    }

    // A finished stroke of kSegments segments inside the stage box of one part's area.
    void paintFinished(DisplayObject& area) {
        const Rect box = area.bounds(nullptr);
        Point pen = randomPointIn(box);
        PointerEvent down(EventType::PointerDown, pen.x, pen.y, 0);
        area.dispatchEvent(down);
        std::uniform_real_distribution<double> step(-15, 15);
        for (int i = 0; i < kSegments; ++i) {
            pen.x = std::clamp(pen.x + step(random), box.x, box.right());
            pen.y = std::clamp(pen.y + step(random), box.y, box.bottom());
            PointerEvent move(EventType::PointerMove, pen.x, pen.y, 0);
            game->character()->dispatchEvent(move);
        }
        PointerEvent up(EventType::PointerUp, pen.x, pen.y, 0);
        app.stage().dispatchEvent(up);
    }

    Figures measure(int strokes) {
        Figures f;
        const auto& areas = game->colorAreas();
        // The strokes are spread over the page's parts; the measured stroke goes into the busiest one.
        for (int i = 0; i < strokes; ++i)
            paintFinished(*areas[static_cast<std::size_t>(i) % areas.size()]);
        f.correct = game->coloringHistory().size() == static_cast<std::size_t>(strokes);

        backend.setRenderEveryFrame(true);
        auto start = BenchClock::now();
        app.frames(1);
        f.firstMs = msSince(start);

        DisplayObject& area = *areas[0];
        const Rect box = area.bounds(nullptr);
        Point pen{box.x + box.width / 2, box.y + box.height / 2};
        PointerEvent down(EventType::PointerDown, pen.x, pen.y, 0);
        area.dispatchEvent(down);
        // The real press tells the pointer input that a finger is down; the page is disarmed by now.
        backend.press(pen.x, pen.y);
        std::vector<double> times;
        std::uniform_real_distribution<double> step(-12, 12);
        for (int i = 0; i < kMeasuredMoves; ++i) {
            pen.x = std::clamp(pen.x + step(random), box.x, box.right());
            pen.y = std::clamp(pen.y + step(random), box.y, box.bottom());
            backend.move(pen.x, pen.y);
            start = BenchClock::now();
            app.frames(1);
            times.push_back(msSince(start));
        }
        backend.release(pen.x, pen.y);
        app.frames(1);
        f.p99Early = percentile({times.begin(), times.begin() + kEarlyMoves}, 0.99);
        times.erase(times.begin(), times.end() - kEarlyMoves); // the last 60 moves, after 900 before them
        f.p50 = percentile(times, 0.5);
        f.p99 = percentile(times, 0.99);
        f.max = *std::max_element(times.begin(), times.end());
        f.correct = f.correct && game->coloringHistory().size() == static_cast<std::size_t>(strokes) + 1;

        // Undo takes the measured stroke out of its part; clear takes everything out.
        auto measured = game->coloringHistory().back();
        game->undo();
        start = BenchClock::now();
        app.frames(1);
        f.undoMs = msSince(start);
        f.correct = f.correct && !measured->parent() &&
                    game->coloringHistory().size() == static_cast<std::size_t>(strokes);
        // The next undos take strokes finished long ago: each part's newest, then ones deep in their
        // parts. The slowest of those frames is reported.
        for (std::size_t i = 0; strokes > 0 && i < areas.size() + 8; ++i) {
            auto older = game->coloringHistory().back();
            game->undo();
            start = BenchClock::now();
            app.frames(1);
            f.undoOlderMs = std::max(f.undoOlderMs, msSince(start));
            f.correct = f.correct && !older->parent();
        }
        auto first = strokes > 0 ? game->coloringHistory().front() : nullptr;
        game->resetAll();
        start = BenchClock::now();
        app.frames(1);
        f.clearMs = msSince(start);
        f.correct = f.correct && game->coloringHistory().empty() && (!first || !first->parent());
        return f;
    }
};

} // namespace

int main() {
    std::printf(
        "game screen 1920x1080, page 3; frame = one pointer move of the live stroke + the whole frame "
        "loop + paint\n");
    std::printf("%8s %12s %10s %10s %10s %12s %9s %11s %9s %8s\n", "N", "p99@60 ms", "p50 ms", "p99 ms",
                "max ms", "first ms", "undo ms", "older ms", "clear ms", "correct");
    std::fflush(stdout);
    // Each N runs in a process of its own: the app's state is static and lives for a process.
    for (int strokes : {0, 1000, 10000}) {
        const pid_t child = fork();
        if (child == 0) {
            Figures f;
            {
                GameRun run;
                f = run.measure(strokes);
            }
            std::printf("%8d %12.2f %10.2f %10.2f %10.2f %12.1f %9.1f %11.1f %9.1f %8s\n", strokes,
                        f.p99Early, f.p50, f.p99, f.max, f.firstMs, f.undoMs, f.undoOlderMs, f.clearMs,
                        f.correct ? "yes" : "NO");
            std::fflush(stdout);
            _exit(f.correct ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%8d failed\n", strokes);
    }
    std::printf("p99@60: the first 60 moves; p50/p99/max: moves 901-960 of the same stroke; older: the frame "
                "after undoing a stroke finished long ago\n");
    std::printf("targets: p99 <= 8 ms; p99 after 960 moves <= 1.2x p99@60; first paint after 10000 strokes "
                "<= 100 ms\n");
    return 0;
}
