/*
 * Builds a scrolling grid of tiles in two stages. show() clears the last display, makes the
 * background and buttons and starts one worker job for each stored picture; when the last job has
 * reported, or at once if there is none, build() lays out tiles, scroller and header. The layout
 * waits for the pictures because a tile's position is worked out from the size and position of
 * tiles placed before it. The tile index ties the parts together: it selects the name, the decoded
 * picture, the free flag and the placement.
 */
#include "screens/SelectionScreen.h"

#include "app/AppHooks.h"
#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/Pages.h"
#include "app/Utilities.h"
#include "app/scroll/RectangleSprite.h"
#include "app/scroll/ScrollController.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"
#include "platform/render/Resize.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <cmath>

using orvane::Bitmap;
using orvane::Clip;
using orvane::DisplayObject;
using orvane::EventType;
using orvane::PixelBuffer;

// Filled by a lambda because a plain {} would make every flag false and so put a lock on every
// tile.
std::array<bool, SelectionScreen::kTileCount> SelectionScreen::m_isFree = [] {
    std::array<bool, kTileCount> flags{};
    flags.fill(true);
    return flags;
}();
std::vector<std::string> SelectionScreen::m_vantrelNameArray;
std::vector<std::shared_ptr<DisplayObject>> SelectionScreen::m_vantrelArray;
std::map<int, std::shared_ptr<Bitmap>> SelectionScreen::m_savedImages;
// Counts the jobs started, not the pictures held: a job whose file cannot be read still counts
// here and in m_ImagesLoadedCount, but adds nothing to m_savedImages.
int SelectionScreen::m_savedImagesCount = 0;
int SelectionScreen::m_ImagesLoadedCount = 0;
std::shared_ptr<DisplayObject> SelectionScreen::m_selectionBg;
std::shared_ptr<Clip> SelectionScreen::m_scrollClip;
std::shared_ptr<RectangleSprite> SelectionScreen::m_containerClip;
orvane::Rect SelectionScreen::m_containerViewPort;
std::shared_ptr<ScrollController> SelectionScreen::m_scrollController;
std::shared_ptr<DisplayObject> SelectionScreen::m_header;
std::shared_ptr<DisplayObject> SelectionScreen::m_homeButton;
std::shared_ptr<DisplayObject> SelectionScreen::m_settingButton;
std::shared_ptr<DisplayObject> SelectionScreen::m_ConsentButton;
SelectionScreen::State SelectionScreen::s_state = SelectionScreen::State::NotShown;
std::vector<orvane::Job> SelectionScreen::s_decodes;
orvane::Listener SelectionScreen::s_openGameListener;
orvane::Listener SelectionScreen::s_settingListener;
orvane::Listener SelectionScreen::s_consentListener;
orvane::Listener SelectionScreen::s_homeListener;
// One listener for each lock, since each one captures its own tile's index and name.
std::vector<orvane::Listener> SelectionScreen::s_lockListeners;

