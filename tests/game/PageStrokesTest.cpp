// Strokes, undo and clear, checked on the painted pixels where it matters.
#include "platform/render/Png.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

constexpr std::uint32_t kWhite = 0xffffffff;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A spot of `area` between `near` and `far` pixels away from `from`.
std::optional<Point> spotAround(OpenGame& g, const DisplayObject& area, Point from, double near, double far) {
    // Takes the first match, row by row from the top, so the spot may lie on any side of the
    // starting point. Points covered by a stroke or by line art are left out already, since a
    // touch there does not reach the area itself.
    for (Point p : g.spotsOn(area, 4))
        if (distance(p, from) >= near && distance(p, from) <= far)
            return p;
    return std::nullopt;
}

TEST(Strokes, StartOnlyWhereNoEarlierStrokeCoversThePart) {
    PaintedPage g;
    ASSERT_NE(g.area, nullptr);
    const std::uint32_t paper = g.pixel(g.spot);
    EXPECT_EQ(paper, kWhite);

    g.scribble(g.spot);
    ASSERT_EQ(g.game->coloringHistory().size(), 1u);
    const auto& stroke = g.game->coloringHistory().back();
    // The stroke is a sibling of the area and the last child of their part, so it is drawn over
    // the area and takes the touches that would have reached it.
    EXPECT_EQ(stroke->parent(), g.area->parent());
    EXPECT_EQ(g.area->parent()->childAt(g.area->parent()->numChildren() - 1), stroke.get());
    EXPECT_NE(g.pixel(g.spot), paper);

    // A touch on the stroke reaches the part, not its area, and starts nothing.
    EXPECT_EQ(g.app->stage().hitTarget(g.spot).get(), g.area->parent());
    g.scribble(g.spot);
    EXPECT_EQ(g.game->coloringHistory().size(), 1u);

    // Neither does a touch on the line art.
    const auto lines = [&]() -> std::optional<Point> {
        const Rect box = g.game->character()->bounds(nullptr);
        for (double y = box.y; y < box.bottom(); y += 5)
            for (double x = box.x; x < box.right(); x += 5)
                if (g.app->stage().hitTarget({x, y}).get() == g.game->character())
                    return Point{x, y};
        return std::nullopt;
    }();
    ASSERT_TRUE(lines.has_value());
    g.scribble(*lines);
    EXPECT_EQ(g.game->coloringHistory().size(), 1u);

    // An uncovered spot of the same area starts a new stroke, and a stroke going on across the first
    // one paints on.
    const auto fresh = spotAround(g, *g.area, g.spot, 60, 200);
    ASSERT_TRUE(fresh.has_value());
    // Being covered matters only at the press. This one lands on bare area at least 60 pixels from
    // the first stroke's start, and the moves then cross onto that stroke.
    g.app->press(fresh->x, fresh->y);
    g.app->move(g.spot.x, g.spot.y);
    g.app->move(g.spot.x + 4, g.spot.y + 4);
    g.app->release(g.spot.x + 4, g.spot.y + 4);
    ASSERT_EQ(g.game->coloringHistory().size(), 2u);
    // One command for the press and one for each of the two moves: nothing was dropped over the
    // covered spot, and the release added nothing.
    EXPECT_EQ(g.game->coloringHistory().back()->graphics().paths().front().commands.size(), 3u);
}

TEST(Strokes, TheEraserPaintsWhiteOverAStrokeAndUndoShowsItAgain) {
    PaintedPage g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    // Kept so that the pixel after the undo can be compared exactly, not just as something other
    // than white.
    const std::uint32_t textured = g.pixel(g.spot);
    ASSERT_NE(textured, kWhite);

    g.app->tap(g.tool("eraser"));
    // The first stroke covers the spot itself, so a press there would start nothing. The eraser
    // has to begin on bare area 50 to 120 pixels away and be drawn across.
    const auto start = spotAround(g, *g.area, g.spot, 50, 120);
    ASSERT_TRUE(start.has_value());
    g.app->press(start->x, start->y);
    g.app->move(g.spot.x, g.spot.y);
    g.app->release(g.spot.x, g.spot.y);
    ASSERT_EQ(g.game->coloringHistory().size(), 2u);
    EXPECT_EQ(g.pixel(g.spot), kWhite);
    // Erasing is a stroke like the others, with opaque white as its paint. It takes its own place
    // in the history, which is why a single undo brings the texture back.
    const auto& eraser = *g.game->coloringHistory().back()->graphics().paths().front().stroke;
    EXPECT_EQ(std::get<SolidPaint>(eraser.paint).rgb, 0xffffffu);
    EXPECT_DOUBLE_EQ(std::get<SolidPaint>(eraser.paint).alpha, 1);

    g.app->tap(g.tool("undo"));
    EXPECT_EQ(g.game->coloringHistory().size(), 1u);
    EXPECT_EQ(g.pixel(g.spot), textured);
}

