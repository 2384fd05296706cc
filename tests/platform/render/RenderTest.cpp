#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

using namespace orvane;

namespace {

constexpr std::uint32_t kWhite = 0xffffffff, kRed = 0xffff0000, kBlue = 0xff0000ff;

// Keeps a picture for looking at by eye: ORVANE_BINARY_DIR/render-<name>.png.
void keep(const PixelBuffer& pixels, const std::string& name) {
    auto png = encodePng(pixels);
    ASSERT_TRUE(png.ok());
    std::ofstream(std::string(ORVANE_BINARY_DIR) + "/render-" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), std::streamsize(png.value().size()));
}

// A 2x2 checker of red and blue, sampled nearest so every painted pixel is one of the two.
std::shared_ptr<PixelBuffer> checker() {
    auto t = std::make_shared<PixelBuffer>(2, 2, kRed);
    t->setPixel(1, 0, kBlue);
    t->setPixel(0, 1, kBlue);
    return t;
}

// A masked part of a page: a sprite whose own first child (a rectangle) is its mask.
Sprite& addPart(Container& page, double x, double y, double w, double h) {
    auto& part = page.add<Sprite>();
    auto& area = part.add<Shape>();
    area.graphics().beginFill(0);
    area.graphics().drawRect(x, y, w, h);
    area.graphics().endFill();
    part.setMask(part.childPtrAt(0));
    return part;
}

Shape& addStroke(Sprite& part, const std::shared_ptr<PixelBuffer>& texture, std::vector<Point> points,
                 double thickness = 6) {
    auto& stroke = part.add<Shape>();
    stroke.graphics().lineBitmapStyle(thickness, texture, {}, Tiling::Repeat, Sampling::Nearest,
                                      LineCap::Round, LineJoin::Round);
    stroke.graphics().moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        stroke.graphics().lineTo(points[i].x, points[i].y);
    return stroke;
}

// A drawing over the whole stage: a rectangle with an ellipse on it.
Shape& addBackdrop(Stage& stage) {
    auto& backdrop = stage.add<Shape>();
    const double w = stage.stageWidth(), h = stage.stageHeight();
    backdrop.graphics().beginFill(0x3060a0);
    backdrop.graphics().drawRect(0, 0, w, h);
    backdrop.graphics().beginFill(0xe0c040);
    backdrop.graphics().drawEllipse(w / 10, h / 5, w * 0.8, h * 0.6);
    return backdrop;
}

// The largest difference of one colour channel between two pictures. Painting a part of the picture
// lets Cairo pick other compositing paths, which round antialiased edges a level or two apart; stale
// or missing content differs by far more.
int largestDifference(const PixelBuffer& a, const PixelBuffer& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16, 24}) {
                int ca = int((a.row(y)[x] >> shift) & 255), cb = int((b.row(y)[x] >> shift) & 255);
                most = std::max(most, std::abs(ca - cb));
            }
        }
    }
    return most;
}

// Whether a kept picture shows what a fresh paint does. A stroke painted a segment at a time, as it
// is drawn, blends its antialiased edge twice where two segments meet, so a few edge pixels are up to
// a quarter of full coverage apart from a stroke painted whole; content missing or left behind is a
// full step apart.
::testing::AssertionResult paintsAlike(const PixelBuffer& kept, const PixelBuffer& fresh) {
    int apart = 0, most = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            int d = 0;
            for (int shift : {0, 8, 16, 24}) {
                d = std::max(d, std::abs(int((kept.row(y)[x] >> shift) & 255) -
                                         int((fresh.row(y)[x] >> shift) & 255)));
            }
            apart += d > 8;
            most = std::max(most, d);
        }
    }
    if (most <= 96 && apart * 100 <= kept.width() * kept.height())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << apart << " pixels apart, at most by " << most;
}

} // namespace