namespace {

// Fractions of the stage width.
constexpr double kArtworkTileWidth = 0.2;
// Narrower than the frame, which is drawn at kArtworkTileWidth, so the frame reaches 0.005 of the
// stage width past the picture on either side.
constexpr double kPictureTileWidth = 0.19;
// Not the distance between centres: placementOf() adds tile widths to it. Two artwork tiles end up
// 0.13 + 0.1 = 0.23 apart from centre to centre, which leaves a gap of 0.03.
constexpr double kColumnStep = 0.13;
constexpr double kRowGap = 0.1;
constexpr int kTilesPerRow = 4;

// The grid in reading order: three pages, then the promotion tiles woven into the first four rows.
std::vector<std::string> tileList() {
    std::vector<std::string> names;
    names.reserve(SelectionScreen::kTileCount);
    const auto page = [&](int n) { names.push_back(pageSymbol(n)); };
    // openGame() tells a promotion from a page by the part of this name before the underscore.
    const auto promotion = [&](int n) { names.push_back("MoreApp_" + std::to_string(n)); };
    // Each of these four lines is one row of kTilesPerRow tiles. A tile's position in the list is
    // also its index into m_isFree, so reordering moves the locks to other tiles.
    page(1), page(2), page(3), promotion(1);
    promotion(2), page(4), page(5), page(6);
    page(7), page(8), page(9), promotion(3);
    page(10), promotion(4), page(11), page(12);
    // Twelve pages and four promotions come before this loop; with fifty pages it adds 38 more,
    // which makes the 54 of kTileCount that the loops over the names rely on.
    for (int n = 13; n <= kPageCount; ++n)
        page(n);
    return names;
}

// A placed tile as the placement rules see it: an artwork tile by its centre, a picture tile by its
// top-left corner.
struct Placed {
    bool picture = false;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Gives the position in the tile's own terms, centre or top-left corner, and converts when its
// neighbour is of the other kind. The tile's width and height must be set already, and placed must
// hold every tile before index.
orvane::Point placementOf(int index, const Placed& tile, const std::vector<Placed>& placed, double left,
                          double firstRowY) {
    const double W = Global::_width;
    if (index == 0)
        return tile.picture ? orvane::Point{left, firstRowY - tile.h / 2}
                            : orvane::Point{left + tile.w / 2, firstRowY};
    // Inside a row the tile follows its left neighbour: index 5 is placed against tile 4, while
    // index 4 starts a row and is placed against tile 0 further down.
    if (index % kTilesPerRow != 0) {
        const Placed& p = placed[static_cast<std::size_t>(index - 1)];
        // On a stage 1000 wide, an artwork tile centred at 100 ends at 200. A picture after it
        // starts at 100 + 130 = 230; another artwork tile is centred at 330, so it starts at 230
        // too.
        if (tile.picture)
            return p.picture ? orvane::Point{p.x + kColumnStep * W + p.w / 2, p.y}
                             : orvane::Point{p.x + kColumnStep * W, p.y - p.h / 2};
        return p.picture ? orvane::Point{p.x + kColumnStep * W + p.w, p.y + p.h / 2}
                         : orvane::Point{p.x + kColumnStep * W + p.w / 2, p.y};
    }
    // A row steps down by half the height of the tile above plus kRowGap, whatever the two kinds.
    // On a stage 1000 wide with tiles 150 high, the centres are 75 + 100 = 175 apart.
    const Placed& q = placed[static_cast<std::size_t>(index - kTilesPerRow)];
    if (tile.picture)
        return {left, q.picture ? q.y + q.h / 2 + kRowGap * W : q.y + kRowGap * W};
    return {left + tile.w / 2, q.picture ? q.y + q.h + kRowGap * W : q.y + q.h / 2 + kRowGap * W};
}

// The centre of a placed tile.
orvane::Point centreOf(const Placed& tile) {
    return tile.picture ? orvane::Point{tile.x + tile.w / 2, tile.y + tile.h / 2}
                        : orvane::Point{tile.x, tile.y};
}

} // namespace

std::string SelectionScreen::thumbnailName(const std::string& tileName) {
    return "com.Fernhollow.download/" + tileName + ".png";
}

// Works on its arguments alone and touches no static state, because loadButtons() runs it on a
// worker. For a tile width of 190, a picture of 760 by 570 gives a height of 142.5, rounded to
// 143.
std::shared_ptr<const PixelBuffer> SelectionScreen::decodeThumbnail(std::span<const std::uint8_t> bytes,
                                                                    double tileWidth) {
    auto pixels = orvane::decodePng(bytes);
    // The test for an empty picture also keeps the division by its width below from dividing by
    // zero.
    if (!pixels || pixels.value().empty())
        return nullptr;
    const PixelBuffer& picture = pixels.value();
    // A picture far taller than it is wide (no page picture is) would shrink to gigabytes at the tile's
    // width.
    const double shrunkHeight = tileWidth * picture.height() / picture.width();
    // Written as a negated comparison so that a result that is not a number is refused as well.
    if (!(shrunkHeight <= orvane::kMaxPngSide))
        return nullptr;
    // At least one pixel either way: a picture of 4000 by 5 at a width of 190 would otherwise
    // round to a height of 0.
    const int width = std::max(1, static_cast<int>(std::lround(tileWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(shrunkHeight)));
    return std::make_shared<const PixelBuffer>(orvane::resizedPixels(picture, width, height));
}

// Unlike takeDown(), this sets the free flags back to true and does not take anything off the
// stage.
void SelectionScreen::resetState() {
    m_isFree.fill(true);
    m_vantrelNameArray.clear();
    m_vantrelArray.clear();
    m_savedImages.clear();
    m_savedImagesCount = 0;
    m_ImagesLoadedCount = 0;
    m_selectionBg.reset();
    m_scrollClip.reset();
    m_containerClip.reset();
    m_containerViewPort = {};
    m_scrollController.reset();
    m_header.reset();
    m_homeButton.reset();
    m_settingButton.reset();
    m_ConsentButton.reset();
    s_state = State::NotShown;
    s_decodes.clear();
    s_openGameListener = {};
    s_settingListener = {};
    s_consentListener = {};
    s_homeListener = {};
    s_lockListeners.clear();
}

bool SelectionScreen::isBuilt() {
    return s_state == State::Built;
}

void SelectionScreen::show() {
    // A display replaces whatever an earlier one left, so nothing of it stays on the stage.
    takeDown();

    Main::getInstance().RemoveLoadingScreen();
    // takeDown() leaves both counters as they were, and a stale count would make loadComplete()
    // build at the wrong moment.
    m_savedImagesCount = 0;
    m_ImagesLoadedCount = 0;
    m_savedImages.clear();
    Global::_currentScene = "SelectionScreen";
    m_vantrelNameArray = tileList();
    m_vantrelArray.clear();

    // The background goes on the stage now, but the buttons are only created: addHeader() adds
    // them after the scroller. They must exist before build(), as addButtons() takes its left
    // margin from the home button.
    addBg();
    addSettingsButton();
    fn_ShowConsentBtn();
    addHomeButton();
    m_scrollClip = std::make_shared<Clip>();

    // Set before build() can run, since build() ends by setting Built. While waiting, takesTaps()
    // and removeAllStuff() refuse.
    s_state = State::Waiting;
    loadButtons();
    // With no job started, no completion would ever come to call build().
    if (m_savedImagesCount == 0)
        build();
}

void SelectionScreen::addBg() {
    m_selectionBg = EmbeddedAssets::make("selectionBG");
    if (!m_selectionBg)
        return;
    Utilities::scalingHeight(*m_selectionBg, 1.01);
    Utilities::placing(*m_selectionBg, Global::stageCenterX, Global::stageCenterY);
    Global::_stage->addChild(m_selectionBg);
}

// m_savedImagesCount has to be final before the first completion is counted. With three pictures
// stored, a completion counted after the first job alone would compare 1 with 1 and build too
// early.
void SelectionScreen::loadButtons() {
    const orvane::Folder& storage = orvane::Services::current().files->storage;
    orvane::WorkerPool& workers = orvane::Services::current().runtime->workers();
    for (int i = 0; i < kTileCount; ++i) {
        const std::string name = thumbnailName(m_vantrelNameArray[static_cast<std::size_t>(i)]);
        if (!storage.exists(name))
            continue;
        // Read as well as decoded on a worker, so that no stored file holds up a frame. A stored picture
        // that cannot be read counts as absent: its tile shows the artwork.
        ++m_savedImagesCount;
        // Captures its own copies of the folder, the name and the computed width, so the worker
        // reads no global state.
        auto decode = [storage, name,
                       tileWidth =
                           kPictureTileWidth * Global::_width]() -> std::shared_ptr<const PixelBuffer> {
            auto bytes = storage.readBytes(name);
            if (!bytes)
                return nullptr;
            return decodeThumbnail(bytes.value(), tileWidth);
        };
        // Completions may come in any order, as the captured index says which tile a picture
        // belongs to. A null result is reported too, or the count would never be reached.
        s_decodes.push_back(workers.run(std::move(decode), [i](std::shared_ptr<const PixelBuffer> pixels) {
            loadComplete(i, pixels ? std::make_shared<Bitmap>(std::move(pixels)) : nullptr);
        }));
    }
}

void SelectionScreen::loadComplete(int index, std::shared_ptr<Bitmap> picture) {
    ++m_ImagesLoadedCount;
    if (picture)
        m_savedImages[index] = std::move(picture);
    if (m_ImagesLoadedCount == m_savedImagesCount)
        build();
}

// The order matters: addScroll() measures the clip that addButtons() fills, and the header is
// added last to lie over the grid. Taps count only once the state is Built.
void SelectionScreen::build() {
    s_decodes.clear();
    addButtons();
    addScroll();
    addHeader();
    s_state = State::Built;
}

void SelectionScreen::addButtons() {
    const double W = Global::_width;
    const double H = Global::_height;
    // The same x at which addHeader() places the home button.
    const double left = m_homeButton ? 0.75 * m_homeButton->width() : 0;
    // Wider stages start lower in proportion: 2400 by 1080 has a ratio of 2.22 and gives 378,
    // while 1920 by 1080 has 1.78 and gives 324.
    const double firstRowY = W / H >= 1.8 ? 0.35 * H : 0.30 * H;

    s_openGameListener = orvane::Listener([](orvane::Event& e) { openGame(e); });
    s_lockListeners.clear();
    std::vector<Placed> placed;
    placed.reserve(kTileCount);

    for (int i = 0; i < kTileCount; ++i) {
        const std::string& name = m_vantrelNameArray[static_cast<std::size_t>(i)];
        const auto found = m_savedImages.find(i);
        Placed tile;
        std::shared_ptr<DisplayObject> entry;

        if (found == m_savedImages.end()) {
            entry = EmbeddedAssets::make(name);
            // An empty clip stands in for missing artwork, so that placed keeps one entry for each
            // index, which placementOf() looks back on.
            if (!entry)
                entry = std::make_shared<Clip>();
            Utilities::scalingwidth(*entry, kArtworkTileWidth);
            tile = {false, 0, 0, entry->width(), entry->height()};
            const orvane::Point at = placementOf(i, tile, placed, left, firstRowY);
            tile.x = at.x, tile.y = at.y;
            entry->setName(name);
            entry->addListener(EventType::Tap, s_openGameListener);
            Utilities::placing(*entry, tile.x, tile.y);
            m_scrollClip->addChild(entry);
        } else {
            const std::shared_ptr<Bitmap>& picture = found->second;
            Utilities::scalingwidth(*picture, kPictureTileWidth);
            auto tileClip = std::make_shared<Clip>();
            tileClip->addChild(picture);
            // The picture takes no taps itself; the frame above it carries the tile's name and
            // listener.
            tileClip->setMouseEnabled(false);
            tile = {true, 0, 0, picture->width(), picture->height()};
            const orvane::Point at = placementOf(i, tile, placed, left, firstRowY);
            tile.x = at.x, tile.y = at.y;
            Utilities::placing(*tileClip, tile.x, tile.y);

            // The frame and mask are placed by their centre, the picture clip by its corner.
            const orvane::Point centre = centreOf(tile);
            auto frame = EmbeddedAssets::make("Frame");
            auto mask = EmbeddedAssets::make("MaskFrame");
            m_scrollClip->addChild(tileClip);
            if (mask) {
                Utilities::scalingwidth(*mask, kPictureTileWidth);
                Utilities::placing(*mask, centre.x, centre.y);
                tileClip->setMask(mask);
                m_scrollClip->addChild(mask);
            }
            if (frame) {
                Utilities::scalingwidth(*frame, kArtworkTileWidth);
                Utilities::placing(*frame, centre.x, centre.y);
                frame->setName(name);
                frame->addListener(EventType::Tap, s_openGameListener);
                m_scrollClip->addChild(frame);
            }
            entry = tileClip;
        }

        m_vantrelArray.push_back(entry);
        placed.push_back(tile);
        if (!m_isFree[static_cast<std::size_t>(i)])
            addLock(i, centreOf(tile));
    }

    // The spacer only lengthens the content so that the last row scrolls fully into view.
    if (auto spacer = EmbeddedAssets::make("extraSpace")) {
        // A picture's y is its top, an artwork tile's y its centre, hence two factors. With a
        // height of 150 and y at 1000, the spacer goes to 1195 or 1150.
        const Placed& last = placed.back();
        const double factor = last.picture ? 1.3 : 1.0;
        Utilities::scalingwidth(*spacer, kArtworkTileWidth);
        Utilities::placing(*spacer, kArtworkTileWidth * W, last.y + factor * last.h);
        m_scrollClip->addChild(spacer);
    }

    AppHooks::call(AppHooks::get().showBannerAD);
}

// The listener holds a copy of the name, so it does not depend on m_vantrelNameArray, which show()
// fills anew.
void SelectionScreen::addLock(int index, orvane::Point centre) {
    auto lock = EmbeddedAssets::make("adFrame");
    if (!lock)
        return;
    Utilities::scalingwidth(*lock, kArtworkTileWidth);
    Utilities::placing(*lock, centre.x, centre.y);
    const std::string name = m_vantrelNameArray[static_cast<std::size_t>(index)];
    orvane::Listener& listener = s_lockListeners.emplace_back([index, name](orvane::Event&) {
        if (takesTaps())
            AppHooks::call(AppHooks::get().showRewardAD, index, name);
    });
    lock->addListener(EventType::Tap, listener);
    m_scrollClip->addChild(lock);
}

// Runs after the tiles and spacer are in, since the touch area takes its size from the content.
// Global::_scrollPoint carries the position that openPage() saved, or nothing after going home.
void SelectionScreen::addScroll() {
    m_containerClip =
        std::make_shared<RectangleSprite>(0x000000, 0, 0, m_scrollClip->width(), m_scrollClip->height(), 0);
    m_containerViewPort = {0, 0, Global::_width, Global::_height};
    m_scrollController = Utilities::addScroll(m_scrollClip, *Global::_stage, Utilities::Horizontal::Fixed,
                                              Utilities::Vertical::Scrolls, kScrollName, m_containerClip,
                                              m_containerViewPort, Global::_scrollPoint);
}
