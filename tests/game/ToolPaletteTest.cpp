// Tool choice, strips, item choice and texture loads; the palette stands whole on the stage at every stage
// shape, the chosen tool's glow included.
#include "platform/render/Png.h"
#include "tests/game/GameTestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>

using namespace gametest;

namespace {

constexpr std::array<const char*, 4> kDrawingTools{"glitter", "pattern_glitter", "shape_glitter", "eraser"};

bool highlighted(OpenGame& g, const char* tool) {
    auto& button = g.toolContainer(tool);
    const bool first = button.getChildByName("highlight_1")->visible();
    EXPECT_EQ(first, button.getChildByName("highlight_2")->visible()) << tool;
    return first;
}

// The decoded pixels of a packaged texture.
PixelBuffer texture(const std::string& item) {
    auto bytes = files::readRegularFile(HarnessOptions::defaultInstallFolder() / "Images" / (item + ".png"));
    return decodePng(bytes.value()).value();
}

bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
}

struct ToolCase {
    const char* tool;
    const Clip* (*strip)(const Vantrel&); // the strip shown afterwards
    const char* texture;                  // the texture loaded, or null
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.tool;
}

class ToolChoice : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolChoice, ShowsItsStripHighlightsAndLoadsItsTexture) {
    const ToolCase& c = GetParam();
    OpenGame g(1);
    g.app->wait(300);
    g.app->tap(g.tool(c.tool));

    EXPECT_EQ(g.game->selectedTool(), c.tool);
    for (const char* tool : kDrawingTools)
        EXPECT_EQ(highlighted(g, tool), std::string_view(tool) == c.tool) << tool;
    for (const Clip* strip : {static_cast<const Clip*>(g.game->glitterPallete()),
                              static_cast<const Clip*>(g.game->patternPallete()),
                              static_cast<const Clip*>(g.game->shapePallete())})
        EXPECT_EQ(strip->visible(), strip == c.strip(*g.game));
    // A texture tool waits for its texture before a stroke can start; the eraser needs none.
    EXPECT_EQ(g.game->isArmed(), c.texture == nullptr);
    g.app->frames(2);
    EXPECT_TRUE(g.game->isArmed());
    if (c.texture) {
        EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture(c.texture)));
    }

    // The chosen tool grows, the one before shrinks back.
    g.app->wait(300);
    EXPECT_DOUBLE_EQ(g.tool(c.tool).scaleX(), 0.95);
    EXPECT_DOUBLE_EQ(g.tool("glitter").scaleX(), 0.8);
    EXPECT_EQ(g.game->previousTarget(), &g.tool(c.tool));
    g.app->frames(3);
    EXPECT_EQ(g.soundCount("Sounds/color tube select.mp3"), 2);

    // A further tap on the chosen tool does nothing: no sound, no load, no tween.
    const auto texture = g.game->glitterBitmapData();
    g.app->tap(g.tool(c.tool));
    EXPECT_TRUE(g.game->isArmed());
    EXPECT_FALSE(g.app->runtime.tweener().isTweening(g.tool(c.tool)));
    g.app->frames(3);
    EXPECT_EQ(g.soundCount("Sounds/color tube select.mp3"), 2);
    EXPECT_EQ(g.game->glitterBitmapData(), texture);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolChoice,
    ::testing::Values(ToolCase{"pattern_glitter",
                               [](const Vantrel& v) { return static_cast<const Clip*>(v.patternPallete()); },
                               "pattern_glitter_5"},
                      ToolCase{"shape_glitter",
                               [](const Vantrel& v) { return static_cast<const Clip*>(v.shapePallete()); },
                               "shape_glitter_5"},
                      // The eraser leaves the last texture strip on screen.
                      ToolCase{"eraser",
                               [](const Vantrel& v) { return static_cast<const Clip*>(v.glitterPallete()); },
                               nullptr}),
    [](const auto& c) { return std::string(c.param.tool); });

