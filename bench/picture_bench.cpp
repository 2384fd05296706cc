// Cost of a page save on the real game screen at 1920x1080: the page box drawn from the game container
// and PNG-encoded, against libpng encoding the same pixels alone. Prints both medians and their ratio
// (target: the save at most 1.5 times the encode alone), for a fresh page and one with 10,000 strokes.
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

constexpr int kRuns = 30;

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

} // namespace

int main() {
    HarnessOptions options;
    options.width = 1920;
    options.height = 1080;
    AppHarness app(std::move(options));
    app.frames(1);
    auto game = std::make_shared<Vantrel>();
    game->init(1);
    app.frames(3);

    const auto* page = game->character();
    const Point centre{page->x(), page->y()};
    const Point box = game->photoPoint();
    const Point pageSize{page->width(), page->height()};
    const auto& container = *game->gameContainer();

    std::size_t bytes = 0;
    const double save =
        medianMs([&] { bytes = pagepicture::renderPng(container, centre, box, pageSize).value().size(); });
    const PixelBuffer pixels = pagepicture::render(container, centre, box, pageSize);
    const double encode = medianMs([&] { bytes = encodePng(pixels).value().size(); });

    std::printf("page box %dx%d, %zu bytes\n", pixels.width(), pixels.height(), bytes);
    std::printf("save (render + encode): %.2f ms median of %d\n", save, kRuns);
    std::printf("encode alone:           %.2f ms median of %d\n", encode, kRuns);
    std::printf("ratio: %.2f (target <= 1.5)\n", save / encode);

    // The same page after 10,000 strokes of 20 segments, spread over its parts through the game's own
    // stroke code (touch-downs straight on a part's area).
    std::mt19937 random{5};
    const auto& areas = game->colorAreas();
    for (int i = 0; i < 10000; ++i) {
        DisplayObject& area = *areas[static_cast<std::size_t>(i) % areas.size()];
        const Rect r = area.bounds(nullptr);
        std::uniform_real_distribution<double> ux(r.x, r.right()), uy(r.y, r.bottom()), step(-15, 15);
        Point pen{ux(random), uy(random)};
        PointerEvent down(EventType::PointerDown, pen.x, pen.y, 0);
        area.dispatchEvent(down);
        for (int k = 0; k < 20; ++k) {
            pen = {std::clamp(pen.x + step(random), r.x, r.right()),
                   std::clamp(pen.y + step(random), r.y, r.bottom())};
            PointerEvent move(EventType::PointerMove, pen.x, pen.y, 0);
            game->character()->dispatchEvent(move);
        }
        PointerEvent up(EventType::PointerUp, pen.x, pen.y, 0);
        app.stage().dispatchEvent(up);
    }
    const auto start = BenchClock::now();
    bytes = pagepicture::renderPng(container, centre, box, pageSize).value().size();
    const double saveStrokes = std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
    const PixelBuffer painted = pagepicture::render(container, centre, box, pageSize);
    const double encodeStrokes = medianMs([&] { bytes = encodePng(painted).value().size(); });
    std::printf("with %zu strokes: save %.1f ms, encode alone %.2f ms, ratio %.2f (target <= 1.5)\n",
                game->coloringHistory().size(), saveStrokes, encodeStrokes, saveStrokes / encodeStrokes);
    game->goback();
    app.wait(600);
    return 0;
}