TEST(Render, TextureStrokeStaysInsideItsMask) {
    auto stage = std::make_shared<Stage>(80, 40);
    Sprite& part = addPart(*stage, 20, 0, 40, 40);
    addStroke(part, checker(), {{0, 20}, {80, 20}}, 10);
    PixelBuffer out;
    Renderer renderer;
    renderer.render(*stage, out);
    keep(out, "masked-stroke");
    std::set<std::uint32_t> inside;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            std::uint32_t p = out.getPixel(x, y);
            bool inStroke = y >= 16 && y < 24; // clear of the antialiased edges at 15 and 25
            if (x < 19 || x > 60 || y < 14 || y > 25)
                EXPECT_EQ(p, kWhite) << x << "," << y;
            else if (x > 20 && x < 59 && inStroke)
                inside.insert(p);
        }
    }
    EXPECT_EQ(inside, (std::set<std::uint32_t>{kRed, kBlue})); // nearest sampling: no blended colours
    EXPECT_NE(out.getPixel(30, 20), out.getPixel(31, 20));     // the tile repeats every pixel
}

// Each step changes the page; after each, the retained renderer must paint what a fresh renderer
// paints from nothing, and a window sent only the changed rectangles must show exactly that picture.
TEST(Render, RepaintingOnlyWhatChangedMatchesAFullPaint) {
    auto stage = std::make_shared<Stage>(120, 90);
    auto texture = checker();
    auto& page = stage->add<Sprite>();
    Sprite& left = addPart(page, 0, 0, 60, 90);
    Sprite& right = addPart(page, 60, 0, 60, 90);
    for (int i = 0; i < 6; ++i)
        addStroke(i % 2 ? right : left, texture, {{5.0 + i * 15, 5}, {50.0 + i * 10, 80}, {100, 40.0 + i}});
    Shape* live = nullptr;
    auto* baked = left.childAt(1);
    std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing", [] {}},
        {"start a stroke",
         [&] {
             live = &addStroke(left, texture, {{10, 10}, {20, 30}});
         }},
        {"grow it", [&] { live->graphics().lineTo(40, 60); }},
        {"grow it across the edge", [&] { live->graphics().lineTo(90, 70); }},
        {"another stroke",
         [&] {
             live = &addStroke(left, texture, {{30, 80}, {35, 20}});
         }},
        {"grow the new one", [&] { live->graphics().lineTo(5, 5); }},
        {"undo the top", [&] { live->removeFromParent(); }},
        {"undo one from the middle", [&] { baked->removeFromParent(); }},
        {"move a part", [&] { right.setX(-10); }},
        {"thin a part", [&] { right.setAlpha(0.5); }},
        {"cache the page", [&] { page.setCacheAsBitmap(true); }},
        {"scroll the cached page", [&] { page.setPosition(3, -2); }},
        {"change a mask", [&] { right.mask()->setScaleY(0.5); }},
        {"hide a stroke", [&] { right.childAt(1)->setVisible(false); }},
        {"reorder", [&] { page.setChildIndex(left, 1); }},
        {"clear a part", [&] { left.removeChildren(); }},
        {"colour the stage", [&] { stage->setColor(0x202020); }},
    };
    Renderer retained;
    PixelBuffer kept;
    retained.render(*stage, kept);
    PixelBuffer shown = kept; // what a window shows when only the changed rectangles are sent to it
    for (auto& [what, change] : steps) {
        change();
        const Damage& damage = retained.render(*stage, kept);
        for (const PixelRect& r : damage.rects) {
            for (int y = r.y; y < r.y + r.height; ++y)
                std::copy_n(kept.row(y) + r.x, r.width, shown.row(y) + r.x);
        }
        EXPECT_EQ(largestDifference(shown, kept), 0) << what;
        PixelBuffer fresh;
        Renderer().render(*stage, fresh);
        EXPECT_TRUE(paintsAlike(kept, fresh)) << what;
        EXPECT_FALSE(stage->needsRedraw()) << what;
    }
    keep(kept, "page-steps");
}

