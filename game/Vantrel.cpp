/*
 * Runs the game screen from set-up to teardown and joins the page, the strokes, the tool palette
 * and the photo part. init builds everything and takes m_self, so the screen keeps itself alive
 * while it is shown. Choices of tools and items, the tick and the camera act only in the Built
 * phase. Leaving goes from goback through a short timer to removeAllStiff, while endWithApp ends
 * the screen directly. Both finish in takeDown, which stores the picture before it releases the
 * parts.
 */
#include "game/Vantrel.h"

#include "app/AppHooks.h"
#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/SupportedPlatforms.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/services/gallery/Gallery.h"

using namespace orvane;

// Does not own the screen: the constructor sets it, and takeDown and the destructor clear it.
Vantrel* Vantrel::Instance = nullptr;

namespace {

// The time between showing the loading screen and tearing this one down.
constexpr std::int64_t kExitDelayMs = 500;

Runtime& runtime() {
    return *Services::current().runtime;
}

// The direct child of the listening object that holds the event's target (or is it); nullptr when the
// listening object itself was hit.
const DisplayObject* tappedItem(const Event& event) {
    const DisplayObject* object = event.target();
    // Has to be tested before the climb, which would otherwise start above the listening object
    // and miss it.
    if (object == event.currentTarget())
        return nullptr;
    // For a hit on artwork inside glitter_5, this climbs until the parent is the colorScroller and
    // gives glitter_5. It ends at null if the listening object is not among the ancestors.
    while (object && object->parent() != event.currentTarget())
        object = object->parent();
    return object;
}

} // namespace

// Every input handler goes through the screen's public operations, which ignore input once it is leaving.
Vantrel::Vantrel()
    : m_homeListener([this](Event&) { goHome(); }), m_tickListener([this](Event&) { playConfity(); }),
      m_strokes([this] { return m_tools.brush(); }),
      m_tools(runtime().tweener(), m_strokes, paletteTaps(),
              [this](InfiniteScroll::GameCall call) { onSnap(call); }),
      m_photo(Listener([this](Event&) { takePhoto(); }), Listener([this](Event&) { removePopup(); })) {
    Instance = this;
}

// Called while the constructor is still initialising members, so it may capture `this` but must
// not read other members.
ToolPalette::Taps Vantrel::paletteTaps() {
    // Item taps are heard on the strip's colorScroller; the item is the direct child that was hit.
    const auto itemTap = [this](void (Vantrel::*choose)(const DisplayObject*)) {
        return Listener([this, choose](Event& e) {
            // A tap that hit no item is dropped here, because a null passed on would count as a
            // choice without a tap and take the default or the scroller's hit.
            if (const auto* item = tappedItem(e))
                (this->*choose)(item);
        });
    };
    ToolPalette::Taps taps;
    // The listener sits on the button itself, so currentTarget is the button whichever part of its
    // artwork was hit.
    taps.tool = Listener([this](Event& e) { selectTool(e.currentTarget()); });
    taps.glitter = itemTap(&Vantrel::selectGlitter);
    taps.pattern = itemTap(&Vantrel::selectPattern);
    taps.shape = itemTap(&Vantrel::selectShape);
    return taps;
}

Vantrel::~Vantrel() {
    // A screen made later may already have taken the pointer, and then it must stay.
    if (Instance == this)
        Instance = nullptr;
}

std::string Vantrel::storedPictureName(double number) {
    return GamePage::storedPictureName(number);
}

// --- Set-up ---------------------------------------------------------------------------------------------

