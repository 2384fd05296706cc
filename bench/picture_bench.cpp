// Cost of a page save on the real game screen at 1920x1080, every frame painted as in a window: the page box
// drawn from the game container and PNG-encoded, against libpng encoding the same pixels alone. Prints both
// medians and their ratio (target: the save at most 1.5 times the encode alone) for a fresh page and after
// 1,000 and 10,000 strokes, drawn through the game's own stroke code with frames painted between them.
#include "game/PagePicture.h"
#include "game/Vantrel.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace orvane;
using BenchClock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 15;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F> double medianMs(F&& work) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = BenchClock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(BenchClock::now() - start).count());
    }
    return median(times);
}

// One stroke of 20 segments inside a part, touched down straight on its area.
void stroke(Vantrel& game, Stage& stage, std::mt19937& random, int index) {
    const auto& areas = game.colorAreas();
    DisplayObject& area = *areas[static_cast<std::size_t>(index) % areas.size()];
    const Rect r = area.bounds(nullptr);
    std::uniform_real_distribution<double> ux(r.x, r.right()), uy(r.y, r.bottom()), step(-15, 15);
    Point pen{ux(random), uy(random)};
    PointerEvent down(EventType::PointerDown, pen.x, pen.y, 0);
    area.dispatchEvent(down);
    for (int k = 0; k < 20; ++k) {
        pen = {std::clamp(pen.x + step(random), r.x, r.right()),
               std::clamp(pen.y + step(random), r.y, r.bottom())};
        PointerEvent move(EventType::PointerMove, pen.x, pen.y, 0);
        game.character()->dispatchEvent(move);
    }
    PointerEvent up(EventType::PointerUp, pen.x, pen.y, 0);
    stage.dispatchEvent(up);
}

} // namespace

int main() {
    HarnessOptions options;
    options.width = 1920;
    options.height = 1080;
    AppHarness app(std::move(options));
    app.backend.setRenderEveryFrame(true);
    app.frames(1);
    auto game = std::make_shared<Vantrel>();
    game->init(1);
    app.frames(3);

    const auto* page = game->character();
    const Point centre{page->x(), page->y()};
    const Point box = game->photoPoint();
    const Point pageSize{page->width(), page->height()};
    const auto& container = *game->gameContainer();
    std::mt19937 random{5};
    int drawn = 0;
    std::printf("%8s %10s %10s %12s %8s\n", "strokes", "bytes", "save ms", "encode ms", "ratio");
    for (int strokes : {0, 1000, 10000}) {
        // A frame after every ten strokes, as a finger's strokes each span many frames.
        while (drawn < strokes) {
            stroke(*game, app.stage(), random, drawn++);
            if (drawn % 10 == 0)
                app.frames(1);
        }
        app.frames(2);
        std::size_t bytes = 0;
        const double save = medianMs(
            [&] { bytes = pagepicture::renderPng(container, centre, box, pageSize).value().size(); });
        const PixelBuffer pixels = pagepicture::render(container, centre, box, pageSize);
        const double encode = medianMs([&] { (void)encodePng(pixels).value(); });
        std::printf("%8d %10zu %10.2f %12.2f %8.2f\n", strokes, bytes, save, encode, save / encode);
        std::fflush(stdout);
    }
    std::printf("page box %.0fx%.0f; target: ratio <= 1.5\n", box.x, box.y);
    game->goback();
    app.wait(600);
    return 0;
}
