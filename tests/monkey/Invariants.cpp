/*
 * Lists the app's screens with the pointers that keep their objects on the stage, and tests the
 * running app against a few rules on every call of check(). The table holds functions that read
 * the pointers live, so one table serves for the whole run. Each check compares the present with
 * what earlier checks saw: the last scene, whether the grid was built, and weak references to the
 * objects each holder has held. A change that comes and goes between two checks is therefore
 * missed, so check() belongs after every frame. The first broken rule is kept and ends all further
 * checking.
 */
#include "tests/monkey/Invariants.h"

#include "app/Global.h"
#include "app/Main.h"
#include "game/Vantrel.h"
#include "monetisation/AnimatedMoreApps.h"
#include "platform/display/DisplayObject.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SelectionScreen.h"
#include "screens/SettingScreen.h"
#include "screens/SplashScreen.h"

#include <algorithm>
#include <map>

namespace monkey {
namespace {

// Captures the shared pointer itself by reference and not the object in it, so later assignments
// are seen. The pointer has to outlive the table, which holds for static members and the members
// of a lasting instance but not for a temporary.
template <typename T> std::function<orvane::DisplayObject*()> held(const std::shared_ptr<T>& pointer) {
    return [&pointer]() -> orvane::DisplayObject* { return pointer.get(); };
}

// A part of the live game screen, or null without one.
std::function<orvane::DisplayObject*()> ofGame(orvane::DisplayObject* (*part)(const Vantrel&)) {
    // Looks up the game screen at every call, so the table can be built before a game exists and
    // stays valid when one is replaced by another.
    return
        [part]() -> orvane::DisplayObject* { return Vantrel::Instance ? part(*Vantrel::Instance) : nullptr; };
}

bool onStage(const orvane::DisplayObject& object) {
    return object.stage() != nullptr;
}

} // namespace

std::vector<Screen> appScreens() {
    using K = HolderKind;
    // The holders of all rows are checked whatever scene is current; the row only ties a scene
    // name to them. That is why the loading overlay, which belongs to Main, can stand in the
    // HomeScreen row.
    return {
        {"SplashScreen", {{"SplashScreen::m_logoMc", K::Screen, held(SplashScreen::m_logoMc)}}},
        {"HomeScreen",
         {{"HomeScreen::m_homeScreenMC", K::Screen, held(HomeScreen::m_homeScreenMC)},
          {"HomeScreen::m_dynamicMoreApps", K::Screen, held(HomeScreen::m_dynamicMoreApps)},
          {"HomeScreen::m_MoreAppsContainer", K::Screen, held(HomeScreen::m_MoreAppsContainer)},
          {"Main::loadingScreen", K::LoadingOverlay, held(Main::getInstance().loadingScreen)}}},
        {"SelectionScreen",
         {{"SelectionScreen::m_selectionBg", K::Screen, held(SelectionScreen::m_selectionBg)},
          {"SelectionScreen::m_scrollClip", K::Screen, held(SelectionScreen::m_scrollClip)},
          {"SelectionScreen::m_header", K::Screen, held(SelectionScreen::m_header)},
          {"SelectionScreen::m_homeButton", K::Screen, held(SelectionScreen::m_homeButton)},
          {"SelectionScreen::m_settingButton", K::Screen, held(SelectionScreen::m_settingButton)},
          {"SelectionScreen::m_ConsentButton", K::Screen, held(SelectionScreen::m_ConsentButton)}}},
        {"GameScreen",
         {{"Vantrel::gameContainer", K::Screen,
           ofGame([](const Vantrel& g) -> orvane::DisplayObject* { return g.gameContainer(); })},
          {"Vantrel::optionsPallete", K::Screen,
           ofGame([](const Vantrel& g) -> orvane::DisplayObject* { return g.optionsPallete(); })},
          {"Vantrel::homeButton", K::Screen,
           ofGame([](const Vantrel& g) -> orvane::DisplayObject* { return g.homeButton(); })},
          {"Vantrel::tickMarkBtn", K::Screen,
           ofGame([](const Vantrel& g) -> orvane::DisplayObject* { return g.tickMarkBtn(); })},
          {"Vantrel::permissionPopup", K::Screen,
           ofGame([](const Vantrel& g) -> orvane::DisplayObject* { return g.permissionPopup(); })}}},
        {"SettingScreen",
         {{"SettingScreen::m_settingBg", K::Screen, held(SettingScreen::m_settingBg)},
          {"SettingScreen::m_backBtn", K::Screen, held(SettingScreen::m_backBtn)},
          {"SettingScreen::m_soundBtn", K::Screen, held(SettingScreen::m_soundBtn)},
          {"SettingScreen::m_SupportBtn", K::Screen, held(SettingScreen::m_SupportBtn)}}},
        {"ParentalLock",
         {{"ParentalLock::m_parentalLock", K::Screen, held(ParentalLock::m_parentalLock)},
          {"ParentalLock::m_Cover", K::Screen, held(ParentalLock::m_Cover)}}},
        {"AnimatedMoreApps",
         {{"AnimatedMoreApps::m_moreAppClip", K::PromotionClip, held(AnimatedMoreApps::m_moreAppClip)},
          {"AnimatedMoreApps::m_closeMC", K::Screen, held(AnimatedMoreApps::m_closeMC)}}},
    };
}

// `m_seen` keeps addresses of holders inside `m_screens`, so the table must not be changed or
// reallocated after this.
Invariants::Invariants(std::vector<Screen> screens) : m_screens(std::move(screens)) {}

void Invariants::fail(std::string why) {
    if (!m_violation)
        m_violation = std::move(why);
}

// When one frame breaks several rules, the order of these calls decides which is reported, because
// fail() ignores every later one.
void Invariants::check() {
    if (m_violation)
        return;
    checkScene();
    checkGrid();
    checkHolders();
}

void Invariants::checkScene() {
    const std::string& scene = Global::_currentScene;
    // An empty scene is accepted only until the first known one has been seen. After that it
    // counts as an unknown name and is reported.
    if (scene.empty() && m_scenesSeen.empty())
        return; // before the splash screen shows
    const bool known = std::any_of(m_screens.begin(), m_screens.end(),
                                   [&](const Screen& screen) { return screen.scene == scene; });
    if (!known)
        return fail("the scene register names no screen: \"" + scene + "\"");
    if (std::find(m_scenesSeen.begin(), m_scenesSeen.end(), scene) == m_scenesSeen.end())
        m_scenesSeen.push_back(scene);
}

void Invariants::checkGrid() {
    const std::string& scene = Global::_currentScene;
    // Everything that leaves the grid tears it down; before it is built nothing may.
    if (m_previousScene == "SelectionScreen" && !m_previousGridBuilt && scene != "SelectionScreen")
        fail("the page grid was left for \"" + scene + "\" before it was built");
    m_previousScene = scene;
    // Stored for the next call, because leaving the grid tears it down and asking then would
    // always give false. For example, a check that sees "SelectionScreen" unbuilt followed by one
    // that sees "HomeScreen" is a violation; had the grid been built at the first check, it would
    // not be.
    m_previousGridBuilt = SelectionScreen::isBuilt();
}

void Invariants::checkHolders() {
    std::map<HolderKind, int> shown;
    // Destroyed objects can break no rule, and dropping them keeps the list from growing over a
    // long run.
    std::erase_if(m_seen, [](const Seen& seen) { return seen.object.expired(); });
    for (const Screen& screen : m_screens) {
        for (const Holder& holder : screen.holders) {
            orvane::DisplayObject* object = holder.current();
            if (!object)
                continue;
            // An entry is a pair of holder and object, so an object that moves from one holder to
            // another is recorded once for each.
            const bool known = std::any_of(m_seen.begin(), m_seen.end(), [&](const Seen& seen) {
                return seen.holder == &holder && seen.object.lock().get() == object;
            });
            if (!known)
                m_seen.push_back({&holder, object->weak_from_this()});
        }
    }
    // Counted over everything a holder of the kind has held, so an overlay that was let go of but left
    // up counts too.
    for (const Seen& seen : m_seen) {
        const std::shared_ptr<orvane::DisplayObject> object = seen.object.lock();
        if (object && onStage(*object) && seen.holder->kind != HolderKind::Screen)
            ++shown[seen.holder->kind];
    }
    // The counts come before the check for abandoned objects. A second overlay put into the same
    // holder breaks both rules, and the count is the clearer message. A kind nobody has shown
    // reads as 0 from the map.
    if (shown[HolderKind::LoadingOverlay] > 1)
        return fail(std::to_string(shown[HolderKind::LoadingOverlay]) + " loading overlays on the stage");
    if (shown[HolderKind::PromotionClip] > 1)
        return fail(std::to_string(shown[HolderKind::PromotionClip]) + " promotion clips on the stage");
    // Example: a holder had object A at an earlier check and is now empty or holds B. If A is
    // still on the stage, current() differs from A and the rule is broken; if A has left the
    // stage, all is well.
    for (const Seen& seen : m_seen) {
        const std::shared_ptr<orvane::DisplayObject> object = seen.object.lock();
        if (object && onStage(*object) && seen.holder->current() != object.get())
            return fail("an object that " + seen.holder->name + " let go of is still on the stage");
    }
}

} // namespace monkey