void Vantrel::init(double number) {
    if (m_phase != Phase::Made)
        return;
    // The screen is made of the game's artwork throughout: a broken install ends the app instead.
    if (auto whole = EmbeddedGameAssets::whole(); !whole) {
        // The phase stays Made, so both teardown paths ignore a screen that was never built.
        runtime().application().reportInstallFault(whole.error().message);
        return;
    }
    // The screen must already be owned by a shared_ptr, or shared_from_this throws. The reference
    // to itself lasts until removeAllStiff or endWithApp moves it out.
    m_self = shared_from_this();
    // Set before the parts are built, since the closing selectTool call does nothing in any other
    // phase.
    m_phase = Phase::Built;

    Global::_currentScene = "GameScreen";
    // The palette scroller listens for swipes; the mode stays on for the rest of the run.
    runtime().gestures().setEnabled(true);
    m_Number = number;

    // The order matters twice: later children lie above earlier ones, and some parts are placed
    // from others. The tick button needs the glitter strip, and the camera button is given the
    // tick button.
    addGameContanier();
    addGameBg();
    addCharacter();
    m_tools.addOptionsPallete(m_gameContainer, weak_from_this());
    m_tools.addPatternPallete();
    m_tools.addShapePallete();
    addTickMarkBtn();
    if (Global::platform != SupportedPlatforms::AMAZON)
        m_photo.addCameraButton(*m_gameContainer, *m_TickMarkBtn);
    addHomeButton();
    m_tools.addColorSelector();

    // Comes before selectTool, which loads the texture of the current glitter item and would
    // otherwise find an empty name.
    m_tools.chooseStartingItems();
    selectTool();
}

void Vantrel::addGameContanier() {
    m_gameContainer = std::make_shared<Container>();
    Global::_stage->addChild(m_gameContainer);
}

void Vantrel::addGameBg() {
    m_gameBG = EmbeddedGameAssets::makeClip("bg");
    Utilities::scalingHeight(*m_gameBG, 1.1);
    Utilities::placing(*m_gameBG, Global::stageCenterX, Global::stageCenterY);
    m_gameContainer->addChild(m_gameBG);
}

void Vantrel::addCharacter() {
    m_page.build(m_gameContainer, m_Number);
    // The strokes attach to the character that build has just made.
    m_strokes.attach(m_page.characterPtr());
    // Without a stored picture there is nothing to wait for, so the page shows at once.
    if (!m_page.storedPictureExists()) {
        m_page.show();
        return;
    }
    // The page goes on top once the picture under it has decoded, if the screen is still built then.
    m_page.loadStoredPicture([weak = weak_from_this()](std::shared_ptr<Bitmap> picture) {
        if (auto self = weak.lock(); self && self->m_phase == Phase::Built)
            self->m_page.showOn(std::move(picture));
    });
}

void Vantrel::addTickMarkBtn() {
    m_TickMarkBtn = EmbeddedGameAssets::makeClip("TickMarkBtn");
    Utilities::scalingHeight(*m_TickMarkBtn, 0.1);
    const double width = m_TickMarkBtn->width();
    // Needs the glitter strip in place. For a button 100 wide, x is 95 left of the strip's x and y
    // is 51; y comes from the width, not the height.
    Utilities::placing(*m_TickMarkBtn, m_tools.glitterPallete()->x() - width * 0.95, width * 0.51);
    m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
    m_gameContainer->addChild(m_TickMarkBtn);
}

void Vantrel::addHomeButton() {
    m_HomeButton = EmbeddedGameAssets::makeClip("HomeBtn");
    Utilities::scalingHeight(*m_HomeButton, 0.1);
    const double width = m_HomeButton->width();
    Utilities::placing(*m_HomeButton, width * 0.9, width * 0.51);
    m_HomeButton->addListener(EventType::Tap, m_homeListener);
    m_gameContainer->addChild(m_HomeButton);
}

// --- Tools and items ------------------------------------------------------------------------------------

void Vantrel::selectTool(const DisplayObject* button) {
    if (m_phase != Phase::Built)
        return;
    // Without a button, as at the end of init, the glitter tool is chosen.
    const std::string name = button ? button->name() : std::string("glitter");
    // These two act at once and leave the chosen tool as it was; passed on, they would become the
    // selected tool.
    if (name == "cleanAll" || name == "undo") {
        SoundManager::getInstance().playSound("Sounds/delete button.mp3");
        if (name == "cleanAll")
            resetAll();
        else
            undo();
        return;
    }
    m_tools.selectTool(name);
}

