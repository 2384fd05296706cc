/*
 * Checks the page grid: where its tiles stand, how stored pictures replace artwork tiles, and what
 * taps and drags on it open. Without stored pictures the grid is complete when the fixture's
 * constructor returns; with them a test has to run frames until it is built. Expected places are
 * fractions of the stage width W and height H, worked out from neighbouring tiles. The screen's
 * state is static, so tests read it directly, and anything they change there before the grid is
 * shown has to be put back. Navigation is judged by the open page, the scene name, the sounds and
 * the recorded hook calls.
 */
#include "app/Global.h"
#include "app/Main.h"
#include "app/scroll/ScrollController.h"
#include "game/Vantrel.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "tests/screens/ScreensTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace screenstest;

namespace {

// Turns a tile's name into the file name under which the grid looks for its picture.
std::string stored(const std::string& tile) {
    return SelectionScreen::thumbnailName(tile);
}

// The box of a placed tile on the content clip, and its vertical middle.
struct Box {
    double left, top, right, bottom;
    double midY() const { return (top + bottom) / 2; }
};

// Measured in the parent's coordinates, so edges can be compared whether a tile's x and y mark its
// middle, as for artwork, or its top left corner, as for pictures.
Box boxOf(const DisplayObject& tile) {
    const Rect r = tile.bounds(tile.parent());
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The sounds played before the page that opens plays its own.
std::vector<std::string> soundsBeforeThePage(const AppHarness& app) {
    // Cuts the list at the first sound of the opened page. If that sound is missing, find returns
    // the end and nothing is cut.
    std::vector<std::string> played = app.audio.soundsPlayed();
    played.erase(std::find(played.begin(), played.end(), "Sounds/color tube select.mp3"), played.end());
    return played;
}

} // namespace

struct FirstRow {
    int width, height;
    double rowY; // of H
};

void PrintTo(const FirstRow& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class GridAspect : public ::testing::TestWithParam<FirstRow> {};

TEST_P(GridAspect, WithoutStoredPicturesIsBuiltWithinShowFromArtworkTiles) {
    HarnessOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    Grid g(options);
    // Checked without running a frame: with no picture to wait for, show itself builds the whole
    // grid.
    ASSERT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    // There are more tiles than pages because MoreApp tiles sit among them, so an index runs ahead
    // of its page number: page 50 is at index 53.
    ASSERT_EQ(SelectionScreen::m_vantrelArray.size(), 54u);

    const double left = 0.75 * SelectionScreen::m_homeButton->width();
    EXPECT_NEAR(g.tile(0).x(), left + 0.1 * g.W(), 0.01);
    EXPECT_NEAR(g.tile(0).y(), GetParam().rowY * g.H(), 0.01);
    EXPECT_EQ(g.tile(0).name(), "Vantrel_1");
    EXPECT_EQ(g.tile(3).name(), "MoreApp_1");
    EXPECT_EQ(g.tile(13).name(), "MoreApp_4");
    EXPECT_EQ(g.tile(53).name(), "Vantrel_50");
    // Rows of four, 0.03 W apart within a row.
    EXPECT_NEAR(boxOf(g.tile(1)).left - boxOf(g.tile(0)).right, 0.03 * g.W(), 0.5);
    EXPECT_NEAR(g.tile(4).x(), g.tile(0).x(), 0.01);
    // From the first tile's lower edge it is 0.1 W down to the middle of the next row.
    EXPECT_NEAR(g.tile(4).y(), g.tile(0).y() + g.tile(0).height() / 2 + 0.1 * g.W(), 0.01);

    // The spacer lies below the last tile, by its height, at 0.2 W.
    DisplayObject* spacer =
        SelectionScreen::m_scrollClip->childPtrAt(SelectionScreen::m_scrollClip->numChildren() - 1).get();
    EXPECT_NEAR(spacer->x(), 0.2 * g.W(), 0.01);
    EXPECT_NEAR(spacer->y(), g.tile(53).y() + g.tile(53).height(), 0.01);
    EXPECT_EQ(g.calls, std::vector<std::string>{"showBannerAD"});
    EXPECT_EQ(Main::getInstance().loadingScreen, nullptr);
}

// The first row's height depends on the aspect ratio. 1790 x 1000 (1.79) and 1800 x 1000 (1.80)
// lie on either side of the switch from 0.30 to 0.35; the other two, about 1.78 and 2.22, are
// ordinary screens on each side.
INSTANTIATE_TEST_SUITE_P(Table, GridAspect,
                         ::testing::Values(FirstRow{1280, 720, 0.30}, FirstRow{1800, 1000, 0.35},
                                           FirstRow{1790, 1000, 0.30}, FirstRow{2400, 1080, 0.35}));

TEST(GridPictures, AStoredPictureReplacesItsTileAndMovesItsNeighbours) {
    HarnessOptions options;
    options.storedFiles[stored("Vantrel_4")] = pictureFile();
    // A file that exists but cannot be decoded must not keep the grid waiting or leave a hole.
    options.storedFiles[stored("Vantrel_7")] = "not a picture";
    Grid g(options);
    // Waiting for the pictures: only the background is up, and nothing takes the grid down yet.
    EXPECT_FALSE(SelectionScreen::isBuilt());
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    // The button object exists already but is not attached to anything yet.
    EXPECT_EQ(SelectionScreen::m_homeButton->parent(), nullptr);
    SelectionScreen::removeAllStuff();
    EXPECT_EQ(g.app->scene(), "SelectionScreen");
    g.built();

    // Tile 5 (page 4) is the picture in its clip; page 7's broken file leaves its artwork tile.
    DisplayObject& picture = g.tile(5);
    EXPECT_EQ(picture.name(), "");
    EXPECT_NEAR(picture.width(), 0.19 * g.W(), 0.01);
    EXPECT_EQ(g.tile(8).name(), "Vantrel_7");
    EXPECT_NE(g.app->findNamed("Vantrel_4"), nullptr); // the frame over the picture carries the name

    // 0.13 W separates an artwork tile's middle from the near edge of a picture beside it. With W
    // at 1000 and tile 4 at x 400, the picture runs from 530 to 720 and tile 6 stands at 850.
    EXPECT_NEAR(picture.x(), g.tile(4).x() + 0.13 * g.W(), 0.01);
    // The picture is placed by its corner and tile 4 by its middle, so half a tile height is taken
    // off to bring their tops level.
    EXPECT_NEAR(picture.y(), g.tile(4).y() - g.tile(4).height() / 2, 0.01);
    const Box five{picture.x(), picture.y(), picture.x() + picture.width(), picture.y() + picture.height()};
    EXPECT_NEAR(g.tile(6).x(), five.right + 0.13 * g.W(), 0.01);
    // The artwork tile after the picture is centred on the picture's middle, not on the row's
    // first tile.
    EXPECT_NEAR(g.tile(6).y(), five.midY(), 0.01);
    // The picture shows through the mask over the whole frame, shrunk once to the tile's size.
    EXPECT_NE(picture.mask(), nullptr);
    auto* bitmap = dynamic_cast<Bitmap*>(dynamic_cast<Container&>(picture).childPtrAt(0).get());
    ASSERT_NE(bitmap, nullptr);
    // The pixels themselves are resampled, not just scaled on display: with W at 1280, 0.19 W is
    // 243.2 and the bitmap is 243 wide.
    EXPECT_EQ(bitmap->pixels()->width(), std::lround(0.19 * g.W()));
    EXPECT_EQ(bitmap->pixels()->getPixel(bitmap->pixels()->width() / 2, bitmap->pixels()->height() / 2),
              0xffff0000u);
}

TEST(GridPictures, AThumbnailIsTheTilesWidthAndAPictureTooTallForAnyTileIsRefused) {
    auto thumbnail = [](int width, int height) {
        auto png = encodePng(PixelBuffer(width, height, 0xff00ff00));
        return SelectionScreen::decodeThumbnail(png.value(), 240);
    };
    // Scaled by 240 / 480, so the height of 300 becomes 150 and the proportions stay.
    const auto page = thumbnail(480, 300);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), 240);
    EXPECT_EQ(page->height(), 150);
    // 240 pixels wide it would be 240 x 1966080 pixels, 1.9 GB.
    EXPECT_EQ(thumbnail(1, 8192), nullptr);
}