// Painting a small part of a large drawing hands Cairo only what reaches that part; inside it the
// pixels are those of the whole drawing.
TEST(Render, PartOfALargeDrawingPaintsAsTheWhole) {
    auto stage = std::make_shared<Stage>(300, 200);
    auto& drawing = stage->add<Sprite>();
    drawing.setRotation(7);
    drawing.setScale(1.1);
    auto& g = drawing.graphics();
    g.lineStyle(14, 0xcc3322, 1, LineCap::Round, LineJoin::Round);
    g.moveTo(20, 20);
    for (int i = 1; i <= 400; ++i) // a long stroke winding over the stage
        g.lineTo(150 + 120 * std::sin(i * 0.13), 100 + 80 * std::cos(i * 0.07));
    g.lineStyle(5, 0x00aa00, 1, LineCap::Square, LineJoin::Miter, 4);
    g.moveTo(200, 30);
    g.lineTo(260, 40);
    g.lineTo(210, 50); // a sharp miter reaching out
    g.lineStyle(3, 0x000000);
    g.beginFill(0x3366ff);
    g.setFillRule(FillRule::EvenOdd);
    g.drawCircle(80, 150, 40); // a ring: the hole is a sub-path of its own
    g.drawCircle(80, 150, 20);
    g.drawCircle(250, 160, 15);
    g.endFill();
    PixelBuffer whole(300, 200);
    drawToBuffer(*stage, whole, {}, {true, true, std::nullopt});
    for (Rect clip : {Rect{0, 0, 20, 20}, Rect{140, 90, 12, 9}, Rect{255, 30, 30, 25}, Rect{75, 140, 8, 8},
                      Rect{230, 150, 40, 40}, Rect{100, 0, 200, 60}}) {
        PixelBuffer part(300, 200, 0xff000000);
        drawToBuffer(*stage, part, {}, {true, true, clip});
        int most = 0;
        for (int y = int(clip.y); y < int(clip.bottom()); ++y) {
            for (int x = int(clip.x); x < int(clip.right()); ++x) {
                for (int shift : {0, 8, 16}) {
                    int a = int((whole.row(y)[x] >> shift) & 255), b = int((part.row(y)[x] >> shift) & 255);
                    most = std::max(most, std::abs(a - b));
                }
            }
        }
        // Fewer edges make Cairo round a heavily overlapped edge pixel a few levels apart; a missing
        // or stray segment differs by far more.
        EXPECT_LE(most, 16) << clip.x << "," << clip.y;
    }
}

TEST(Render, FarApartChangesArePaintedApart) {
    auto stage = std::make_shared<Stage>(400, 200);
    auto square = [&](double x, double y) -> Shape& {
        auto& s = stage->add<Shape>();
        s.graphics().beginFill(0xff0000);
        s.graphics().drawRect(0, 0, 10, 10);
        s.setPosition(x, y);
        return s;
    };
    Shape& a = square(10, 10);
    Shape& b = square(380, 180);
    Shape& c = square(30, 10);
    Renderer renderer;
    PixelBuffer out;
    renderer.render(*stage, out);
    EXPECT_TRUE(renderer.render(*stage, out).empty());
    a.setX(12);
    b.setY(178);
    c.setX(31); // near a: painted with it
    const Damage& damage = renderer.render(*stage, out);
    ASSERT_EQ(damage.rects.size(), 2u);
    long long painted = 0;
    for (const PixelRect& r : damage.rects)
        painted += r.area();
    EXPECT_LT(painted, 1500);
    EXPECT_EQ(out.getPixel(12, 12), kRed);
    EXPECT_EQ(out.getPixel(11, 12), kWhite);
    EXPECT_EQ(out.getPixel(385, 178), kRed);
    EXPECT_EQ(out.getPixel(385, 189), kWhite);
}

