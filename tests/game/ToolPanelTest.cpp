// The tool palette stands whole on the stage at every stage shape, the chosen tool's glow included.
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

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