TEST(ToolChoice, AQuickerSecondChoiceReplacesTheShrinkingOfTheFirst) {
    OpenGame g(1);
    g.app->wait(300);
    // The glitter tool's enlarging tween completed; choosing pattern shrinks glitter. Choosing glitter
    // again before that completes enlarges it and then shrinks it again (the last tween started wins), so
    // glitter ends small and pattern, whose enlarging was not replaced, stays large.
    g.app->tap(g.tool("pattern_glitter"));
    g.app->wait(100);
    g.app->tap(g.tool("glitter"));
    g.app->wait(400);
    EXPECT_EQ(g.game->selectedTool(), "glitter");
    EXPECT_DOUBLE_EQ(g.tool("glitter").scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(g.tool("pattern_glitter").scaleX(), 0.95);
    EXPECT_EQ(g.game->previousTarget(), &g.tool("pattern_glitter"));
    EXPECT_TRUE(highlighted(g, "glitter"));
    EXPECT_FALSE(highlighted(g, "pattern_glitter"));
}

TEST(ToolChoice, ClearAndUndoLeaveToolHighlightsAndStripsAlone) {
    OpenGame g(1);
    g.app->wait(300);
    g.app->tap(g.tool("shape_glitter"));
    g.app->wait(300);
    for (const char* action : {"cleanAll", "undo"}) {
        g.app->tap(g.tool(action));
        g.app->frames(2);
        EXPECT_EQ(g.game->selectedTool(), "shape_glitter");
        EXPECT_TRUE(highlighted(g, "shape_glitter"));
        EXPECT_TRUE(g.game->shapePallete()->visible());
        EXPECT_FALSE(g.game->glitterPallete()->visible());
        EXPECT_DOUBLE_EQ(g.tool("shape_glitter").scaleX(), 0.95);
        EXPECT_TRUE(g.game->isArmed());
    }
    EXPECT_EQ(g.soundCount("Sounds/delete button.mp3"), 2);
}

TEST(TextureLoads, OpeningLoadsTheFirstTextureTwice) {
    // Without the file each load only logs that it found nothing, so the lines count the loads.
    InstallCopy install;
    HarnessOptions options;
    options.installFolder = install.folder;
    auto app = OpenGame::started(options);
    install.remove("Images/glitter_5.png");
    OpenGame g(1, std::move(app));
    g.app->frames(3);
    int notFound = 0;
    for (const auto& line : g.app->logLines())
        notFound += line.find("AssetLoader :: Find Not Found") != std::string::npos &&
                    line.find("Images/glitter_5.png") != std::string::npos;
    EXPECT_EQ(notFound, 2);
    // The page waits for a texture that never comes.
    EXPECT_FALSE(g.game->isArmed());
    EXPECT_EQ(g.game->glitterBitmapData(), nullptr);

    // The eraser needs no texture.
    g.app->tap(g.tool("eraser"));
    EXPECT_TRUE(g.game->isArmed());
}

class UnusableTexture : public ::testing::TestWithParam<bool> {};

// An item whose texture is missing or broken leaves its strip: the items below move up into its place, and
// the strokes go on with the texture they had.
TEST_P(UnusableTexture, LeavesItsItemOutOfTheStrip) {
    InstallCopy install;
    HarnessOptions options;
    options.installFolder = install.folder;
    OpenGame g(1, options);
    g.app->frames(2);
    ASSERT_TRUE(g.game->isArmed());
    if (GetParam())
        install.remove("Images/glitter_7.png");
    else
        install.replace("Images/glitter_7.png", "not a picture");
    auto& scroller = dynamic_cast<Container&>(*g.game->glitterPallete()->getChildByName("colorScroller"));
    auto* item = scroller.getChildByName("glitter_7");
    ASSERT_NE(item, nullptr);
    const double itemY = item->y();
    auto* below = scroller.getChildByName("glitter_8");
    ASSERT_NE(below, nullptr);
    const std::size_t items = scroller.numChildren();

    g.game->selectGlitter(item);
    g.app->frames(3);
    EXPECT_EQ(scroller.getChildByName("glitter_7"), nullptr);
    EXPECT_EQ(scroller.numChildren(), items - 1);
    EXPECT_DOUBLE_EQ(below->y(), itemY);
    for (const auto& left : *g.game->glitterArray())
        EXPECT_NE(left->name(), "glitter_7");
    EXPECT_TRUE(g.game->isArmed());
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture("glitter_5")));
}

INSTANTIATE_TEST_SUITE_P(TextureLoads, UnusableTexture, ::testing::Values(true, false), [](const auto& p) {
    return p.param ? std::string("Missing") : std::string("Broken");
});

TEST(TextureLoads, TheLoadThatCompletesLastSetsTheTextureWhateverTheTool) {
    OpenGame g(1);
    EXPECT_FALSE(g.game->isArmed());
    g.app->frames(1);
    EXPECT_TRUE(g.game->isArmed());

    // The pattern tool loads its item; a glitter item chosen right after loads later and wins.
    auto* glitter7 = dynamic_cast<Container&>(*g.game->glitterPallete()->getChildByName("colorScroller"))
                         .getChildByName("glitter_7");
    g.game->selectTool(&g.tool("pattern_glitter"));
    g.game->selectGlitter(glitter7);
    EXPECT_FALSE(g.game->isArmed());
    g.app->frames(2);
    EXPECT_EQ(g.game->selectedTool(), "pattern_glitter");
    EXPECT_EQ(g.game->selectedGlitter(), "glitter_7");
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture("glitter_7")));
    auto& icon = dynamic_cast<Clip&>(*g.toolContainer("glitter").getChildByName("innerColor"));
    EXPECT_EQ(icon.currentFrameLabel(), "glitter_7");

    // Strokes paint with it, and keep it when a later load replaces the texture.
    const auto [area, spot] = g.roomySpot();
    ASSERT_NE(area, nullptr);
    g.scribble(spot);
    ASSERT_EQ(g.game->coloringHistory().size(), 1u);
    const auto& stroke = g.game->coloringHistory().back()->graphics().paths().front().stroke;
    ASSERT_TRUE(stroke.has_value());
    const auto& paint = std::get<BitmapPaint>(stroke->paint);
    const auto painted = paint.pixels;
    EXPECT_TRUE(samePixels(*painted, texture("glitter_7")));
    EXPECT_EQ(paint.matrix, Matrix::scaling(0.5, 0.5));
    EXPECT_TRUE(paint.repeat);
    EXPECT_FALSE(paint.smooth);
    EXPECT_DOUBLE_EQ(stroke->thickness, 35);
    EXPECT_EQ(stroke->cap, LineCap::Round);
    EXPECT_EQ(stroke->join, LineJoin::Round);

    g.app->tap(g.tool("glitter"));
    g.app->frames(2);
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture("glitter_7")));
    EXPECT_EQ(
        std::get<BitmapPaint>(g.game->coloringHistory().back()->graphics().paths().front().stroke->paint)
            .pixels,
        painted);
}

