/*
 * Runs the home screen from static state. show starts the load, onLoadSuccess places the picture
 * and wires the play button, and pressing play leads through animateBtn and destroy to the
 * selection screen. exitApp shares the same teardown but opens no other screen. The listeners are
 * kept as statics so that the ones added can be named again when they are removed.
 */
#include "screens/HomeScreen.h"

#include "app/AppHooks.h"
#include "app/AssetLoader.h"
#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "screens/SelectionScreen.h"

using orvane::Clip;
using orvane::EventType;

// Stays true until a home picture has loaded, so consent is requested once and not on each return
// to this screen; resetState arms it again.
bool HomeScreen::m_ShowConsentForm = true;
std::shared_ptr<AssetLoader> HomeScreen::m_assetLoader;
std::shared_ptr<orvane::DisplayObject> HomeScreen::m_homeScreenMC;
std::shared_ptr<Clip> HomeScreen::m_dynamicMoreApps;
std::shared_ptr<Clip> HomeScreen::m_MoreAppsContainer;
orvane::Listener HomeScreen::s_playListener;
orvane::Listener HomeScreen::s_overListener;
orvane::Listener HomeScreen::s_outListener;

namespace {

// The frames of the play button's `_inner`: its normal and its highlighted look.
constexpr int kNormalLook = 1;
constexpr int kHighlightedLook = 2;

// Null when the button has no such child or the child is not a Clip, so callers test the result.
std::shared_ptr<Clip> innerOf(Clip& button) {
    return std::dynamic_pointer_cast<Clip>(button.getChildPtrByName("_inner"));
}

} // namespace

// Puts the statics back to their initial values. Unlike teardown it takes nothing off the stage
// and removes no listeners.
void HomeScreen::resetState() {
    m_ShowConsentForm = true;
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    m_homeScreenMC.reset();
    m_dynamicMoreApps.reset();
    m_MoreAppsContainer.reset();
    s_playListener = {};
    s_overListener = {};
    s_outListener = {};
}

void HomeScreen::show() {
    Global::_currentScene = "HomeScreen";
    m_assetLoader = std::make_shared<AssetLoader>();
    // Without its home picture the app cannot go on, so it ends instead of staying blank.
    m_assetLoader->load(
        "HomeScreen", [](const AssetLoader::Notice& notice) { onLoadSuccess(notice.content); },
        [](const AssetLoader::FailureNotice& notice) { Utilities::installFileBroken(notice.text); });
}

// Looked up afresh on each call and null while no picture is held, which lets the pointer handlers
// and teardown run without a loaded screen.
std::shared_ptr<Clip> HomeScreen::playButton() {
    auto* picture = dynamic_cast<orvane::Container*>(m_homeScreenMC.get());
    return picture ? std::dynamic_pointer_cast<Clip>(picture->getChildPtrByName("playBtn")) : nullptr;
}

void HomeScreen::onLoadSuccess(const std::shared_ptr<orvane::DisplayObject>& root) {
    // A root that is not a Clip leaves this null and ends in the same failure branch as a missing
    // 'playMc'.
    auto* file = dynamic_cast<Clip*>(root.get());
    m_MoreAppsContainer = std::make_shared<Clip>();

    // Must be set before the next call, which receives it.
    s_playListener = orvane::Listener([](orvane::Event&) { animateBtn(); });
    m_homeScreenMC = file ? Utilities::getDisplayObjectFromAsset(*file, "playMc", 1.0, s_playListener,
                                                                 Global::_stage.get())
                          : nullptr;
    if (!m_homeScreenMC) {
        Utilities::installFileBroken(Utilities::getFileFromString("HomeScreen.json").url() +
                                     ": no clip 'playMc'");
        return;
    }
    Utilities::placing(*m_homeScreenMC, Global::stageCenterX, Global::stageCenterY);

    // A picture without a play button is still shown; only the highlighting is left out.
    if (auto button = playButton()) {
        button->gotoAndPlay(1);
        if (auto inner = innerOf(*button))
            inner->gotoAndStop(kNormalLook);
        s_overListener = orvane::Listener([](orvane::Event&) { play2(); });
        s_outListener = orvane::Listener([](orvane::Event&) { play1(); });
        button->addListener(EventType::PointerOver, s_overListener);
        button->addListener(EventType::PointerOut, s_outListener);
    }

    Global::setPlayAppBg();
    Utilities::playAppBgMusic();

    addDynamicMoreApps();

    if (m_ShowConsentForm) {
        Global::ShowUMPconsent();
        m_ShowConsentForm = false;
    }
}

void HomeScreen::addDynamicMoreApps() {
    const AppHooks& hooks = AppHooks::get();
    if (!AppHooks::call(hooks.promotionsLoaded))
        return;
    // The hook may yield no panel. The container then stays off the stage and teardown just drops
    // it.
    m_dynamicMoreApps = AppHooks::call(hooks.newPromotionPanel);
    if (!m_dynamicMoreApps)
        return;
    m_MoreAppsContainer->addChild(m_dynamicMoreApps);
    Global::_stage->addChild(m_MoreAppsContainer);
}

void HomeScreen::removeDynamicMoreApps() {
    if (!m_dynamicMoreApps)
        return;
    m_dynamicMoreApps->removeFromParent();
    if (m_MoreAppsContainer)
        m_MoreAppsContainer->removeFromParent();
    // The hook receives a reference to the panel, so the panel is taken off the stage first and
    // our pointer is released only afterwards.
    AppHooks::call(AppHooks::get().destroyPromotionPanel, *m_dynamicMoreApps);
    m_dynamicMoreApps.reset();
    m_MoreAppsContainer.reset();
}

void HomeScreen::play1() {
    if (auto button = playButton())
        if (auto inner = innerOf(*button))
            inner->gotoAndStop(kNormalLook);
}

void HomeScreen::play2() {
    if (auto button = playButton())
        if (auto inner = innerOf(*button))
            inner->gotoAndStop(kHighlightedLook);
}

// Leaves the screen after a press on play: the sound and the highlight come first, because destroy
// lets go of the picture that playButton searches.
void HomeScreen::animateBtn() {
    SoundManager::getInstance().playSound("Sounds/play button.mp3");
    if (auto button = playButton()) {
        // The button stays highlighted while the grid comes.
        button->removeListener(EventType::PointerOut, s_outListener);
        if (auto inner = innerOf(*button))
            inner->gotoAndStop(kHighlightedLook);
    }
    destroy();
}

// Each step checks for what it needs, so this also works when loading has failed or not finished.
void HomeScreen::teardown() {
    removeDynamicMoreApps();
    // Needed when there was no panel, since removeDynamicMoreApps then returns early and leaves
    // the container held.
    m_MoreAppsContainer.reset();
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    // Has to come before m_homeScreenMC is reset, because playButton finds the button through it.
    if (auto button = playButton()) {
        button->removeListener(EventType::PointerOver, s_overListener);
        button->removeListener(EventType::PointerOut, s_outListener);
    }
    if (m_homeScreenMC) {
        m_homeScreenMC->removeListener(EventType::Tap, s_playListener);
        m_homeScreenMC->removeFromParent();
    }
    m_homeScreenMC.reset();
}

void HomeScreen::destroy() {
    // This screen's picture and panel leave the stage before the next screen is shown.
    teardown();
    SelectionScreen::show();
}

void HomeScreen::exitApp() {
    teardown();
    // The setting is text, so any value other than exactly "true" skips the stop.
    if (Global::playAppBg == "true")
        SoundManager::getInstance().stopBG();
}