TEST(Render, FinishedStrokesAreNotDrawnAgain) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto texture = checker();
    Sprite& part = addPart(*stage, 0, 0, 200, 200);
    for (int i = 0; i < 10; ++i)
        addStroke(part, texture, {{10.0 * i, 0}, {10.0 * i + 50, 200}});
    Renderer renderer;
    PixelBuffer out;
    renderer.render(*stage, out);
    renderer.render(*stage, out); // the top stroke settles too, below a new one
    Shape& live = addStroke(part, texture, {{100, 100}, {101, 101}});
    renderer.render(*stage, out);
    Renderer::Stats before = renderer.stats();
    for (int i = 0; i < 20; ++i) {
        // Out past what the part held so far, with the part's bounds growing every frame.
        live.graphics().lineTo(100 + 4 * i, 100 + 4 * i);
        PixelRect painted = renderer.render(*stage, out).bounds();
        EXPECT_LT(painted.width * painted.height, 100 * 100); // only around the live stroke
    }
    Renderer::Stats after = renderer.stats();
    EXPECT_EQ(after.layerRebuilds, before.layerRebuilds);
    EXPECT_LE(after.childrenBaked - before.childrenBaked, 1u);
    EXPECT_TRUE(renderer.render(*stage, out).empty()); // nothing changed, nothing painted

    live.removeFromParent(); // undo of the stroke still on top keeps the layer
    renderer.render(*stage, out);
    EXPECT_EQ(renderer.stats().layerRebuilds, after.layerRebuilds);
    part.removeChildAt(3); // undo of an older one makes it again
    renderer.render(*stage, out);
    EXPECT_EQ(renderer.stats().layerRebuilds, after.layerRebuilds + 1);
}

// A stroke drawn frame by frame goes into its part's layer a segment at a time; undoing strokes, the
// newest or older ones, takes the layer back to a kept copy instead of making it again, and the page
// is what a fresh renderer paints.
TEST(Render, UndoingStrokesTakesTheLayerBackToAKeptCopy) {
    auto stage = std::make_shared<Stage>(160, 120);
    auto texture = checker();
    Sprite& part = addPart(*stage, 10, 10, 140, 100);
    Renderer renderer;
    PixelBuffer out;
    std::vector<Shape*> strokes;
    PixelBuffer beforeLast;
    for (int i = 0; i < 70; ++i) {
        renderer.render(*stage, out);
        beforeLast = out;
        Shape& s = addStroke(part, texture, {{5.0 + i * 2, 5.0 + i}}, 9);
        for (int k = 1; k <= 4; ++k) { // drawn over frames, as a finger does
            s.graphics().lineTo(20.0 + i * 2 + 9 * k, 10.0 + (i * 7 + k * 13) % 90);
            renderer.render(*stage, out);
        }
        strokes.push_back(&s);
    }
    auto matchesFresh = [&] {
        PixelBuffer fresh;
        Renderer().render(*stage, fresh);
        return paintsAlike(out, fresh);
    };
    EXPECT_TRUE(matchesFresh());
    strokes.back()->removeFromParent(); // undo of the newest: the page as it was before it
    strokes.pop_back();
    renderer.render(*stage, out);
    EXPECT_EQ(largestDifference(out, beforeLast), 0);
    const Renderer::Stats before = renderer.stats();
    for (int undo = 0; undo < 20; ++undo) { // older and older ones
        strokes.back()->removeFromParent();
        strokes.pop_back();
        renderer.render(*stage, out);
        EXPECT_TRUE(matchesFresh()) << undo;
    }
    const Renderer::Stats after = renderer.stats();
    EXPECT_EQ(after.layerRebuilds, before.layerRebuilds);
    // At least every other undo: a top child left live after going back to a copy needs none.
    EXPECT_GE(after.layerRestores - before.layerRestores, 10u);
    EXPECT_LE(after.childrenBaked - before.childrenBaked, 20u * 16); // never more than a copy's spacing
    part.removeChildAt(2);                                           // far below every kept copy: made again
    renderer.render(*stage, out);
    EXPECT_EQ(renderer.stats().layerRebuilds, after.layerRebuilds + 1);
    EXPECT_TRUE(matchesFresh());
}

