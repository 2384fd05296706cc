// The page picture of the game screen: saving, restoring, the tick's confetti and the camera.
#include "game/CamFlash.h"
#include "platform/display/TextField.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "tests/game/GameTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using namespace gametest;
using services::GalleryPermission;

const std::string kStored = Vantrel::storedPictureName(1);

// A painted page with what the picture tests read off it.
struct Page : PaintedPage {
    using PaintedPage::PaintedPage;
    // Page 1 opened on an app already started, its areas not looked up yet.
    explicit Page(std::unique_ptr<AppHarness> started) : PaintedPage(std::move(started)) {}

    // The page box's top-left corner on the stage.
    Point boxOrigin() const {
        const auto* page = game->character();
        return {page->x() - game->photoPoint().x / 2, page->y() - game->photoPoint().y / 2};
    }

    std::optional<PixelBuffer> stored() const {
        if (!app->storage().exists(kStored))
            return std::nullopt;
        auto png = app->storage().readBytes(kStored);
        EXPECT_TRUE(png);
        auto pixels = decodePng(png.value());
        EXPECT_TRUE(pixels);
        return std::move(pixels).value();
    }
};

int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(
            gap, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return gap;
}

// Pixels of `a` and `b` in the rectangle that differ by more than a rounding step.
int differing(const PixelBuffer& a, const PixelBuffer& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (channelGap(a.getPixel(x, y), b.getPixel(x, y)) > 2)
                ++count;
    return count;
}

bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           differing(a, b, 0, 0, a.width(), a.height()) == 0;
}

TEST(PageSave, WritesOnlyWithStrokesAndKeepsTheTicksPictureWhenUndoneBeforeLeaving) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    // An empty undo stack: sounds and confetti, no file.
    g.app->tap(*g.game->tickMarkBtn());
    EXPECT_FALSE(g.app->storage().exists(kStored));
    EXPECT_NE(g.game->confetti(), nullptr);
    g.app->frames(1);
    EXPECT_EQ(g.soundCount("Sounds/back button.mp3"), 1);
    EXPECT_EQ(g.soundCount("Sounds/confetti chime.mp3"), 1);
    g.app->runUntil([&] { return g.game->confetti() == nullptr; });

    g.scribble(g.spot);
    g.app->tap(*g.game->tickMarkBtn());
    const auto ticked = g.stored();
    ASSERT_TRUE(ticked.has_value());
    // The page box cut to whole pixels.
    EXPECT_EQ(ticked->width(), static_cast<int>(g.game->photoPoint().x));
    EXPECT_EQ(ticked->height(), static_cast<int>(g.game->photoPoint().y));

    // The overlay is back on top after the save.
    const auto& top = g.game->gameContainer()->children();
    EXPECT_EQ(top[top.size() - 3].get(), g.game->glitterAnimation());

    g.game->undo();
    g.game->goback();
    g.app->wait(600);
    ASSERT_EQ(g.game->phase(), Vantrel::Phase::Gone);
    const auto left = g.stored();
    ASSERT_TRUE(left.has_value());
    EXPECT_TRUE(samePixels(*left, *ticked));
}

// Stage-sized comparison of the stored picture with what the stage shows in the page box, the sparkle
// overlay hidden. Edges differ by the box's sub-pixel offset, so only a share of the samples may differ.
int gapsAgainstScreen(Page& g, const PixelBuffer& picture) {
    g.game->glitterAnimation()->setVisible(false);
    const PixelBuffer& screen = g.app->render();
    const Point origin = g.boxOrigin();
    const int ox = static_cast<int>(std::lround(origin.x)), oy = static_cast<int>(std::lround(origin.y));
    int gaps = 0;
    for (int y = 2; y < picture.height() - 2; y += 3)
        for (int x = 2; x < picture.width() - 2; x += 3)
            if (channelGap(picture.getPixel(x, y), screen.getPixel(ox + x, oy + y)) > 24)
                ++gaps;
    g.game->glitterAnimation()->setVisible(true);
    return gaps;
}

TEST(PageSave, PictureIsThePageBoxOfTheContainerWithoutTheSparkleOverlay) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.app->frames(3); // the overlay moves on
    g.scribble(g.spot);
    g.game->saveState();
    const auto picture = g.stored();
    ASSERT_TRUE(picture.has_value());
    const int samples = (picture->width() / 3) * (picture->height() / 3);
    EXPECT_LT(gapsAgainstScreen(g, *picture), samples / 20) << "of " << samples;
}