// Indexes 5 and 6 hold pages 4 and 5, two neighbours in one row.
TEST(GridPictures, TwoPictureTilesSideBySideStandFurtherApart) {
    HarnessOptions options;
    options.storedFiles[stored("Vantrel_4")] = pictureFile();
    options.storedFiles[stored("Vantrel_5")] = pictureFile(80, 0xff0000ff);
    Grid g(options);
    g.built();
    const DisplayObject& left = g.tile(5);
    const DisplayObject& right = g.tile(6);
    // Both are placed by their left edge, so the gap is taken from the first one's right edge.
    // With W at 1000 it is 35, against 30 next to an artwork tile.
    EXPECT_NEAR(right.x() - (left.x() + left.width()), 0.035 * g.W(), 0.01);
    EXPECT_NEAR(right.y(), left.y(), 0.01);
    // The artwork tile after them is 0.03 W on.
    EXPECT_NEAR(g.tile(7).x() - g.tile(7).width() / 2 - (right.x() + right.width()), 0.03 * g.W(), 0.01);
}

TEST(GridNavigation, TapsWhileTheListMovesOpenNothing) {
    Grid g;
    // A drag that starts and ends on tiles, then a tap during the glide.
    const Point from = AppHarness::centreOf(g.tile(8));
    g.app->drag(from.x, from.y, from.x, from.y - 300, 150);
    // Makes sure the list is still gliding, as the tap below would otherwise be an ordinary one.
    ASSERT_TRUE(SelectionScreen::m_scrollController->isFrameLoopRunning());
    g.app->tap(640, 400);
    EXPECT_EQ(Vantrel::Instance, nullptr);
    ASSERT_TRUE(g.app->runUntil([] { return !SelectionScreen::m_scrollController->isFrameLoopRunning(); }));
    // Asked again after the glide has ended, in case a tap was held back and opened a page late.
    EXPECT_EQ(Vantrel::Instance, nullptr);
    EXPECT_TRUE(SelectionScreen::isBuilt());
}