// Reached with an item from a tap and without one from onSnap; the palette settles what a missing
// item means.
void Vantrel::selectGlitter(const DisplayObject* tapped) {
    if (m_phase == Phase::Built)
        m_tools.selectGlitter(tapped);
}

void Vantrel::selectPattern(const DisplayObject* tapped) {
    if (m_phase == Phase::Built)
        m_tools.selectPattern(tapped);
}

void Vantrel::selectShape(const DisplayObject* tapped) {
    if (m_phase == Phase::Built)
        m_tools.selectShape(tapped);
}

void Vantrel::onSnap(InfiniteScroll::GameCall call) {
    // The scroller reports only the kind of strip that snapped; the item is then read from its hit
    // in chooseItem.
    switch (call) {
    case InfiniteScroll::GameCall::SelectGlitter:
        selectGlitter();
        break;
    case InfiniteScroll::GameCall::SelectPattern:
        selectPattern();
        break;
    case InfiniteScroll::GameCall::SelectShape:
        selectShape();
        break;
    }
}

// --- Strokes --------------------------------------------------------------------------------------------

void Vantrel::undo() {
    m_strokes.undo();
}

void Vantrel::resetAll() {
    // Both have to go, since a stored picture left behind would show again when the page is next
    // opened. With the history empty, saveState writes nothing on leaving, so the deleted picture
    // does not come back.
    m_strokes.removeAll();
    m_page.deleteStoredPicture();
}

// --- Page picture, tick and camera ---------------------------------------------------------------------

void Vantrel::saveState() {
    // A visit without strokes leaves the picture stored earlier untouched.
    if (!m_strokes.history().empty())
        m_page.save(m_strokes.history());
}

void Vantrel::playConfity() {
    if (m_phase != Phase::Built)
        return;
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    SoundManager::getInstance().playSound("Sounds/confetti chime.mp3");
    // Saved before the confetti joins the container, so the picture is taken without it.
    saveState();
    // Keeps a second tap from starting another confetti over the first; endConfetti puts the
    // listener back.
    m_TickMarkBtn->removeListener(EventType::Tap, m_tickListener);

    m_confetti = std::dynamic_pointer_cast<Clip>(EmbeddedAssets::make("transition_1"));
    if (!m_confetti) {
        // Without the artwork no last frame will come to restore the tap, so it is restored here.
        m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
        return;
    }
    Utilities::scalingHeight(*m_confetti, 1.0);
    Utilities::placing(*m_confetti, Global::stageCenterX, Global::stageCenterY);
    m_confetti->gotoAndPlay(1);
    m_gameContainer->addChild(m_confetti);
    // The clip holds this script, so the script refers to the clip and the screen weakly; a strong
    // pointer to the clip would form a cycle that keeps it alive.
    m_confetti->addFrameScript(m_confetti->totalFrames(),
                               [weak = weak_from_this(), clip = std::weak_ptr<Clip>(m_confetti)] {
                                   auto self = weak.lock();
                                   // Only the first showing of the last frame of the current confetti counts.
                                   if (self && self->m_confetti && self->m_confetti == clip.lock())
                                       self->endConfetti();
                               });
}

void Vantrel::endConfetti() {
    if (!m_confetti)
        return;
    // Moving the pointer out first makes a repeated call return early, while the local one keeps
    // the clip alive even when its own frame script made the call.
    auto confetti = std::move(m_confetti);
    confetti->stop();
    confetti->removeFromParent();
    // During teardown the phase is already Gone, so the tick button does not get its tap back.
    if (m_phase == Phase::Built && m_TickMarkBtn)
        m_TickMarkBtn->addListener(EventType::Tap, m_tickListener);
}