// A save copies the parts' layers that the screen keeps: after many strokes, drawn while every frame is
// painted, it stores the picture that drawing the page stroke by stroke (nothing painted) stores.
TEST(PageSave, APictureFromTheScreensLayersIsThePageDrawnStrokeByStroke) {
    const auto saved = [](bool painted) {
        Page g;
        g.app->backend.setRenderEveryFrame(painted);
        // Touch-downs straight on the parts' areas, as a stroke over an earlier one finds the part.
        const auto& areas = g.game->colorAreas();
        for (std::size_t i = 0; i < 120; ++i) {
            DisplayObject& area = *areas[i % areas.size()];
            const Rect r = area.bounds(nullptr);
            Point pen{r.x + r.width * (0.2 + 0.005 * static_cast<double>(i)), r.y + r.height / 2};
            PointerEvent down(EventType::PointerDown, pen.x, pen.y, 0);
            area.dispatchEvent(down);
            for (int k = 0; k < 4; ++k) {
                pen = {pen.x + (k % 2 ? 6 : -4), pen.y + 5};
                PointerEvent move(EventType::PointerMove, pen.x, pen.y, 0);
                g.game->character()->dispatchEvent(move);
                g.app->frames(1);
            }
            PointerEvent up(EventType::PointerUp, pen.x, pen.y, 0);
            g.app->stage().dispatchEvent(up);
        }
        g.app->frames(2);
        // Fixture check: the screen has the strokes in its layers, or none at all.
        EXPECT_EQ(g.game->coloringHistory().size(), 120u);
        EXPECT_EQ(g.app->runtime.renderer().stats().childrenBaked >= 100, painted);
        g.game->saveState();
        return g.stored().value_or(PixelBuffer());
    };
    const PixelBuffer fromLayers = saved(true), drawn = saved(false);
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(fromLayers.width(), drawn.width());
    ASSERT_EQ(fromLayers.height(), drawn.height());
    // Strokes drawn into a layer a segment at a time blend a few edge pixels twice where segments meet.
    EXPECT_LT(differing(fromLayers, drawn, 0, 0, drawn.width(), drawn.height()),
              drawn.width() * drawn.height() / 100);
}

// A masked part drawn inside its page keeps its strokes in the picture (the paper's drawing must not
// leave its matrix under the part's group).
TEST(PageSave, PictureShowsTheStrokes) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    g.game->saveState();
    const auto picture = g.stored();
    ASSERT_TRUE(picture.has_value());
    const Point origin = g.boxOrigin();
    EXPECT_NE(picture->getPixel(static_cast<int>(g.spot.x - origin.x), static_cast<int>(g.spot.y - origin.y)),
              0xffffffffu);
}

// How a visit ends: the page's own leaving, or the app's end (window closed, a stop signal, the end of a
// script: all of them run the app's shutdown) while the page is up or during the exit delay.
enum class Ending { HomeButton, AppEnds, AppEndsWhileLeaving };

void end(Page& g, Ending ending) {
    switch (ending) {
    case Ending::HomeButton:
        g.game->goback();
        g.app->wait(600);
        break;
    case Ending::AppEnds:
        g.app->shutDown();
        break;
    case Ending::AppEndsWhileLeaving:
        g.game->goback();
        g.app->wait(100);
        g.app->shutDown();
        break;
    }
    EXPECT_EQ(g.game->phase(), Vantrel::Phase::Gone);
}

// Leaving while something covers the page stores the page without it.
PixelBuffer storedOnLeaving(const std::string& cover, Ending ending = Ending::HomeButton) {
    Page g;
    EXPECT_NE(g.area, nullptr);
    g.scribble(g.spot);
    const auto screenBefore = g.app->render();
    if (cover == "confetti") {
        g.app->tap(*g.game->tickMarkBtn());
        g.app->frames(4);
        EXPECT_NE(g.game->confetti(), nullptr);
    } else if (cover == "permission") {
        g.app->gallery.status = GalleryPermission::Denied;
        g.app->tap(*g.game->cameraButton());
        EXPECT_NE(g.game->permissionPopup(), nullptr);
        EXPECT_NE(g.game->cover(), nullptr);
    }
    if (!cover.empty()) {
        // Fixture check: the cover shows inside the box.
        const Point o = g.boxOrigin();
        const Point box = g.game->photoPoint();
        EXPECT_GT(differing(g.app->render(), screenBefore, static_cast<int>(o.x), static_cast<int>(o.y),
                            static_cast<int>(o.x + box.x), static_cast<int>(o.y + box.y)),
                  100);
    }
    end(g, ending);
    EXPECT_EQ(g.app->findNamed("permission"), nullptr);
    const auto stored = g.stored();
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(PixelBuffer());
}

