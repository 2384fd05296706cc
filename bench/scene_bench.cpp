// Frame time of a colouring page while a stroke is being drawn: a clip of 25 masked parts holding N
// finished texture strokes of 50 segments each, at 1920x1080. Prints p50/p99/max per N.
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace orvane;
using Clock = std::chrono::steady_clock;

namespace {

// Builds a page of 25 masked parts, fills it with N strokes, then times live drawing one segment
// per frame. Page keeps the stage and supplies the strokes: begin() sets the start point and
// grow() extends from it, with the caller carrying the pen between the two. For each N, main()
// makes a new Page, Renderer and target and measures in a fixed order (first render, live frames,
// removal of one stroke, hit tests), each step working on what the one before left.
// scrollingGrid() then runs a separate scene with its own stage.
constexpr int kWidth = 1920, kHeight = 1080, kCols = 5, kRows = 5, kSegments = 50;

std::shared_ptr<PixelBuffer> texture() {
    auto t = std::make_shared<PixelBuffer>(16, 16);
    // Squares of 4x4 pixels alternate by the parity of x / 4 + y / 4: pixel (4, 0) gives 1 and the
    // darker colour, pixel (5, 6) gives 2 and the lighter one.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            t->setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xffe05050 : 0xfff0a0a0);
    }
    return t;
}

struct Page {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(kWidth, kHeight);
    // Refers into the stage, so stage has to stay declared before it: members are initialised in
    // declaration order.
    Clip& clip = stage->add<Clip>();
    std::vector<Sprite*> parts;
    std::vector<Rect> areas;
    std::shared_ptr<PixelBuffer> tile = texture();
    // The fixed seed gives every Page the same random sequence, so runs draw comparable strokes.
    std::mt19937 random{7};

    Page() {
        double w = double(kWidth) / kCols, h = double(kHeight) / kRows;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                auto& part = clip.add<Sprite>();
                auto& area = part.add<Shape>();
                area.graphics().beginFill(0);
                area.graphics().drawEllipse(c * w + 4, r * h + 4, w - 8, h - 8);
                area.graphics().endFill();
                // The ellipse is child 0 of its part and also its mask; strokes follow from index
                // 1. The undo step in main() relies on this order.
                part.setMask(part.childPtrAt(0));
                parts.push_back(&part);
                // The whole 384x216 cell, not the ellipse inside it, so a stroke can wander into
                // the corners that the mask cuts off. Part 12 (row 2, column 2) gets {768, 432,
                // 384, 216}.
                areas.push_back({c * w, r * h, w, h});
            }
        }
    }

    Point randomPoint(const Rect& a) {
        std::uniform_real_distribution<double> ux(a.x, a.right()), uy(a.y, a.bottom());
        return {ux(random), uy(random)};
    }

    // A stroke of one segment, to be grown by grow().
    Shape& begin(int part, Point& pen) {
        auto& s = parts[std::size_t(part)]->add<Shape>();
        s.graphics().lineBitmapStyle(18, tile, {}, Tiling::Repeat, Sampling::Nearest, LineCap::Round,
                                     LineJoin::Round);
        pen = randomPoint(areas[std::size_t(part)]);
        s.graphics().moveTo(pen.x, pen.y);
        return s;
    }

    void grow(Shape& s, int part, Point& pen) {
        const Rect& a = areas[std::size_t(part)];
        std::uniform_real_distribution<double> step(-12, 12);
        // Each step moves at most 12 pixels per axis, and the clamp keeps the pen in the part's
        // cell however long the stroke gets.
        pen.x = std::clamp(pen.x + step(random), a.x, a.right());
        pen.y = std::clamp(pen.y + step(random), a.y, a.bottom());
        s.graphics().lineTo(pen.x, pen.y);
    }

    void addFinished(int count) {
        for (int i = 0; i < count; ++i) {
            // Deals the strokes round the parts in turn: 1000 strokes put 40 in each of the 25
            // parts, 10000 put 400.
            int part = i % int(parts.size());
            Point pen;
            Shape& s = begin(part, pen);
            for (int k = 0; k < kSegments; ++k)
                grow(s, part, pen);
        }
    }
};