TEST(Strokes, UndoTakesOneStrokeEvenAnEmptyOneAndNothingOnAnEmptyStack) {
    PaintedPage g;
    ASSERT_NE(g.area, nullptr);
    const std::uint32_t paper = g.pixel(g.spot);

    g.app->tap(g.tool("undo"));
    g.app->frames(2);
    // The button sounds even when there is no stroke to take back.
    EXPECT_EQ(g.soundCount("Sounds/delete button.mp3"), 1);
    EXPECT_TRUE(g.game->coloringHistory().empty());

    // A touch without a move draws nothing but takes an undo step.
    const auto other = spotAround(g, *g.area, g.spot, 60, 200);
    ASSERT_TRUE(other.has_value());
    const std::uint32_t before = g.pixel(*other); // paper, or a line drawn across the part
    g.app->tap(*other);
    ASSERT_EQ(g.game->coloringHistory().size(), 1u);
    EXPECT_EQ(g.pixel(*other), before);
    g.scribble(g.spot);
    ASSERT_EQ(g.game->coloringHistory().size(), 2u);
    EXPECT_NE(g.pixel(g.spot), paper);

    // Strokes leave in reverse order: this undo takes the scribble, so the paper shows again, the
    // next takes the empty stroke, and the third finds the stack empty.
    g.app->tap(g.tool("undo"));
    EXPECT_EQ(g.game->coloringHistory().size(), 1u);
    EXPECT_EQ(g.pixel(g.spot), paper);
    g.app->tap(g.tool("undo"));
    EXPECT_TRUE(g.game->coloringHistory().empty());
    g.app->tap(g.tool("undo"));
    EXPECT_TRUE(g.game->coloringHistory().empty());
    EXPECT_EQ(g.game->selectedTool(), "glitter");
}

// The parameter says whether a saved picture of page 1 lies in storage before the app starts.
class Clear : public ::testing::TestWithParam<bool> {};

TEST_P(Clear, RemovesTheStrokesAndAStoredPictureWithItsShowThrough) {
    const bool stored = GetParam();
    const std::string name = Vantrel::storedPictureName(1);
    EXPECT_EQ(name, "com.Fernhollow.download/Vantrel_1.png");
    HarnessOptions options;
    if (stored) {
        const auto png = encodePng(PixelBuffer(4, 4, 0xff3366cc)).value();
        // Built from a pair of iterators, so zero bytes inside the PNG do not cut the string
        // short.
        options.storedFiles[name] = std::string(png.begin(), png.end());
    }
    // The options are moved away here, so the stored file has to be in them by now.
    PaintedPage g(std::move(options));
    ASSERT_NE(g.area, nullptr);
    // A restored picture shows through a transparent paper.
    auto* paper = g.game->character()->getChildByName("saveState");
    paper->setAlpha(0);
    g.scribble(g.spot);
    const auto second = spotAround(g, *g.area, g.spot, 60, 200);
    ASSERT_TRUE(second.has_value());
    g.scribble(*second);
    // A copy, not a reference: it keeps the strokes alive after the history is emptied, so that
    // their parents can still be read.
    const auto strokes = g.game->coloringHistory();
    ASSERT_EQ(strokes.size(), 2u);

    g.app->tap(g.tool("cleanAll"));
    EXPECT_TRUE(g.game->coloringHistory().empty());
    for (const auto& stroke : strokes)
        EXPECT_EQ(stroke->parent(), nullptr);
    EXPECT_FALSE(g.app->storage().exists(name));
    // The alpha was 0 in both cases before the tap. Clearing sets it back to 1 when there was a
    // stored picture to remove, and otherwise leaves it at 0.
    EXPECT_EQ(paper->alpha(), stored ? 1 : 0);
    g.app->frames(2);
    EXPECT_EQ(g.soundCount("Sounds/delete button.mp3"), 1);
    EXPECT_EQ(g.game->selectedTool(), "glitter");
    EXPECT_TRUE(g.game->isArmed());
}

INSTANTIATE_TEST_SUITE_P(StoredPicture, Clear, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "Stored" : "None"; });

TEST(Strokes, AReleaseOutsideThePageEndsTheStroke) {
    PaintedPage g;
    ASSERT_NE(g.area, nullptr);
    // The options palette lies outside the part being painted, so its centre serves as a point
    // where the stroke's moves are not taken.
    const Point outside = AppHarness::centreOf(*g.game->optionsPallete());
    g.app->press(g.spot.x, g.spot.y);
    // Armed means that a new stroke can start. The press takes that away, and the release gives it
    // back even when it lands on another object.
    EXPECT_FALSE(g.game->isArmed());
    g.app->move(g.spot.x + 8, g.spot.y);
    // Moves over other objects are not taken.
    g.app->move(outside.x, outside.y);
    g.app->release(outside.x, outside.y);
    ASSERT_EQ(g.game->coloringHistory().size(), 1u);
    // The press and the one move on the area make two commands; the move onto the palette added
    // none.
    EXPECT_EQ(g.game->coloringHistory().back()->graphics().paths().front().commands.size(), 2u);
    EXPECT_TRUE(g.game->isArmed());

    // Moves after the release paint nothing more, and the next touch starts a new stroke.
    g.app->move(g.spot.x + 8, g.spot.y + 20);
    EXPECT_EQ(g.game->coloringHistory().back()->graphics().paths().front().commands.size(), 2u);
    const auto next = spotAround(g, *g.area, g.spot, 60, 200);
    ASSERT_TRUE(next.has_value());
    g.scribble(*next);
    EXPECT_EQ(g.game->coloringHistory().size(), 2u);
}

} // namespace
