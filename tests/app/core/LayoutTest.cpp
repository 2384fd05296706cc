/*
 * Checks the layout helpers of Utilities, along with its random numbers and file lookup.
 * LayoutTest starts the app with a fixed stage size and runs one frame before a test body, so
 * expected sizes follow from that stage by plain arithmetic. Scaling runs a table on the same
 * fixture, while RandomRange does without the app.
 */
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/harness/AppHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace orvane {
namespace {

// Drawn around its own origin, so placing a box puts its centre on the given point: 200 x 100
// spans -100 to 100 across and -50 to 50 down.
std::shared_ptr<Sprite> box(double width, double height, std::string name = {}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(0x3366cc);
    sprite->graphics().drawRect(-width / 2, -height / 2, width, height);
    sprite->graphics().endFill();
    sprite->setName(std::move(name));
    return sprite;
}

// The app started on a 1000 x 600 stage.
struct LayoutTest : ::testing::Test {
    // Members are initialised before the constructor's body runs, so app is ready here although it
    // is declared below.
    LayoutTest() { app.frames(1); }
    AppHarness app{[] {
        HarnessOptions options;
        options.width = 1000;
        options.height = 600;
        return options;
    }()};
};

// The object's size before scaling, the fraction of the stage's height or width to apply, and the
// size that must result.
struct ScaleCase {
    bool byHeight;
    double width, height, fraction;
    double expectWidth, expectHeight;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << (c.byHeight ? "height " : "width ") << c.fraction << " of " << c.width << "x" << c.height;
}

class Scaling : public LayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scaling, SizesAsAFractionOfTheStageKeepingTheAspect) {
    const ScaleCase& c = GetParam();
    auto object = box(c.width, c.height);
    object->setRotation(0);
    if (c.byHeight)
        Utilities::scalingHeight(*object, c.fraction);
    else
        Utilities::scalingwidth(*object, c.fraction);
    EXPECT_NEAR(object->width(), c.expectWidth, 1e-9);
    EXPECT_NEAR(object->height(), c.expectHeight, 1e-9);
}

// In the first row 0.1 of the height 600 gives 60, and the 2:1 shape makes the width 120. In the
// second, 0.2 of the width 1000 gives 200 by 100. The row of zeros guards against dividing by a
// size of 0, as a NaN would fail the comparison.
INSTANTIATE_TEST_SUITE_P(Table, Scaling,
                         ::testing::Values(ScaleCase{true, 200, 100, 0.1, 120, 60},
                                           ScaleCase{false, 100, 50, 0.2, 200, 100},
                                           ScaleCase{true, 50, 100, 1.02, 306, 612}, // above 1 is allowed
                                           ScaleCase{false, 300, 300, 1.1, 1100, 1100},
                                           ScaleCase{true, 0, 0, 0.5, 0, 0})); // nothing to scale

// Both numbers are exact in binary, so plain equality is right here; the negative one shows that
// positions off the stage are accepted.
TEST_F(LayoutTest, PlacingSetsThePositionUnrounded) {
    auto object = box(10, 10);
    Utilities::placing(*object, 12.25, -7.5);
    EXPECT_EQ(object->x(), 12.25);
    EXPECT_EQ(object->y(), -7.5);
}

TEST_F(LayoutTest, TakingAChildOutOfAnAssetScalesWiresAndMovesItAsAsked) {
    auto asset = std::make_shared<Sprite>();
    asset->addChild(box(200, 100, "kept"));
    asset->addChild(box(200, 100, "scaled"));
    asset->addChild(box(200, 100, "moved"));

    // No scale factor and 0 both leave the size of the file.
    auto kept = Utilities::getDisplayObjectFromAsset(*asset, "kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->height(), 100);
    EXPECT_EQ(Utilities::getDisplayObjectFromAsset(*asset, "kept", 0)->height(), 100);
    // Without a new parent in the call, the child stays in its asset.
    EXPECT_EQ(kept->parent(), asset.get());

    auto scaled = Utilities::getDisplayObjectFromAsset(*asset, "scaled", 0.5);
    // The factor is a fraction of the stage height: 0.5 of 600 is 300, and the 2:1 box becomes 600
    // wide.
    EXPECT_NEAR(scaled->height(), 300, 1e-9);
    EXPECT_NEAR(scaled->width(), 600, 1e-9);

    int taps = 0;
    Listener onTap([&](Event&) { ++taps; });
    auto moved = Utilities::getDisplayObjectFromAsset(*asset, "moved", 0, onTap, &app.stage());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent(), &app.stage());
    EXPECT_EQ(asset->getChildByName("moved"), nullptr);
    // Last in the list of children, which means drawn on top.
    EXPECT_EQ(app.stage().children().back(), moved);
    Utilities::placing(*moved, 500, 300);
    // The box is centred on this point, so the tap lands on it and proves that the listener was
    // attached.
    app.tap(500, 300);
    EXPECT_EQ(taps, 1);

    // A missing child: nothing happens and nothing is returned.
    const int before = app.stage().numChildren();
    EXPECT_EQ(Utilities::getDisplayObjectFromAsset(*asset, "absent", 1, onTap, &app.stage()), nullptr);
    EXPECT_EQ(app.stage().numChildren(), before);
}

TEST_F(LayoutTest, CleanRemovesEveryChild) {
    auto container = std::make_shared<Sprite>();
    // Holds the children so that they survive their removal and can still be asked for their
    // parent.
    std::vector<std::shared_ptr<Sprite>> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(box(5, 5));
        container->addChild(children.back());
    }
    Utilities::clean(*container);
    EXPECT_EQ(container->numChildren(), 0);
    for (const auto& child : children)
        EXPECT_EQ(child->parent(), nullptr);
}

