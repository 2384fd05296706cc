#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Listener.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {
class Event;
class Stage;
} // namespace orvane

// The app's shared state: the stage and its size measured once at start-up, the build's target, the
// scene register, the music switch and the page grid's kept scroll point; and the glue between the consent
// flow, the loading overlay and the advertising controller. Static members only.
class Global {
public:
    Global() = delete;

    // The root of the scene graph; the three app-wide stage events are dispatched on it.
    static std::shared_ptr<orvane::Stage> _stage;
    // Stage size in pixels, measured by setStageDimensions; NaN before.
    static double _width;
    static double _height;
    // Integer halves of _width and _height; NaN before.
    static double stageCenterX;
    static double stageCenterY;
    // The build's target, one of the SupportedPlatforms values; empty before start-up.
    static std::string platform;
    // The music switch, "true" (on) or anything else (off); empty until setPlayAppBg first runs.
    static std::string playAppBg;
    // The scene register: the name of the screen in front; empty before the splash screen shows.
    static std::string _currentScene;
    // The page grid's scroll position, kept while a page is open.
    static std::optional<orvane::Point> _scrollPoint;

    // Keeps the stage, registers the consent glue on it and measures its size and centre. Start-up only.
    static void setStageDimensions(std::shared_ptr<orvane::Stage> stage);
    // Sets the music switch to `permit`, or (empty) to the stored value, or "true"; stores and flushes it.
    static void setPlayAppBg(std::string_view permit = {});
    // Shows the loading overlay and starts the consent flow.
    static void ShowUMPconsent();
    // Handler of "CheckingConsentFormLoaded": shows the consent form, not compulsory.
    static void fn_ConsentFormShow(orvane::Event& event);
    // Handler of "AfterConsentFormShow": removes the loading overlay, then loads every advert.
    static void fn_AfterConsentFormShow(orvane::Event& event);

    // Back to the state before the first start-up (the app's shutdown): no stage, sizes NaN, texts empty.
    static void resetState();

    // Store and key of the music switch.
    static constexpr std::string_view kMusicStore = "PlayAppBG";
    static constexpr std::string_view kMusicKey = "playBG";

private:
    static orvane::Listener s_consentFormShowListener;
    static orvane::Listener s_afterConsentFormShowListener;
};