TEST(Render, CachedSubtreeIsReusedWhileItScrolls) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto& list = stage->add<Sprite>();
    list.setCacheAsBitmap(true);
    for (int i = 0; i < 8; ++i) {
        auto& row = list.add<Shape>();
        row.graphics().beginFill(i % 2 ? 0xff0000 : 0x0000ff);
        row.graphics().drawRect(0, i * 30.0, 100, 30);
    }
    Renderer renderer;
    PixelBuffer out;
    renderer.render(*stage, out);
    auto rebuilt = renderer.stats().layerRebuilds;
    for (int y = 1; y <= 5; ++y) {
        list.setY(-7.0 * y);
        renderer.render(*stage, out);
    }
    EXPECT_EQ(renderer.stats().layerRebuilds, rebuilt);
    EXPECT_EQ(out.getPixel(50, 0), 0xffff0000);  // row 1 now starts at 30 - 35 = -5
    EXPECT_EQ(out.getPixel(50, 30), 0xff0000ff); // row 2 from 25 to 55
    list.childAt(2)->setVisible(false);          // a change below the top makes it again
    renderer.render(*stage, out);
    EXPECT_EQ(renderer.stats().layerRebuilds, rebuilt + 1);
}

// A scrolled list as the page grid is made: a backdrop, a list of entries (drawn ones and a masked
// picture) behind a scroll window, and a header over it. Every step, whole-pixel or not, paints what a
// fresh renderer paints, and once the entries and what shares the window have their layers, steps make
// none: the list moves by copying pixels.
TEST(Render, ScrolledListPaintsFromKeptPicturesAsAFreshPaintDoes) {
    auto stage = std::make_shared<Stage>(200, 150);
    addBackdrop(*stage);
    auto& list = stage->add<Sprite>();
    list.setPosition(0.5, 10.25); // off the pixel grid, as a scaled layout places it
    auto picture = std::make_shared<PixelBuffer>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture->setPixel(x, y, 0xff000000u | std::uint32_t(x * 6 << 16) | std::uint32_t(y * 6));
    for (int i = 0; i < 12; ++i) {
        const double x = 10 + (i % 3) * 62.5, y = 5 + (i / 3) * 55.3;
        if (i == 4) { // a stored picture: a bitmap under its mask
            auto& tile = list.add<Sprite>();
            tile.add<Bitmap>(picture).setPosition(x, y);
            auto mask = std::make_shared<Shape>();
            mask->graphics().beginFill(0);
            mask->graphics().drawRoundRect(x, y, 40, 40, 16, 16);
            list.addChild(mask);
            tile.setMask(mask);
            continue;
        }
        auto& entry = list.add<Sprite>();
        auto& art = entry.add<Shape>();
        art.graphics().lineStyle(3, 0x202020);
        art.graphics().beginFill(0xff0000u >> (i % 3 * 8));
        art.graphics().drawCircle(x + 22.3, y + 21.7, 19);
    }
    list.setScrollRect(Rect{0, 0, 200, 110});
    auto& header = stage->add<Sprite>();
    header.graphics().beginFill(0x208040, 0.8);
    header.graphics().drawRoundRect(-5, -5, 210, 30, 12, 12);

    Renderer retained;
    PixelBuffer kept;
    retained.render(*stage, kept);
    PixelBuffer shown = kept;
    std::uint64_t rebuilds = 0;
    const double offsets[] = {7, 14, 21.4, 33.9, 40, 52.5, 60, 48.7, 31, 12.2, 0};
    for (std::size_t step = 0; step < std::size(offsets); ++step) {
        if (step == 8) // a picture arrives for an entry
            static_cast<Sprite&>(*list.childAt(2)).add<Bitmap>(picture).setPosition(80, 10);
        list.setScrollRect(Rect{0, offsets[step], 200, 110});
        const Damage& damage = retained.render(*stage, kept);
        for (const PixelRect& r : damage.rects)
            for (int y = r.y; y < r.y + r.height; ++y)
                std::copy_n(kept.row(y) + r.x, r.width, shown.row(y) + r.x);
        EXPECT_EQ(largestDifference(shown, kept), 0) << offsets[step];
        PixelBuffer fresh;
        Renderer().render(*stage, fresh);
        EXPECT_TRUE(paintsAlike(kept, fresh)) << offsets[step];
        if (step == 2)
            rebuilds = retained.stats().layerRebuilds;
    }
    EXPECT_EQ(retained.stats().layerRebuilds, rebuilds + 1); // only the entry whose picture arrived
    keep(kept, "scrolled-list");
}

