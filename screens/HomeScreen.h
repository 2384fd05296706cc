#pragma once

#include "platform/events/Listener.h"

#include <memory>

class AssetLoader;
namespace orvane {
class Clip;
class DisplayObject;
} // namespace orvane

// The home screen: the home picture, which is the play control as a whole, the background music, the
// promotion panel when its icons have loaded, and the consent flow at the run's first display. Play leads
// to the page grid. Static members only.
class HomeScreen {
public:
    HomeScreen() = delete;

    // Sets the scene and loads the home file "HomeScreen" anew.
    static void show();
    // The teardown before quitting; stops the music when the switch is on.
    static void exitApp();
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    // True until a display has started the consent flow.
    static bool m_ShowConsentForm;

    static std::shared_ptr<AssetLoader> m_assetLoader;
    // The home picture (`playMc`) on the stage.
    static std::shared_ptr<orvane::DisplayObject> m_homeScreenMC;
    // The promotion panel added at this display, or null.
    static std::shared_ptr<orvane::Clip> m_dynamicMoreApps;
    // The container that holds the panel above the home picture.
    static std::shared_ptr<orvane::Clip> m_MoreAppsContainer;

private:
    static void onLoadSuccess(const std::shared_ptr<orvane::DisplayObject>& root);
    static void addDynamicMoreApps();
    static void removeDynamicMoreApps();
    static void play1();
    static void play2();
    static void animateBtn();
    static void destroy();
    static void teardown();
    // The play button inside the home picture, or null.
    static std::shared_ptr<orvane::Clip> playButton();

    static orvane::Listener s_playListener;
    static orvane::Listener s_overListener;
    static orvane::Listener s_outListener;
};
