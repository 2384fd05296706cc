#include "tests/game/palette/StripFixture.h"

#include <cmath>
#include <optional>
#include <ostream>

using GameCall = InfiniteScroll::GameCall;
using Direction = InfiniteScroll::Direction;

namespace {

constexpr double kEps = 1e-6;
constexpr double kLocalPitch = 0.96 * 76; // wrapped items land 0.96 of an item's height past their neighbour

} // namespace

// After every wrap the strip must still read as one seamless column in the artwork's circular order.
static void expectSeamless(const StripFixture& f) {
    const auto now = f.names();
    ASSERT_EQ(now.size(), f.initialOrder.size());
    const auto start =
        std::find(f.initialOrder.begin(), f.initialOrder.end(), now.front()) - f.initialOrder.begin();
    for (std::size_t i = 0; i < now.size(); ++i)
        ASSERT_EQ(now[i], f.initialOrder[(static_cast<std::size_t>(start) + i) % now.size()]) << "at " << i;
    for (std::size_t i = 1; i < now.size(); ++i)
        ASSERT_NEAR((*f.items)[i]->y() - (*f.items)[i - 1]->y(), kLocalPitch, kEps)
            << "gap before " << now[i];
}

TEST_F(StripFixture, AttachTakesTheCallersListAndSetsBoundsFromTheItemUnit) {
    attach();
    EXPECT_EQ(scroll.m_colorArray.get(), items.get());
    EXPECT_EQ(scroll.m_previousPallete, "glitter");
    // w is the first item's width in the strip's own units (76), used as stage pixels.
    EXPECT_DOUBLE_EQ(scroll.upperLimit(), 3 * 76);
    EXPECT_DOUBLE_EQ(scroll.lowerLimit(), kHeight + 3 * 76);
    EXPECT_TRUE(scroll.draggingArmed());
    // Press point and direction record survive an attach.
    EXPECT_EQ(scroll.previousFingerPosition(), orvane::Point(0, 0));
}

struct DragCase {
    const char* name;
    double press;
    std::vector<double> moves; // stage y of moves delivered in one frame after the press
    int pitches;               // how far the strip ends up, in item pitches (positive = down)
    const char* level;         // the item brought level with the marker
    Direction direction;
    double previousY, currentY;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

struct DragRule : StripFixture, ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRule, MovesMoreThan50PixelsFromThePressStepHalfAUnitThenSettle) {
    const DragCase& c = GetParam();
    attach();
    backend.press(stripX(), c.press);
    frames(1);
    for (double y : c.moves)
        backend.move(stripX(), y);
    frames(1);
    EXPECT_EQ(scroll.yDir(), c.direction);
    EXPECT_DOUBLE_EQ(scroll.previousY(), c.previousY);
    EXPECT_DOUBLE_EQ(scroll.currentY(), c.currentY);