TEST(GridPictures, TheRewardedLockSitsOverItsTileAndAsksForTheVideo) {
    // The grid reads this flag while it is built, so it must be set before the grid exists. The
    // array is static and outlives the test, hence the reset right after.
    SelectionScreen::m_isFree[6] = false;
    Grid g;
    SelectionScreen::m_isFree[6] = true;
    DisplayObject* lock = nullptr;
    // The lock is looked up by place: a child other than the tile itself, at the same x and y to
    // within 0.01. With several matches the last one, drawn on top, is taken.
    for (int i = 0; i < SelectionScreen::m_scrollClip->numChildren(); ++i)
        if (SelectionScreen::m_scrollClip->childPtrAt(i).get() != &g.tile(6) &&
            std::abs(SelectionScreen::m_scrollClip->childPtrAt(i).get()->x() - g.tile(6).x()) < 0.01 &&
            std::abs(SelectionScreen::m_scrollClip->childPtrAt(i).get()->y() - g.tile(6).y()) < 0.01)
            lock = SelectionScreen::m_scrollClip->childPtrAt(i).get();
    ASSERT_NE(lock, nullptr);
    g.app->tap(*lock);
    // The hook gets the grid index, 6, along with the name of page 5; the two numbers are not
    // meant to agree.
    EXPECT_EQ(g.calls.back(), "showRewardAD 6 Vantrel_5");
    EXPECT_EQ(Vantrel::Instance, nullptr);

    // The reward opens the page with the second sound only.
    SelectionScreen::openGameFromAds("Vantrel_5");
    ASSERT_NE(Vantrel::Instance, nullptr);
    g.app->frames(3);
    EXPECT_EQ(soundsBeforeThePage(*g.app), std::vector<std::string>{"Sounds/back button.mp3"});
}

