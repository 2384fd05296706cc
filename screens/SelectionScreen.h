#pragma once

#include "platform/async/WorkerPool.h"
#include "platform/display/Geometry.h"
#include "platform/events/Listener.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class RectangleSprite;
class ScrollController;
namespace orvane {
class Bitmap;
class Clip;
class PixelBuffer;
class DisplayObject;
} // namespace orvane

// The page grid: fifty page tiles and four promotion tiles, four to a row, scrolling under a header strip
// with the home, settings and consent buttons. A page with a stored picture shows that picture, framed and
// masked, instead of its artwork tile. Built anew at every display; static members only.
//
// SelectionScreen.cpp builds the grid (tiles, thumbnails, placement, locks, scroller);
// SelectionScreenNavigation.cpp holds the header, the buttons and every way out of the grid.
class SelectionScreen {
public:
    SelectionScreen() = delete;

    // Number of tiles: the fifty pages and the four promotion tiles.
    static constexpr int kTileCount = 54;

    // Builds and shows the grid; takes away the loading overlay the game leaves up.
    static void show();
    // Going home: the home button's tap and the Back key. Does nothing unless the grid is built.
    static void removeAllStuff(orvane::Event* e = nullptr);
    // Opens the page of a page tile's name after a rewarded video; only the second sound plays.
    static void openGameFromAds(const std::string& _name);
    // Whether the grid is built (the Back key tears nothing down before).
    static bool isBuilt();
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    // One free flag per tile; a tile whose flag is false wears a lock. Every flag is true at start.
    static std::array<bool, kTileCount> m_isFree;

    static std::vector<std::string> m_vantrelNameArray;
    // The placed tiles in grid order: an artwork tile, or the clip that holds a picture tile's picture.
    static std::vector<std::shared_ptr<orvane::DisplayObject>> m_vantrelArray;
    // The decoded thumbnails by tile index.
    static std::map<int, std::shared_ptr<orvane::Bitmap>> m_savedImages;
    static int m_savedImagesCount;
    static int m_ImagesLoadedCount;

    static std::shared_ptr<orvane::DisplayObject> m_selectionBg;
    static std::shared_ptr<orvane::Clip> m_scrollClip;
    static std::shared_ptr<RectangleSprite> m_containerClip;
    static orvane::Rect m_containerViewPort;
    static std::shared_ptr<ScrollController> m_scrollController;
    static std::shared_ptr<orvane::DisplayObject> m_header;
    static std::shared_ptr<orvane::DisplayObject> m_homeButton;
    static std::shared_ptr<orvane::DisplayObject> m_settingButton;
    static std::shared_ptr<orvane::DisplayObject> m_ConsentButton;

    // The name of the scroll region of the grid.
    static constexpr const char* kScrollName = "selectionscreen";
    // The stored picture of a tile in private storage.
    static std::string thumbnailName(const std::string& tileName);
    // Decodes a stored picture (PNG only) and shrinks it to the tile's width on the worker, so that the grid
    // draws each picture tile as a plain copy while it scrolls. Null when the bytes are no picture.
    static std::shared_ptr<const orvane::PixelBuffer> decodeThumbnail(std::span<const std::uint8_t> bytes,
                                                                      double tileWidth);

private:
    enum class State { NotShown, Waiting, Built };

    // Building (SelectionScreen.cpp).
    static void addBg();
    static void loadButtons();
    static void loadComplete(int index, std::shared_ptr<orvane::Bitmap> picture);
    static void build();
    static void addButtons();
    static void addLock(int index, orvane::Point centre);
    static void addScroll();

    // Header, buttons and navigation (SelectionScreenNavigation.cpp).
    static void addSettingsButton();
    static void fn_ShowConsentBtn();
    static void addConsentBtn(bool visible);
    static void addHomeButton();
    static void addHeader();
    static void openGame(orvane::Event& e);
    static void showParentalLock(orvane::Event& e);
    static void fn_ConsentFormShowFromSetting(orvane::Event& e);
    static void openPage(const std::string& tileName);
    static void removeSettingsButton();
    static void removeConsentBtn();
    static void removeHomeButton();
    static void removeHeader();
    static void removeBG();
    static void takeDown();
    // Whether a tap on the grid counts: the grid is built and nothing is in front of it.
    static bool takesTaps();

    static State s_state;
    static std::vector<orvane::Job> s_decodes;
    static orvane::Listener s_openGameListener;
    static orvane::Listener s_settingListener;
    static orvane::Listener s_consentListener;
    static orvane::Listener s_homeListener;
    static std::vector<orvane::Listener> s_lockListeners;
};
