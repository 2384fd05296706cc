/*
 * Makes the header strip and its buttons and handles the ways off the grid. A tap must first pass
 * takesTaps(); it then either opens something over the grid, which stays built, or leaves it
 * through takeDown(), which runs before the next screen starts. Opening a page keeps the scroll
 * position in Global::_scrollPoint for the next display, while going home drops it.
 */
#include "app/AppHooks.h"
#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"
#include "app/scroll/RectangleSprite.h"
#include "app/scroll/ScrollController.h"
#include "game/Vantrel.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SelectionScreen.h"

using orvane::DisplayObject;
using orvane::EventType;

namespace {

constexpr double kButtonHeight = 0.1;
constexpr double kHeaderHeight = 0.15;

// Creates the button without putting it on the stage. The listener is stored in the caller's
// static because removeButton() needs the same one to detach it; when the artwork is missing, it
// is left as it was.
std::shared_ptr<DisplayObject> makeButton(std::string_view artwork, orvane::Listener& listener,
                                          orvane::Listener::Handler handler) {
    auto button = EmbeddedAssets::make(artwork);
    if (!button)
        return nullptr;
    Utilities::scalingHeight(*button, kButtonHeight);
    listener = orvane::Listener(std::move(handler));
    button->addListener(EventType::Tap, listener);
    return button;
}

// Takes the pointer by reference to clear the caller's static, so a second call does nothing. It
// also meets buttons that never reached the stage, when a display is taken down while still
// waiting.
void removeButton(std::shared_ptr<DisplayObject>& button, const orvane::Listener& listener) {
    if (!button)
        return;
    button->removeListener(EventType::Tap, listener);
    button->removeFromParent();
    button.reset();
}

// The text after the first "_": the page number of a page tile, the promotion's number of a promotion tile.
std::string afterUnderscore(const std::string& tileName) {
    // "MoreApp_3" gives "3". A name without an underscore gives an empty string, which openPage()
    // turns away because std::stoi throws on it.
    const auto underscore = tileName.find('_');
    return underscore == std::string::npos ? std::string() : tileName.substr(underscore + 1);
}

// Without an underscore, find() gives npos and the whole name comes back.
std::string beforeUnderscore(const std::string& tileName) {
    return tileName.substr(0, tileName.find('_'));
}

} // namespace

// The scene name also changes while the parental gate is up, so the grid beneath the gate does not
// answer either.
bool SelectionScreen::takesTaps() {
    // While a promotion clip is over the grid, or the grid is still waiting for its pictures, nothing
    // on it answers.
    return s_state == State::Built && Global::_currentScene == "SelectionScreen";
}

// --- Header and buttons ---------------------------------------------------------------------------------

void SelectionScreen::addSettingsButton() {
    m_settingButton =
        makeButton("settingBtn", s_settingListener, [](orvane::Event& e) { showParentalLock(e); });
}

void SelectionScreen::fn_ShowConsentBtn() {
    // Decided once per display: a consent status that changes while the grid is up leaves the button as is.
    addConsentBtn(AppHooks::call(AppHooks::get().getConsentInfo));
}

// The button is made even when it is to stay hidden; visible only decides whether it shows and
// takes taps.
void SelectionScreen::addConsentBtn(bool visible) {
    m_ConsentButton = makeButton("consentBtn", s_consentListener,
                                 [](orvane::Event& e) { fn_ConsentFormShowFromSetting(e); });
    if (!m_ConsentButton)
        return;
    m_ConsentButton->setVisible(visible);
    // A hidden button takes no tap.
    m_ConsentButton->setMouseEnabled(visible);
}

void SelectionScreen::addHomeButton() {
    m_homeButton = makeButton("homeBtn", s_homeListener, [](orvane::Event& e) {
        if (takesTaps())
            removeAllStuff(&e);
    });
}

// The strip goes on the stage before the buttons so that they lie over it. Called from build(),
// after the scroller has been added.
void SelectionScreen::addHeader() {
    const double W = Global::_width;
    const double H = Global::_height;
    m_header = EmbeddedAssets::make("_header");
    if (m_header) {
        m_header->setWidth(W);
        m_header->setHeight(kHeaderHeight * H);
        Utilities::placing(*m_header, Global::stageCenterX, m_header->height() / 2);
        Global::_stage->addChild(m_header);
    }
    if (m_settingButton) {
        const double ws = m_settingButton->width();
        const double hs = m_settingButton->height();
        Utilities::placing(*m_settingButton, W - 0.75 * ws, 0.75 * hs);
        Global::_stage->addChild(m_settingButton);
        if (m_ConsentButton) {
            // Placed from the settings button, and put on the stage only along with it. With a
            // stage 1000 wide and both buttons 100 wide, settings sits at 925 and consent at 805.
            Utilities::placing(*m_ConsentButton, W - 0.75 * ws - 1.2 * m_ConsentButton->width(), 0.75 * hs);
            Global::_stage->addChild(m_ConsentButton);
        }
    }
    if (m_homeButton) {
        Utilities::placing(*m_homeButton, 0.75 * m_homeButton->width(), 0.75 * m_homeButton->height());
        Global::_stage->addChild(m_homeButton);
    }
}