    runFor(2);
    // A half-unit step (38 px) leaves the neighbour nearer the marker, so a settled drag moves one pitch.
    EXPECT_NEAR(strip->y(), c.pitches * pitch, kEps);
    EXPECT_EQ(levelItem(), c.level);
    EXPECT_EQ(calls,
              c.pitches == 0 ? std::vector<GameCall>{} : std::vector<GameCall>{GameCall::SelectGlitter});
    EXPECT_TRUE(scroll.draggingArmed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragRule,
    ::testing::Values(
        DragCase{"Exactly50Below", 340, {390}, 0, "glitter_5", Direction::None, 0, 0},
        DragCase{"Exactly50Above", 340, {290}, 0, "glitter_5", Direction::None, 0, 0},
        DragCase{"FiftyOneBelow", 340, {391}, 1, "glitter_4", Direction::Down, 0, 391},
        // The first qualifying move is compared with 0, never with the press point.
        DragCase{"FiftyOneAboveStillStepsDown", 340, {289}, 1, "glitter_4", Direction::Down, 0, 289},
        DragCase{"AboveThePreviousMoveStepsUp", 340, {400, 280}, -1, "glitter_6", Direction::Up, 400, 280},
        DragCase{"SameYTwiceStartsNoSecondStep", 340, {400, 400}, 1, "glitter_4", Direction::None, 400, 400}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StripFixture, PressPointIsOriginAfterAReleaseOnTheStripAndKeptAfterOneElsewhere) {
    attach();
    // Slow releases on another target than the press: neither a swipe nor a tap.
    backend.press(stripX(), 340);
    frames(40);
    backend.release(50, 340);
    frames(1);
    EXPECT_EQ(scroll.previousFingerPosition(), orvane::Point(stripX(), 340));

    backend.press(stripX(), 340);
    backend.release(stripX(), 300);
    frames(1);
    EXPECT_EQ(scroll.previousFingerPosition(), orvane::Point(0, 0));

    // A finger crossing the strip without pressing on it is measured from the origin.
    backend.move(stripX(), 40);
    frames(1);
    EXPECT_FALSE(runtime.tweener().isTweening(*strip));
    backend.move(stripX(), 120);
    frames(1);
    EXPECT_TRUE(runtime.tweener().isTweening(*strip));
    EXPECT_EQ(scroll.yDir(), Direction::Down);
}

TEST_F(StripFixture, OneUpdateWrapsEveryItemPastTheLowerBound) {
    attach();
    std::vector<double> before;
    for (const auto& i : *items)
        before.push_back(i->localToGlobal({0, 0}).y);
    backend.press(stripX(), 340);
    backend.move(stripX(), 400);
    while (strip->y() == 0)
        frames(1);

    // Exactly the items the first movement carried past the bound have moved to the front, at once.
    const auto wrapped = std::count_if(before.begin(), before.end(),
                                       [&](double y) { return y + strip->y() > scroll.lowerLimit(); });
    EXPECT_GE(wrapped, 2);
    EXPECT_EQ(names().front(), initialOrder[initialOrder.size() - static_cast<std::size_t>(wrapped)]);
    EXPECT_LE(items->back()->localToGlobal({0, 0}).y, scroll.lowerLimit());
    expectSeamless(*this);
}

struct SwipeCase {
    const char* name;
    double releaseX, releaseY; // from a press at (strip x, 200)
    int pitches;               // 8 units = 608 px, settled to the nearest pitch
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

struct Swipes : StripFixture, ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, VerticalSwipeStepsEightUnitsWithDraggingSuspended) {
    const SwipeCase& c = GetParam();
    attach();
    backend.press(stripX(), 200);
    backend.release(stripX() + c.releaseX, 200 + c.releaseY);
    frames(1);
    EXPECT_EQ(scroll.draggingArmed(), c.pitches == 0);
    // The step's first update already wraps in its own direction.
    if (c.pitches < 0) {
        EXPECT_GE(items->front()->localToGlobal({0, 0}).y, -scroll.upperLimit());
    }
    if (c.pitches > 0) {
        EXPECT_LE(items->back()->localToGlobal({0, 0}).y, scroll.lowerLimit());
    }
    if (c.pitches != 0) {
        // While the swipe step runs, a drag move is not taken.
        backend.move(stripX(), 400);
        frames(1);
        EXPECT_EQ(scroll.yDir(), Direction::None);
    }

    runFor(1.5);
    EXPECT_NEAR(strip->y(), c.pitches * pitch, kEps);
    EXPECT_EQ(levelItem(), around("glitter_5", -c.pitches));
    EXPECT_EQ(calls,
              c.pitches == 0 ? std::vector<GameCall>{} : std::vector<GameCall>{GameCall::SelectGlitter});
    EXPECT_TRUE(scroll.draggingArmed());
    expectSeamless(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         ::testing::Values(SwipeCase{"Down", 0, 200, 11}, SwipeCase{"Up", 0, -200, -11},
                                           SwipeCase{"Sideways", 200, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StripFixture, AFlickReplacesTheRunningDragStepAndOnlyTheLastTweenCallsBack) {
    attach();
    backend.press(stripX(), 340);
    backend.move(stripX(), 400);
    frames(10);
    ASSERT_TRUE(runtime.tweener().isTweening(*strip));
    backend.release(stripX(), 520);
    runFor(2);
    EXPECT_EQ(calls, std::vector<GameCall>{GameCall::SelectGlitter});
    // The flick's 8 units come on top of what the drag step had moved, settled to a whole pitch.
    EXPECT_FALSE(levelItem().empty());
    EXPECT_NEAR(std::remainder(strip->y(), pitch), 0, kEps);
    EXPECT_GE(strip->y(), 11 * pitch - kEps);
}

struct TapCase {
    const char* kind;
    const char* tapped;
    int pitches;
    std::optional<GameCall> call;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.kind << " " << c.tapped;
}

struct TapSnap : StripFixture, ::testing::WithParamInterface<TapCase> {};

TEST_P(TapSnap, TappedItemGlidesToTheMarkerForOneSecondThenTheKindsCallIsMade) {
    const TapCase& c = GetParam();
    attach(c.kind);
    // The marker lies over the item level with it; let the tap through to the strip.
    marker->setMouseEnabled(false);
    backend.tap(stripX(), stageY(c.tapped));
    frames(1);
    EXPECT_EQ(scroll.m_selectorHitColor, item(c.tapped));
    EXPECT_FALSE(scroll.draggingArmed());

    runFor(0.9);
    EXPECT_TRUE(calls.empty());
    runFor(0.2);
    EXPECT_NEAR(strip->y(), c.pitches * pitch, kEps);
    EXPECT_EQ(levelItem(), c.tapped);
    EXPECT_EQ(calls, c.call ? std::vector<GameCall>{*c.call} : std::vector<GameCall>{});
    EXPECT_TRUE(scroll.draggingArmed());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TapSnap,
                         ::testing::Values(TapCase{"glitter", "glitter_8", -3, GameCall::SelectGlitter},
                                           TapCase{"pattern", "glitter_2", 3, GameCall::SelectPattern},
                                           TapCase{"shape", "glitter_5", 0, GameCall::SelectShape},
                                           TapCase{"eraser", "glitter_8", -3, std::nullopt}));

struct SettleCase {
    const char* name;
    double offset;      // strip y before the settle, stage pixels
    double markerScale; // relative to its laid-out size
    bool tie;           // glitter_4 moved onto glitter_5
    const char* chosen; // null: no item overlaps
};

void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

struct Settle : StripFixture, ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settle, ChoosesAmongTheFirstTwoOverlappingItemsAndSnapsInAFifthOfASecond) {
    const SettleCase& c = GetParam();
    attach();
    strip->setY(c.offset);
    marker->setScale(marker->scaleX() * c.markerScale);
    if (c.tie)
        item("glitter_4")->setY(item("glitter_5")->y());
    if (!c.chosen)
        marker->setX(50);
    scroll.m_selectorHitColor = item("glitter_1");

    scroll.changeColor();
    EXPECT_EQ(scroll.m_selectorHitColor, c.chosen ? item(c.chosen) : nullptr);
    runFor(0.25);
    if (!c.chosen) {
        EXPECT_DOUBLE_EQ(strip->y(), c.offset);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(scroll.draggingArmed());
        return;
    }
    EXPECT_NEAR(item(c.chosen)->localToGlobal({0, 0}).y, markerY(), kEps);
    EXPECT_EQ(calls, std::vector<GameCall>{GameCall::SelectGlitter});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settle,
    ::testing::Values(SettleCase{"OneHit", 0, 1, false, "glitter_5"},
                      SettleCase{"SecondOfTwoIsNearer", 20, 1, false, "glitter_5"},
                      SettleCase{"FirstOfTwoIsNearer", 35, 1, false, "glitter_4"},
                      // glitter_6 sits on the marker but only glitter_4 and glitter_5 are compared.
                      SettleCase{"ThirdHitIsNeverCompared", -54.72, 5, false, "glitter_5"},
                      SettleCase{"EqualDistancesKeepTheEarlier", 0, 1, true, "glitter_4"},
                      SettleCase{"NoHit", 0, 1, false, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StripFixture, TeardownDuringATweenFreezesTheStripAndNeedsAFreshPressAfterReattach) {
    attach();
    backend.press(stripX(), 200);
    backend.release(stripX(), 400);
    frames(10);
    const double frozen = strip->y();
    ASSERT_NE(frozen, 0);
    const auto order = names();

    scroll.infiniteScrollRemoveAllStuff();
    runFor(2);
    EXPECT_DOUBLE_EQ(strip->y(), frozen);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(names(), order);
    EXPECT_NE(scroll.m_colorArray.get(), items.get());
    EXPECT_TRUE(scroll.m_colorArray->empty());
    EXPECT_EQ(scroll.m_previousPallete, "glitter");
    EXPECT_FALSE(scroll.previousFingerPosition());
    EXPECT_FALSE(scroll.attached());
    EXPECT_FALSE(strip->hasListener(orvane::EventType::Swipe));
    EXPECT_FALSE(strip->hasListener(orvane::EventType::PointerMove));
    EXPECT_FALSE(strip->hasListener(orvane::EventType::Tap));

    attach();
    backend.move(stripX(), 400);
    frames(1);
    EXPECT_FALSE(runtime.tweener().isTweening(*strip));
    backend.press(stripX(), 340);
    backend.move(stripX(), 400);
    frames(1);
    EXPECT_TRUE(runtime.tweener().isTweening(*strip));
    EXPECT_DOUBLE_EQ(scroll.previousY(), 0);
    scroll.infiniteScrollRemoveAllStuff();
    scroll.infiniteScrollRemoveAllStuff();
    EXPECT_FALSE(runtime.tweener().isTweening(*strip));
}