// Takes a copy, so sorting leaves the caller's samples in order. The rank is rounded to the
// nearest index: for 510 samples p = 0.99 gives 504.41, so index 504, and p = 1.0 gives the
// maximum. The list must not be empty, as size() - 1 would wrap.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A scrolled grid of masked picture tiles, scrolled by its scroll rectangle in fractional steps.
void scrollingGrid() {
    auto stage = std::make_shared<Stage>(1280, 720);
    auto& content = stage->add<Sprite>();
    auto picture = std::make_shared<PixelBuffer>(240, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x)
            picture->setPixel(x, y, 0xff000000u | std::uint32_t(x << 16) | std::uint32_t(y << 8) | 0x80u);
    }
    for (int i = 0; i < 54; ++i) {
        // Four tiles to a row, 300 pixels apart: tile 53 lands in column 1 of row 13, at (340,
        // 3940).
        double x = 40 + (i % 4) * 300.0, y = 40 + (i / 4) * 300.0;
        auto& tile = content.add<Clip>();
        auto& bitmap = tile.add<Bitmap>(picture);
        bitmap.setPosition(x, y);
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRoundRect(x, y, 240, 240, 60, 60);
        // The mask is a sibling of the tile, not its child, and is drawn at the same x and y as
        // the bitmap it cuts.
        content.addChild(mask);
        tile.setMask(mask);
        auto& frame = content.add<Sprite>();
        frame.graphics().lineStyle(8, 0x8040c0);
        frame.graphics().drawRoundRect(x, y, 240, 240, 60, 60);
    }
    content.setScrollRect(Rect{0, 0, 1280, 720});
    Renderer renderer;
    PixelBuffer target;
    // Rendered once before timing, so the first build of the scene stays out of the samples.
    renderer.render(*stage, target);
    std::vector<double> frames;
    for (int f = 0; f < 300; ++f) {
        auto start = Clock::now();
        content.setScrollRect(Rect{0, 7.3 * f, 1280, 720});
        renderer.render(*stage, target);
        frames.push_back(ms(Clock::now() - start));
    }
    std::printf("scrolling grid of 54 masked tiles (1280x720): p50 %.2f ms, p99 %.2f ms\n",
                percentile(frames, 0.5), percentile(frames, 0.99));
}

} // namespace

int main() {
    std::printf("frame = one new segment of the live stroke + advanceFrame + frame tick + render\n");
    std::printf("%8s %10s %10s %10s %12s %12s %10s %10s\n", "N", "p50 ms", "p99 ms", "max ms", "first ms",
                "undo ms", "hit p50", "hit p99");
    for (int n : {0, 1000, 10000}) {
        Page page;
        page.addFinished(n);
        Renderer renderer;
        PixelBuffer target;
        auto t0 = Clock::now();
        renderer.render(*page.stage, target);
        double first = ms(Clock::now() - t0);

        std::vector<double> frames;
        Point pen;
        int part = 12;
        Shape* live = nullptr;
        // Ten strokes of 50 segments, one segment per frame, moving from part to part.
        for (int stroke = 0; stroke < 12; ++stroke) {
            // A step of 7 over 25 parts does not repeat within 12 strokes: 19, 1, 8, 15 and so on.
            part = (part + 7) % 25;
            // k = 0 only sets the start point, so a stroke takes 51 frames for its 50 segments.
            for (int k = 0; k <= kSegments; ++k) {
                auto start = Clock::now();
                if (k == 0)
                    live = &page.begin(part, pen);
                else
                    page.grow(*live, part, pen);
                page.stage->advanceFrame();
                page.stage->dispatchFrameTick();
                if (page.stage->needsRedraw())
                    renderer.render(*page.stage, target);
                // Leaves ten strokes of 51 frames, 510 samples for each N.
                if (stroke >= 2) // the first strokes warm the layers up
                    frames.push_back(ms(Clock::now() - start));
            }
        }
        // Undo of an older stroke: its part's layer is made again once.
        auto undoStart = Clock::now();
        Sprite* crowded = page.parts[0];
        // Child 1 is the oldest stroke. For N = 0 part 0 holds just its ellipse and one live
        // stroke, so nothing is removed and the undo figure is a plain render.
        if (crowded->numChildren() > 2)
            crowded->removeChildAt(1);
        renderer.render(*page.stage, target);
        double undo = ms(Clock::now() - undoStart);
        // Aiming a touch: hit tests at random points of the page.
        std::vector<double> hits;
        for (int i = 0; i < 400; ++i) {
            // The point is drawn before the clock starts, so the sample covers the hit test alone.
            Point p = page.randomPoint({0, 0, double(kWidth), double(kHeight)});
            auto start = Clock::now();
            auto aimed = page.stage->hitTarget(p);
            (void)aimed;
            hits.push_back(ms(Clock::now() - start));
        }
        std::printf("%8d %10.2f %10.2f %10.2f %12.1f %12.1f %10.3f %10.3f\n", n, percentile(frames, 0.5),
                    percentile(frames, 0.99), percentile(frames, 1.0), first, undo, percentile(hits, 0.5),
                    percentile(hits, 0.99));
    }
    scrollingGrid();
    return 0;
}