void SelectionScreen::showParentalLock(orvane::Event&) {
    if (!takesTaps())
        return;
    SoundManager::getInstance().playSound("Sounds/setting button.mp3");
    // Changes the scene name, which makes takesTaps() false until the gate closes and sets it
    // back.
    ParentalLock::show("Setting");
}

void SelectionScreen::fn_ConsentFormShowFromSetting(orvane::Event&) {
    if (takesTaps())
        AppHooks::call(AppHooks::get().showConsentFormAgain);
}

// --- Ways out of the grid -------------------------------------------------------------------------------

void SelectionScreen::openGame(orvane::Event& e) {
    if (!takesTaps() || !e.currentTarget())
        return;
    // A copy, because openPage() takes the tiles down while the name is still in use.
    const std::string tileName = e.currentTarget()->name();
    SoundManager::getInstance().playSound("Sounds/image select.mp3");
    if (beforeUnderscore(tileName) == "MoreApp") {
        // The promotion clip opens over the grid, which stays as it is beneath.
        AppHooks::call(AppHooks::get().showPromotionClip, tileName);
        return;
    }
    openPage(tileName);
}

// Asks only for a built grid and not for takesTaps(), so it works even if another scene name is
// set at that moment.
void SelectionScreen::openGameFromAds(const std::string& _name) {
    if (s_state == State::Built)
        openPage(_name);
}

// The number is read before anything changes, so a name without one leaves the grid, the sound and
// the saved position untouched. The catch covers both an empty or non-numeric text and a number
// too large for int.
void SelectionScreen::openPage(const std::string& tileName) {
    const std::string number = afterUnderscore(tileName);
    int page = 0;
    try {
        page = std::stoi(number);
    } catch (const std::exception&) {
        return; // not a page tile's name
    }
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    // Read before the scroller is detached, after which it would give the origin.
    if (m_scrollController)
        Global::_scrollPoint = m_scrollController->givescrollPosition();
    takeDown();
    std::make_shared<Vantrel>()->init(page);
}

// Refuses while the pictures are still loading as well as when no grid is up, so a repeated call
// does not start the home screen twice.
void SelectionScreen::removeAllStuff(orvane::Event*) {
    if (s_state != State::Built)
        return;
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    takeDown();
    // The next grid then opens without a saved position, unlike after a page.
    Global::_scrollPoint.reset();
    AppHooks::call(AppHooks::get().hideBannerAD);
    HomeScreen::show();
}

// Runs in any state, since show() starts with it even when nothing is up; the removal helpers skip
// what is null. The counters, the tile names, the free flags and the banner are left alone, so a
// tile's lock state carries over to the next display.
void SelectionScreen::takeDown() {
    s_decodes.clear();
    Utilities::removeScroll(kScrollName);
    // removeScroll empties the touch area but leaves it where it is.
    if (m_containerClip)
        m_containerClip->removeFromParent();
    m_containerClip.reset();
    m_scrollController.reset();
    removeSettingsButton();
    removeConsentBtn();
    removeHeader();
    removeHomeButton();
    removeBG();
    m_scrollClip.reset();
    m_vantrelArray.clear();
    m_savedImages.clear();
    s_lockListeners.clear();
    // From here removeAllStuff() and openGameFromAds() do nothing until a new grid is built.
    s_state = State::NotShown;
}

void SelectionScreen::removeSettingsButton() {
    removeButton(m_settingButton, s_settingListener);
}

void SelectionScreen::removeConsentBtn() {
    removeButton(m_ConsentButton, s_consentListener);
}

void SelectionScreen::removeHomeButton() {
    removeButton(m_homeButton, s_homeListener);
}

void SelectionScreen::removeHeader() {
    if (m_header)
        m_header->removeFromParent();
    m_header.reset();
}

void SelectionScreen::removeBG() {
    if (m_selectionBg)
        m_selectionBg->removeFromParent();
    m_selectionBg.reset();
}