struct RangeCase {
    double min, max;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.min << " to " << c.max;
}

class RandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, GivesEveryWholeValueFromMinToMaxAndNothingElse) {
    const auto [min, max] = GetParam();
    // A fixed seed makes the draws the same on each run, so the test cannot fail by chance now and
    // then.
    Utilities::seedRandom(7);
    std::set<double> seen;
    for (int i = 0; i < 2000; ++i) {
        const double value = Utilities::randomRange(min, max);
        ASSERT_GE(value, min);
        ASSERT_LE(value, max);
        ASSERT_EQ(value, std::floor(value));
        seen.insert(value);
    }
    // The loop admits only whole numbers within the range, so the right count of distinct ones
    // means that none is missing: -3 to 3 must give 7, and 4 to 4 just 1.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min + 1));
}

INSTANTIATE_TEST_SUITE_P(Table, RandomRange,
                         ::testing::Values(RangeCase{5, 9}, RangeCase{0, 1}, RangeCase{-3, 3},
                                           RangeCase{4, 4}));

TEST_F(LayoutTest, FilesAreLookedUpInTheInstallFolderThenInPrivateStorage) {
    // This name is packaged too, so the lookup has two candidates and must choose the install
    // folder's.
    ASSERT_TRUE(app.storage().write("HomeScreen.json", "{}").ok());
    ASSERT_TRUE(app.storage().write("mine.txt", "x").ok());

    const auto packaged = Utilities::getFileFromString("HomeScreen.json");
    EXPECT_TRUE(packaged.inInstallFolder);
    EXPECT_EQ(packaged.path, app.files.install.root() / "HomeScreen.json");

    const auto stored = Utilities::getFileFromString("mine.txt");
    EXPECT_FALSE(stored.inInstallFolder);
    EXPECT_TRUE(stored.exists());

    const auto nowhere = Utilities::getFileFromString("none/such.png");
    EXPECT_FALSE(nowhere.exists());
    // A file found in neither folder still gets a path, the one it would have in private storage.
    EXPECT_EQ(nowhere.url(), "file://" + (app.storageFolder() / "none/such.png").string());

    // A name that would leave the folders finds nothing, anywhere.
    EXPECT_FALSE(Utilities::getFileFromString("../data/HomeScreen.json").exists());
}

} // namespace
} // namespace orvane