// A large backdrop under an animation is drawn again frame after frame without changing: once settled it
// is copied from a layer where it stands, and drawn afresh again when it changes.
TEST(Render, SettledBackdropUnderAnAnimationPaintsAsAFreshPaintDoes) {
    auto stage = std::make_shared<Stage>(160, 120);
    Shape& backdrop = addBackdrop(*stage);
    auto& spinner = stage->add<Sprite>();
    spinner.graphics().beginFill(0xc02020);
    spinner.graphics().drawRect(-50, -10, 100, 20);
    spinner.setPosition(80, 60);
    Renderer retained;
    PixelBuffer kept;
    retained.render(*stage, kept);
    for (int frame = 1; frame <= 12; ++frame) {
        spinner.setRotation(frame * 23.0);
        spinner.setScale(0.8 + frame * 0.05);
        if (frame == 8)
            backdrop.graphics().drawCircle(30, 30, 12);
        retained.render(*stage, kept);
        PixelBuffer fresh;
        Renderer().render(*stage, fresh);
        EXPECT_TRUE(paintsAlike(kept, fresh)) << frame;
        if (frame == 4) { // fixture check: the backdrop has its layer
            EXPECT_GE(retained.stats().layerRebuilds, 1u);
        }
    }
}

// A picture of a page drawn into a buffer takes the parts' layers that the screen's renderer keeps,
// and is the page drawn stroke by stroke; objects left out are drawn as if hidden, without making the
// screen draw its layers again.
TEST(Render, PictureFromKeptLayersIsThePageDrawnStrokeByStroke) {
    auto stage = std::make_shared<Stage>(160, 120);
    auto texture = checker();
    auto& page = stage->add<Sprite>();
    page.graphics().beginFill(0xffffff);
    page.graphics().drawRect(0, 0, 160, 120);
    std::vector<Sprite*> parts = {&addPart(page, 10, 10, 70, 100), &addPart(page, 80, 10, 70, 50),
                                  &addPart(page, 80, 60, 70, 50)};
    auto tile = std::make_shared<PixelBuffer>(60, 40, kRed);
    parts[1]->add<Bitmap>(tile).setPosition(85, 15);
    addStroke(*parts[1], texture, {{140, 50}, {145, 55}}); // the settled top of a part stays live
    Renderer renderer;
    PixelBuffer screen;
    std::vector<Shape*> strokes;
    for (int i = 0; i < 150; ++i) {
        Sprite& part = *parts[i % 2 ? 2 : 0];
        Shape& s = addStroke(part, texture, {{5.0 + i % 150, 8.0 + i * 7 % 110}}, 5);
        for (int k = 1; k <= 3; ++k) { // drawn over frames, as a finger does
            s.graphics().lineTo(10.0 + (i * 13 + k * 17) % 150, 10.0 + (i * 7 + k * 23) % 110);
            renderer.render(*stage, screen);
        }
        strokes.push_back(&s);
    }
    renderer.render(*stage, screen);
    const Matrix toBox = Matrix::translation(-8, -6);
    const auto draw = [&](bool keptLayers, const std::unordered_set<const DisplayObject*>* leaveOut) {
        PixelBuffer box(140, 110, kWhite);
        DrawOptions options;
        options.clip = Rect{0, 0, 140, 105.5};
        options.keptLayers = keptLayers;
        options.leaveOut = leaveOut;
        drawToBuffer(page, box, toBox, options);
        return box;
    };
    const PixelBuffer drawn = draw(false, nullptr);
    EXPECT_TRUE(paintsAlike(draw(true, nullptr), drawn));
    keep(drawn, "page-picture");

    // Fixture check that the layer is what is copied: pixels changed behind the renderer's back show
    // only when drawing afresh.
    PixelBuffer& pixels = const_cast<PixelBuffer&>(*tile);
    pixels.fill(kBlue);
    EXPECT_EQ(draw(true, nullptr).getPixel(80, 12), kRed);
    EXPECT_EQ(draw(false, nullptr).getPixel(80, 12), kBlue);
    pixels.fill(kRed);

    const std::vector<Shape*> visit(strokes.end() - 40, strokes.end());
    const std::unordered_set<const DisplayObject*> leftOut(visit.begin(), visit.end());
    const PixelBuffer without = draw(true, &leftOut);
    EXPECT_FALSE(stage->needsRedraw()); // nothing was marked changed
    for (Shape* s : visit)
        s->setVisible(false);
    EXPECT_EQ(largestDifference(without, draw(false, nullptr)), 0);
}