TEST(GridNavigation, APageTileOpensItsPageAndTheGridComesBackWhereItWas) {
    Grid g;
    g.app->drag(640, 650, 640, 250, 300);
    // The position is read once the glide is over; read earlier it would still change and could
    // not be compared after the return.
    ASSERT_TRUE(g.app->runUntil([] { return !SelectionScreen::m_scrollController->isFrameLoopRunning(); }));
    const Point scrolled = SelectionScreen::m_scrollController->givescrollPosition();
    ASSERT_GT(scrolled.y, 0);
    // Weak pointers, so that the test does not keep these objects alive itself; their expiry shows
    // that the grid has let go of them.
    const std::weak_ptr<DisplayObject> header = SelectionScreen::m_header;
    const std::weak_ptr<DisplayObject> consent = SelectionScreen::m_ConsentButton;
    g.app->audio.clearCalls();

    // A page tile in the middle of the screen.
    int index = 0;
    // Skips tiles whose middle is above 0.4 H, and promotion tiles, whose names do not begin with
    // the page prefix. The index is tested first, which keeps the lookup within the 54 tiles.
    while (index < 54 && (AppHarness::centreOf(g.tile(index)).y < 0.4 * g.H() ||
                          g.tile(index).name().rfind("Vantrel_", 0) != 0))
        ++index;
    ASSERT_LT(index, 54);
    const std::string name = g.tile(index).name();
    g.app->tap(g.tile(index));
    ASSERT_NE(Vantrel::Instance, nullptr);
    // The prefix is 8 characters long, so "Vantrel_12" leaves "12".
    EXPECT_EQ(Vantrel::Instance->pageNumber(), std::stoi(name.substr(8)));
    g.app->frames(3);
    EXPECT_EQ(soundsBeforeThePage(*g.app),
              (std::vector<std::string>{"Sounds/image select.mp3", "Sounds/back button.mp3"}));
    EXPECT_FALSE(SelectionScreen::isBuilt());
    EXPECT_TRUE(header.expired());
    EXPECT_TRUE(consent.expired());
    EXPECT_EQ(g.app->findNamed("Vantrel_1"), nullptr);
    // The banner stays up while a page is open; going home, further down, is what hides it.
    EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "hideBannerAD"), 0);

    // Leaving the page shows the grid at the same place.
    Vantrel::Instance->goback();
    g.app->wait(600);
    ASSERT_TRUE(SelectionScreen::isBuilt());
    EXPECT_NEAR(SelectionScreen::m_scrollController->givescrollPosition().y, scrolled.y, 0.5);
    // One call for the first display and one for the return.
    EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "showBannerAD"), 2);

    // Home clears the position: the next grid starts at the top.
    g.app->tap(*SelectionScreen::m_homeButton);
    EXPECT_EQ(g.app->scene(), "HomeScreen");
    EXPECT_EQ(g.calls.back(), "hideBannerAD");
    EXPECT_FALSE(Global::_scrollPoint.has_value());
    EXPECT_EQ(g.app->findNamed("Vantrel_1"), nullptr);
    SelectionScreen::show();
    EXPECT_EQ(SelectionScreen::m_scrollController->givescrollPosition().y, 0);
}

TEST(GridNavigation, APromotionTileOpensItsClipAndTheGridTakesNoTapsWhileItIsUp) {
    Grid g;
    // Replaces the fixture's hook, which merely records the call. This one also sets the scene
    // name, as an open clip would, and by that name the grid knows to ignore taps.
    AppHooks::get().showPromotionClip = [&g](const std::string& name) {
        g.calls.push_back("showPromotionClip " + name);
        Global::_currentScene = "AnimatedMoreApps";
    };
    g.app->tap(g.tile(3));
    g.app->frames(3);
    EXPECT_EQ(g.calls.back(), "showPromotionClip MoreApp_1");
    EXPECT_EQ(g.app->audio.soundsPlayed(), std::vector<std::string>{"Sounds/image select.mp3"});
    // Unlike a page, the clip leaves the grid standing, so there is no scroll position to
    // remember.
    EXPECT_FALSE(Global::_scrollPoint.has_value());

    // The taps that follow try another tile, a page tile and the home button; none may reach a
    // hook, open a page or make a sound.
    const std::size_t callsBefore = g.calls.size();
    g.app->tap(g.tile(4));
    g.app->tap(g.tile(0));
    g.app->tap(*SelectionScreen::m_homeButton);
    g.app->frames(3);
    EXPECT_EQ(g.calls.size(), callsBefore);
    EXPECT_EQ(Vantrel::Instance, nullptr);
    EXPECT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(g.app->audio.soundsPlayed().size(), 1u);
}

class ConsentButton : public ::testing::TestWithParam<bool> {};

TEST_P(ConsentButton, FollowsTheConsentAnswerAtTheGridsDisplay) {
    const bool required = GetParam();
    Grid g({}, required);
    DisplayObject& button = *SelectionScreen::m_ConsentButton;
    EXPECT_EQ(button.visible(), required);
    // With W at 1000 and both buttons 100 wide, x is 1000 - 75 - 120 = 805.
    EXPECT_NEAR(button.x(), g.W() - 0.75 * SelectionScreen::m_settingButton->width() - 1.2 * button.width(),
                0.01);
    // A change of answer while the grid is up leaves the button as it was.
    AppHooks::get().getConsentInfo = [required] { return !required; };
    // Tapped as a point on the stage, so a hidden button is simply not hit and the form is not
    // asked for.
    g.app->tap(AppHarness::centreOf(button));
    EXPECT_EQ(button.visible(), required);
    EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "showConsentFormAgain"), required ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answer, ConsentButton, ::testing::Bool());
