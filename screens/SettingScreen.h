#pragma once

#include "platform/events/Listener.h"

#include <memory>
#include <string>

namespace orvane {
class DisplayObject;
} // namespace orvane

// The settings overlay over the page grid, behind the parental gate: a back button, the music switch and a
// support button that composes a mail to the maker's support address. Static members only.
class SettingScreen {
public:
    SettingScreen() = delete;

    static void show();
    // Closes the overlay: its back button and the Back key.
    static void removeAllStuff();
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    // The support mail's link for the current target, composed as it is, without percent-encoding.
    static std::string supportMailLink();

    static std::shared_ptr<orvane::DisplayObject> m_settingBg;
    static std::shared_ptr<orvane::DisplayObject> m_backBtn;
    static std::shared_ptr<orvane::DisplayObject> m_soundBtn;
    static std::shared_ptr<orvane::DisplayObject> m_SupportBtn;

private:
    static void showSwitch();
    static void onBack();
    static void onToggleMusic();
    static void onSupport();

    static orvane::Listener s_backListener;
    static orvane::Listener s_soundListener;
    static orvane::Listener s_supportListener;
};