TEST(Render, UnseenObjectStillTakesATap) {
    auto stage = std::make_shared<Stage>(40, 40);
    auto& ghost = stage->add<Sprite>();
    ghost.graphics().beginFill(0x000000);
    ghost.graphics().drawRect(10, 10, 20, 20);
    ghost.setAlpha(0);
    int taps = 0;
    ghost.addListener(EventType::Tap, Listener([&](Event&) { ++taps; }));
    PixelBuffer out;
    Renderer().render(*stage, out);
    EXPECT_EQ(out.getPixel(20, 20), kWhite);
    PointerInput input(*stage);
    input.press(20, 20);
    input.release(20, 20);
    EXPECT_EQ(taps, 1);
}

TEST(Render, SubtreeIntoBufferThroughMatrixAndClip) {
    Sprite holder;
    holder.setPosition(500, 500); // the source's own transform is ignored
    auto& square = holder.add<Shape>();
    square.graphics().beginFill(0xff0000);
    square.graphics().drawRect(0, 0, 10, 10);
    PixelBuffer out(20, 20);
    drawToBuffer(holder, out, Matrix::translation(5, 5), DrawOptions{true, true, Rect{0, 0, 12, 20}});
    keep(out, "draw-to-buffer");
    struct Case {
        int x, y;
        std::uint32_t expected;
    } cases[] = {{2, 2, kWhite}, {5, 5, kRed}, {11, 14, kRed}, {12, 7, 0}, {15, 15, 0}, {7, 16, kWhite}};
    for (const Case& c : cases)
        EXPECT_EQ(out.getPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Render, TextDrawsInsideItsBox) {
    auto stage = std::make_shared<Stage>(320, 120);
    auto& text = stage->add<TextField>();
    text.setFont("Noto Sans CJK JP");
    text.setSize(24);
    text.setColor(0x000000);
    text.setBox(Rect{20, 20, 200, 80});
    text.setAlign(TextAlign::Center);
    text.setText("Hello 你好 สวัสดีครับ");
    EXPECT_GE(text.numLines(), 1);
    PixelBuffer out;
    Renderer().render(*stage, out);
    keep(out, "text");
    int inked = 0, outside = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool dark = (out.getPixel(x, y) & 0xff) < 0x80;
            bool inBox = x >= 20 && x < 220 && y >= 20 && y < 100;
            (inBox ? inked : outside) += dark;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(outside, 0);
}