TEST(PageSave, LeavingWhileTheConfettiOrThePermissionPopupShowsStoresThePageWithoutThem) {
    const PixelBuffer plain = storedOnLeaving("");
    ASSERT_FALSE(plain.empty());
    for (const char* cover : {"confetti", "permission"}) {
        SCOPED_TRACE(cover);
        EXPECT_TRUE(samePixels(storedOnLeaving(cover), plain));
    }
}

TEST(PageSave, TheAppsEndStoresTheOpenPageAsLeavingItWould) {
    const PixelBuffer plain = storedOnLeaving("");
    ASSERT_FALSE(plain.empty());
    for (Ending ending : {Ending::AppEnds, Ending::AppEndsWhileLeaving})
        for (const char* cover : {"", "confetti", "permission"}) {
            SCOPED_TRACE(std::string(ending == Ending::AppEnds ? "app ends" : "app ends while leaving") +
                         ", cover '" + cover + "'");
            EXPECT_TRUE(samePixels(storedOnLeaving(cover, ending), plain));
        }
}

TEST(PageSave, WithoutStrokesNoWayOfEndingTouchesTheStoredPicture) {
    for (Ending ending : {Ending::HomeButton, Ending::AppEnds, Ending::AppEndsWhileLeaving}) {
        SCOPED_TRACE(static_cast<int>(ending));
        HarnessOptions options;
        const auto png = encodePng(PixelBuffer(40, 30, 0xff3366ccu)).value();
        options.storedFiles[kStored] = std::string(png.begin(), png.end());
        Page g(OpenGame::started(options));
        g.app->frames(3);
        const auto before = g.app->storage().readBytes(kStored);
        ASSERT_TRUE(before);
        end(g, ending);
        const auto after = g.app->storage().readBytes(kStored);
        ASSERT_TRUE(after);
        EXPECT_EQ(after.value(), before.value());
    }
}

TEST(PageSave, AWriteInterruptedBeforeItsRenameLeavesTheOldPictureWhole) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    g.game->saveState();
    const auto old = g.app->storage().readBytes(kStored);
    ASSERT_TRUE(old);

    // The page changes: its paper lets the background through.
    g.game->character()->getChildByName("saveState")->setAlpha(0);
    files::setBeforeRenameHook(
        [](const std::filesystem::path&) -> Result<void> { return makeError("killed"); });
    g.game->saveState();
    files::setBeforeRenameHook({});

    const auto now = g.app->storage().readBytes(kStored);
    ASSERT_TRUE(now);
    EXPECT_EQ(now.value(), old.value());
    EXPECT_TRUE(decodePng(now.value()));
    const auto names = g.app->storage().list("com.Fernhollow.download");
    ASSERT_TRUE(names);
    EXPECT_EQ(names.value(), std::vector<std::string>{"Vantrel_1.png"});

    // Uninterrupted, the same save replaces the picture.
    g.game->saveState();
    EXPECT_NE(g.app->storage().readBytes(kStored).value(), old.value());
}

// A stored picture of one colour, taller than wide like the page.
HarnessOptions withStoredPicture(std::uint32_t argb) {
    HarnessOptions options;
    const auto png = encodePng(PixelBuffer(60, 80, argb)).value();
    options.storedFiles[kStored] = std::string(png.begin(), png.end());
    return options;
}