TEST(Strips, EachKindKeepsItsItemAndOrderAcrossToolChanges) {
    OpenGame g(1);
    g.app->wait(300);
    // Rotate the glitter list in place the way the palette scroller does, and tap an item of the shape strip.
    auto list = g.game->glitterArray();
    std::rotate(list->begin(), list->begin() + 3, list->end());
    const auto rotated = *list;
    g.app->tap(g.tool("shape_glitter"));
    g.app->wait(300);
    const auto* item = g.tappableItem(*g.game->shapePallete(), "shape_glitter_5");
    ASSERT_NE(item, nullptr);
    const std::string itemName = item->name();
    g.app->tap(*item);
    EXPECT_EQ(g.game->selectedShape(), itemName);

    g.app->tap(g.tool("eraser"));
    g.app->tap(g.tool("glitter"));
    g.app->frames(2);
    EXPECT_EQ(g.game->glitterArray(), list);
    EXPECT_EQ(*g.game->glitterArray(), rotated);
    EXPECT_EQ(g.game->selectedGlitter(), "glitter_5");
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture("glitter_5")));
    g.app->tap(g.tool("shape_glitter"));
    g.app->frames(2);
    EXPECT_EQ(g.game->selectedShape(), itemName);
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture(itemName)));
}

// The palette scroller reports a finished scroll to the screen that owns it, which chooses the item of the
// strip's own kind.
struct SwipeCase {
    const char* tool;
    Clip* (Vantrel::*strip)() const;
    const std::string& (Vantrel::*selected)() const;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.tool;
}

class StripSwipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(StripSwipe, ChoosesTheItemThatTheScrollBringsToTheMarker) {
    const SwipeCase& c = GetParam();
    OpenGame g(1);
    g.app->wait(300);
    g.app->tap(g.tool(c.tool));
    g.app->wait(300);
    const Vantrel& game = *g.game;
    const std::string before = (game.*c.selected)();
    const double x = (game.*c.strip)()->x();
    g.app->press(x, 200);
    g.app->release(x, 400);
    g.app->wait(1500);

    const auto& hit = g.game->infiniteScroll().m_selectorHitColor;
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->name(), before);
    EXPECT_EQ((game.*c.selected)(), hit->name());
    g.app->frames(2);
    EXPECT_TRUE(samePixels(*g.game->glitterBitmapData(), texture(hit->name())));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StripSwipe,
    ::testing::Values(SwipeCase{"glitter", &Vantrel::glitterPallete, &Vantrel::selectedGlitter},
                      SwipeCase{"pattern_glitter", &Vantrel::patternPallete, &Vantrel::selectedPattern},
                      SwipeCase{"shape_glitter", &Vantrel::shapePallete, &Vantrel::selectedShape}),
    [](const auto& p) { return std::string(p.param.tool); });

class ToolPanel : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ToolPanel, PaletteAndChosenToolsGlowLieInsideTheStage) {
    const auto [width, height] = GetParam();
    HarnessOptions options;
    options.width = width;
    options.height = height;
    OpenGame g(1, std::move(options));
    g.app->frames(30); // the chosen tool has grown to its full size
    DisplayObject* palette = g.app->findNamed("glitter") ? g.app->findNamed("glitter")->parent() : nullptr;
    ASSERT_NE(palette, nullptr);
    for (DisplayObject* object : {palette, g.app->findNamed("highlight_1"), g.app->findNamed("undo")}) {
        ASSERT_NE(object, nullptr);
        SCOPED_TRACE(object->name());
        const Rect box = object->bounds(nullptr);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.right(), width);
        EXPECT_LE(box.bottom(), height);
    }
    // The tools stand in the middle of their panel.
    const Rect panel = palette->bounds(nullptr), tool = g.app->findNamed("undo")->bounds(nullptr);
    EXPECT_NEAR(tool.x + tool.width / 2, panel.x + panel.width / 2, 0.02 * panel.width);
}

INSTANTIATE_TEST_SUITE_P(StageSizes, ToolPanel,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2400, 1080}));

} // namespace