void Vantrel::takePhoto() {
    if (m_phase != Phase::Built)
        return;
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    // The answer may come after the screen has gone, hence the weak pointer.
    m_photo.askPermission([weak = weak_from_this()](services::GalleryPermission answer) {
        if (auto self = weak.lock())
            self->onPermission(answer);
    });
}

void Vantrel::onPermission(services::GalleryPermission status) {
    // Done ahead of the phase check, so the answer is let go even when the screen is already
    // leaving.
    m_photo.forgetPermissionAnswer();
    if (m_phase != Phase::Built)
        return;
    if (status == services::GalleryPermission::Granted)
        m_photo.photograph(m_page, *m_gameContainer, m_HomeButton ? m_HomeButton->x() : 0);
    else if (status == services::GalleryPermission::Denied)
        m_photo.showPermissionPopup(*m_gameContainer);
    else if (status == services::GalleryPermission::Restricted)
        log::line("Vantrel :: no picture taken: this device has no gallery the app may use");
}

void Vantrel::removePopup() {
    m_photo.removePopup();
}

void Vantrel::addFlash() {
    m_photo.addFlash();
}

// --- Leaving --------------------------------------------------------------------------------------------

void Vantrel::goHome() {
    // The sound plays on every call, but goback starts the leaving only once.
    SoundManager::getInstance().playSound("Sounds/back button.mp3");
    goback();
}

void Vantrel::goback() {
    if (m_phase != Phase::Built)
        return;
    // Set before the wait begins, so that taps during the delay change nothing and a second goback
    // does not start another timer.
    m_phase = Phase::Leaving;
    Main::getInstance().AddLoadingScreen();
    // The bare `this` holds because m_self keeps the screen alive until the teardown, and
    // endWithApp cancels the timer before it lets go.
    timer = runtime().timers().start(kExitDelayMs, [this] { timeOut(); });
}

void Vantrel::timeOut() {
    timer.detach();
    removeAllStiff();
}

void Vantrel::removeAllStiff() {
    // Works from Built as well as Leaving; a second call, or one on a screen never built, does
    // nothing.
    if (m_phase == Phase::Gone || m_phase == Phase::Made)
        return;
    // The screen may hold the last reference to itself; it stays alive until this teardown returns.
    const auto keepAlive = std::move(m_self);
    m_phase = Phase::Gone;

    AppHooks::call(AppHooks::get().showInterstitialAD);
    Global::_currentScene = "SelectionScreen";
    takeDown();
    // The page grid comes back; its display takes the loading overlay away.
    AppHooks::call(AppHooks::get().showPageGrid);
}

// The same teardown without the advert hook, the scene change or the page grid, as there is no
// screen to go back to.
void Vantrel::endWithApp() {
    if (m_phase == Phase::Gone || m_phase == Phase::Made)
        return;
    const auto keepAlive = std::move(m_self);
    m_phase = Phase::Gone;
    // The exit timer may be running if goback came first, and it must not fire on a destroyed
    // screen.
    timer.cancel();
    takeDown();
}

void Vantrel::takeDown() {
    // None of the strips, the camera button, its flash and pop-up, or the confetti belongs in the stored
    // picture; the options palette, the marker and the other buttons do.
    m_tools.removeStrips();
    m_photo.reset();
    endConfetti();
    // Needs the stroke history, the page and the options palette, so it stands after the removals
    // above and before the resets below.
    saveState();

    m_tools.reset();
    m_strokes.reset();
    m_page.reset();

    if (m_HomeButton)
        m_HomeButton->removeListener(EventType::Tap, m_homeListener);
    // The container exists here, because both callers turn away the Made phase and the Gone phase
    // admits no second teardown.
    Utilities::clean(*m_gameContainer);
    m_gameContainer->removeFromParent();

    m_gameContainer.reset();
    m_gameBG.reset();
    m_HomeButton.reset();
    m_TickMarkBtn.reset();
    Instance = nullptr;
}