TEST(PageRestore, LaysThePictureUnderThePageWithItsPaperTransparent) {
    OpenGame g(1, withStoredPicture(0xffff0000));
    // Until the picture decodes the page is not in the container.
    EXPECT_EQ(g.game->character()->parent(), nullptr);
    ASSERT_TRUE(g.app->runUntil([&] { return g.game->storedPicture() != nullptr; }, 30));

    auto* picture = g.game->storedPicture();
    const auto& children = g.game->gameContainer()->children();
    ASSERT_GE(children.size(), 4u);
    const std::size_t n = children.size();
    EXPECT_EQ(children[n - 4].get(), picture);
    EXPECT_EQ(children[n - 3].get(), g.game->character());
    EXPECT_EQ(children[n - 2].get(), g.game->glitterAnimation());
    EXPECT_EQ(children[n - 1].get(), g.game->glitterMask());
    EXPECT_EQ(g.game->character()->getChildByName("saveState")->alpha(), 0);

    const auto* page = g.game->character();
    // The box's corner, on whole pixels.
    EXPECT_EQ(picture->x(), std::round(page->x() - g.game->photoPoint().x / 2));
    EXPECT_EQ(picture->y(), std::round(page->y() - g.game->photoPoint().y / 2));
    EXPECT_NEAR(picture->height(), 0.75 * Global::_height, 1e-6);
    EXPECT_NEAR(picture->width(), 0.75 * Global::_height * 60 / 80, 1e-6);

    // The red shows through the page.
    g.app->frames(1);
    const PixelBuffer& screen = g.app->render();
    int red = 0;
    for (int y = static_cast<int>(picture->y()); y < static_cast<int>(picture->y() + picture->height());
         y += 4)
        for (int x = static_cast<int>(picture->x()); x < static_cast<int>(picture->x() + picture->width());
             x += 4)
            if (screen.getPixel(x, y) == 0xffff0000u)
                ++red;
    EXPECT_GT(red, 100);
}

TEST(PageRestore, APictureThatDecodesAfterLeavingIsDropped) {
    OpenGame g(1, withStoredPicture(0xff00ff00));
    std::weak_ptr<Vantrel> weak = g.game;
    g.game->goback();
    g.game->removeAllStiff();
    g.game.reset();
    EXPECT_TRUE(weak.expired());
    g.app->frames(10);
    EXPECT_EQ(Vantrel::Instance, nullptr);
    EXPECT_EQ(g.app->findNamed("saveState"), nullptr);
    // Nothing was painted, so the stored picture is untouched.
    const auto png = encodePng(PixelBuffer(60, 80, 0xff00ff00)).value();
    EXPECT_EQ(g.app->storage().readBytes(kStored).value(), png);
}

// A PNG whose header claims `side` x `side` pixels, with valid checksums, and no picture data.
std::string pngClaiming(std::uint32_t side) {
    auto png = encodePng(PixelBuffer(1, 1, 0xffffffff)).value();
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(side >> (24 - 8 * i)); // width
        png[20 + i] = static_cast<std::uint8_t>(side >> (24 - 8 * i)); // height
    }
    const std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return std::string(png.begin(), png.begin() + 33);
}

struct BadPictureCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

void PrintTo(const BadPictureCase& c, std::ostream* out) {
    *out << c.name;
}

void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
    ASSERT_TRUE(files::write(file, bytes).ok());
}

class BadStoredPicture : public ::testing::TestWithParam<BadPictureCase> {};

// A stored file that is no picture opens the page on its opaque paper, ready to colour; the file is kept
// aside under a name of its own, untouched, and the next save writes a real picture in its place.
TEST_P(BadStoredPicture, OpensAColourablePageAndIsKeptAsideForTheNextSave) {
    auto app = OpenGame::started({});
    const auto file = app->storageFolder() / kStored;
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);
    ASSERT_TRUE(app->storage().exists(kStored));
    const auto before = std::filesystem::symlink_status(file).type();

    Page g(std::move(app));
    ASSERT_TRUE(g.app->runUntil([&] { return g.game->character()->parent() != nullptr; }, 30));
    EXPECT_EQ(g.game->character()->parent(), g.game->gameContainer());
    EXPECT_EQ(g.game->storedPicture(), nullptr);
    EXPECT_EQ(g.game->character()->getChildByName("saveState")->alpha(), 1);
    EXPECT_EQ(g.game->gameContainer()->children().back().get(), g.game->glitterMask());
    const auto aside = std::filesystem::path(file.string() + ".unreadable-1");
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), before);
    EXPECT_TRUE(g.app->loggedContaining("kept as " + files::fileUrl(aside)));

    g.app->frames(2);
    std::tie(g.area, g.spot) = g.roomySpot();
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    EXPECT_EQ(g.game->coloringHistory().size(), 1u);
    g.game->saveState();
    const auto picture = g.stored();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), static_cast<int>(g.game->photoPoint().x));
    const auto names = g.app->storage().list("com.Fernhollow.download");
    ASSERT_TRUE(names);
    EXPECT_EQ(names.value(), (std::vector<std::string>{"Vantrel_1.png", "Vantrel_1.png.unreadable-1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Picture, BadStoredPicture,
    ::testing::Values(
        BadPictureCase{"Truncated",
                       [](const auto& file) {
                           const auto png = encodePng(PixelBuffer(60, 80, 0xffff0000)).value();
                           writeRaw(file, std::string(png.begin(), png.begin() + png.size() / 2));
                       }},
        BadPictureCase{"Empty", [](const auto& file) { writeRaw(file, ""); }},
        BadPictureCase{
            "ClipAssetFile",
            [](const auto& file) {
                writeRaw(file,
                         files::readText(HarnessOptions::defaultInstallFolder() / "AppLogo.json").value());
            }},
        BadPictureCase{"OversizedHeader", [](const auto& file) { writeRaw(file, pngClaiming(100000)); }},
        BadPictureCase{"Folder", [](const auto& file) { writeRaw(file / "inside.png", "x"); }},
        BadPictureCase{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        BadPictureCase{"Device",
                       [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Runs `body` as a user without privileges, so that file permissions hold (they do not for root): in a
// child process when this one runs as root. Whether it passed.
bool passesWithoutPrivileges(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return !::testing::Test::HasFailure();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A good picture that this visit cannot read (another user's, say) is left as it is: the page opens blank,
// and neither a save nor clear-all replaces or deletes what the visit never showed.
TEST(PageRestore, APictureThatCannotBeReadIsNeitherReplacedNorDeleted) {
    const auto png = encodePng(PixelBuffer(60, 80, 0xff3366ccu)).value();
    const bool passed = passesWithoutPrivileges([&] {
        auto app = OpenGame::started({});
        const auto file = app->storageFolder() / kStored;
        ASSERT_TRUE(files::write(file, png).ok());
        // The storage belongs to whoever runs the test; the picture is nobody's to read.
        std::filesystem::permissions(file, std::filesystem::perms::none);

        Page g(std::move(app));
        ASSERT_TRUE(g.app->runUntil([&] { return g.game->character()->parent() != nullptr; }, 30));
        EXPECT_EQ(g.game->storedPicture(), nullptr);
        EXPECT_TRUE(g.app->loggedContaining("cannot be read now"));
        g.app->frames(2);
        std::tie(g.area, g.spot) = g.roomySpot();
        ASSERT_NE(g.area, nullptr);
        g.scribble(g.spot);
        g.game->saveState();
        g.game->resetAll();
        g.scribble(g.spot);
        g.app->shutDown();

        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        const auto kept = files::readRegularFile(file);
        ASSERT_TRUE(kept.ok());
        EXPECT_EQ(kept.value(), png);
        const auto names = g.app->storage().list("com.Fernhollow.download");
        ASSERT_TRUE(names);
        EXPECT_EQ(names.value(), std::vector<std::string>{"Vantrel_1.png"});
    });
    EXPECT_TRUE(passed);
}

// Leaves the page and opens it again on the same app, returning once the stored picture lies under it.
void reopen(Page& g) {
    g.game->goback();
    g.app->wait(600);
    ASSERT_EQ(g.game->phase(), Vantrel::Phase::Gone);
    g.game = std::make_shared<Vantrel>();
    g.game->init(1);
    ASSERT_TRUE(g.app->runUntil([&] { return g.game->storedPicture() != nullptr; }, 30));
    g.app->frames(2);
}

TEST(PageRestore, TenVisitsOfAnUnchangedPageKeepItsPixels) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    reopen(g);
    const auto first = g.stored();
    ASSERT_TRUE(first.has_value());
    for (int visit = 0; visit < 10; ++visit) {
        SCOPED_TRACE(visit);
        // A touch without a move: a stroke that draws nothing, so that leaving saves again.
        g.app->press(g.spot.x, g.spot.y);
        g.app->release(g.spot.x, g.spot.y);
        reopen(g);
        const auto again = g.stored();
        ASSERT_TRUE(again.has_value());
        ASSERT_EQ(again->width(), first->width());
        ASSERT_EQ(again->height(), first->height());
        int changed = 0;
        for (int y = 0; y < first->height(); ++y)
            for (int x = 0; x < first->width(); ++x)
                changed += again->getPixel(x, y) != first->getPixel(x, y);
        ASSERT_EQ(changed, 0);
    }

    // What a later visit draws still lands in the picture: the eraser over the first stroke.
    const Point box = g.boxOrigin();
    const int sx = static_cast<int>(g.spot.x - std::round(box.x)),
              sy = static_cast<int>(g.spot.y - std::round(box.y));
    ASSERT_NE(first->getPixel(sx, sy), 0xffffffffu);
    g.app->tap(g.tool("eraser"));
    g.app->frames(2);
    g.scribble(g.spot);
    reopen(g);
    EXPECT_EQ(g.stored()->getPixel(sx, sy), 0xffffffffu);
}

// The tallest stage the program accepts stores the largest page picture; the next visit reads it back.
TEST(PageRestore, TheLargestPictureAStageStoresReadsBack) {
    HarnessOptions options;
    options.width = 1024;
    options.height = 8192;
    options.screen = {1024, 8192};
    Page g(OpenGame::started(options));
    g.app->frames(2);
    ASSERT_FALSE(g.game->colorAreas().empty());
    const auto spots = g.spotsOn(*g.game->colorAreas().front(), 60);
    ASSERT_FALSE(spots.empty());
    g.scribble(spots.front());
    ASSERT_FALSE(g.game->coloringHistory().empty());
    reopen(g);
    const auto stored = g.stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->height(), static_cast<int>(0.75 * 8192));
}

TEST(Tick, RestsUntilTheConfettiShowsItsLastFrame) {
    Page g;
    g.app->tap(*g.game->tickMarkBtn());
    auto confetti = g.game->confetti() ? g.game->confetti()->shared_from_this() : nullptr;
    ASSERT_NE(confetti, nullptr);
    auto* clip = g.game->confetti();
    EXPECT_EQ(clip->parent(), g.game->gameContainer());
    EXPECT_NEAR(clip->height(), Global::_height, 1.0);
    EXPECT_NEAR(clip->x(), Global::stageCenterX, 1e-6);
    const int last = clip->totalFrames();
    ASSERT_GT(last, 2);

    int frames = 0;
    while (g.game->confetti() && frames < 1000) {
        EXPECT_LT(clip->currentFrame(), last);
        // A tap while it plays does nothing.
        if (frames == 1) {
            g.app->tap(*g.game->tickMarkBtn());
            EXPECT_EQ(g.game->confetti(), clip);
        }
        g.app->frames(1);
        ++frames;
    }
    EXPECT_EQ(clip->currentFrame(), last);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(g.soundCount("Sounds/confetti chime.mp3"), 1);

    g.app->tap(*g.game->tickMarkBtn());
    EXPECT_NE(g.game->confetti(), nullptr);
    g.app->frames(1);
    EXPECT_EQ(g.soundCount("Sounds/confetti chime.mp3"), 2);
}

struct CameraCase {
    const char* name;
    GalleryPermission status;
    std::optional<GalleryPermission> answer; // the user's answer to the request
    int requests;
    bool photo;
    bool popup;
};

void PrintTo(const CameraCase& c, std::ostream* out) {
    *out << c.name;
}

class Camera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(Camera, FollowsThePermission) {
    const auto& c = GetParam();
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    g.app->gallery.status = c.status;
    g.app->tap(*g.game->cameraButton());
    if (c.answer) {
        EXPECT_TRUE(g.app->gallery.pictures.empty());
        g.app->gallery.fireAnswer(*c.answer);
    }
    EXPECT_EQ(g.app->gallery.requests, c.requests);
    EXPECT_EQ(g.app->gallery.permissionAnswered.count(), 0u);
    EXPECT_EQ(g.app->gallery.pictures.size(), c.photo ? 1u : 0u);
    EXPECT_EQ(g.app->review.requests, c.photo ? 1 : 0);
    EXPECT_EQ(g.game->permissionPopup() != nullptr, c.popup);
    EXPECT_EQ(g.game->cover() != nullptr, c.popup);
    EXPECT_EQ(g.game->cameraButton()->parent(), g.game->gameContainer());
    // The photo never touches the stored page picture.
    EXPECT_FALSE(g.app->storage().exists(kStored));
    g.app->frames(1);
    EXPECT_EQ(g.soundCount("Sounds/back button.mp3"), 1);
    EXPECT_EQ(g.soundCount("Sounds/camera sound.mp3"), c.photo ? 1 : 0);

    const auto copies = g.app->storage().list("Orvane Coloring Book");
    if (c.photo) {
        ASSERT_TRUE(copies);
        ASSERT_EQ(copies.value().size(), 1u);
        EXPECT_EQ(g.app->storage().readBytes("Orvane Coloring Book/" + copies.value()[0]).value(),
                  g.app->gallery.pictures[0]);
        ASSERT_NE(g.game->flash(), nullptr);
        EXPECT_EQ(g.game->flash()->parent(), &g.app->stage());
        // The toast says so, centred between the home and camera buttons.
        const auto* text = dynamic_cast<const TextField*>(g.app->findNamed("txtrest"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Saved to gallery");
        EXPECT_NEAR(text->parent()->x(), (g.game->homeButton()->x() + g.game->cameraButton()->x()) / 2, 1e-6);
    } else {
        EXPECT_TRUE(!copies || copies.value().empty());
    }
    if (c.popup) {
        ASSERT_NE(g.game->permissionPopup(), nullptr);
        const auto popup =
            std::dynamic_pointer_cast<Container>(g.game->permissionPopup()->shared_from_this());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->parent(), g.game->gameContainer());
        g.app->tap(*popup->getChildByName("close"));
        EXPECT_EQ(g.game->permissionPopup(), nullptr);
        EXPECT_EQ(g.game->cover(), nullptr);
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Picture, Camera,
    ::testing::Values(CameraCase{"AskedThenGranted", GalleryPermission::NotDetermined,
                                 GalleryPermission::Granted, 1, true, false},
                      CameraCase{"AskedThenDenied", GalleryPermission::NotDetermined,
                                 GalleryPermission::Denied, 1, false, true},
                      CameraCase{"Granted", GalleryPermission::Granted, std::nullopt, 0, true, false},
                      CameraCase{"Denied", GalleryPermission::Denied, std::nullopt, 0, false, true},
                      CameraCase{"Restricted", GalleryPermission::Restricted, std::nullopt, 0, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// "Saved to gallery" is said only of a picture the gallery took; otherwise the log says why.
TEST(Camera, NoToastClaimsAPictureThatTheGalleryDidNotTake) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    g.app->gallery.status = GalleryPermission::Granted;
    g.app->gallery.addFails = true;
    g.app->tap(*g.game->cameraButton());
    g.app->frames(1);
    EXPECT_EQ(g.app->gallery.pictures.size(), 1u) << "handed to the gallery, which failed";
    EXPECT_EQ(g.app->findNamed("txtrest"), nullptr);
    EXPECT_TRUE(g.app->logged("Vantrel :: picture not saved to the gallery: scripted gallery failure"))
        << ::testing::PrintToString(g.app->logLines());

    g.app->frames(120); // the flash fades
    g.app->gallery.status = GalleryPermission::Restricted;
    g.app->tap(*g.game->cameraButton());
    EXPECT_EQ(g.app->gallery.pictures.size(), 1u);
    EXPECT_EQ(g.app->findNamed("txtrest"), nullptr);
    EXPECT_TRUE(g.app->logged("Vantrel :: no picture taken: this device has no gallery the app may use"));
}

TEST(Camera, PhotoCarriesTheLogoAndTheOverlayTheStoredPictureNeither) {
    Page g;
    ASSERT_NE(g.area, nullptr);
    g.scribble(g.spot);
    g.app->frames(3);
    g.app->gallery.status = GalleryPermission::Granted;
    const auto before = g.game->gameContainer()->children();
    g.app->tap(*g.game->cameraButton());
    ASSERT_EQ(g.app->gallery.pictures.size(), 1u);
    // The logo is gone again and the camera button is back on top.
    const auto& after = g.game->gameContainer()->children();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().get(), g.game->cameraButton());
    const auto photo = decodePng(g.app->gallery.pictures[0]).value();
    g.game->saveState();
    const auto stored = g.stored();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(photo.width(), stored->width());
    ASSERT_EQ(photo.height(), stored->height());
    const int w = photo.width(), h = photo.height();
    const int logo = static_cast<int>(0.1 * Global::_height * 0.5);

    // The logo lies in the bottom-right corner, and only in the photo.
    EXPECT_GT(differing(photo, *stored, w - logo, h - logo, w, h), logo * logo / 20);
    EXPECT_EQ(differing(photo, *stored, 0, 0, logo, logo), 0);
    // The overlay shows inside the box in the photo, not in the stored picture.
    EXPECT_GT(differing(photo, *stored, w / 4, h / 4, 3 * w / 4, 3 * h / 4), 0);
}

} // namespace
