#pragma once

#include "platform/events/Listener.h"

#include <memory>
#include <optional>
#include <string>

namespace orvane {
class Clip;
class DisplayObject;
} // namespace orvane

// The parental gate: a modal keypad that asks the sum of two numbers from 5 to 9 and gives one try. In the
// mode "Setting" (over the page grid) a right answer opens the settings overlay; in the mode
// "DynamicMoreApps" (over the home screen) it opens the link passed with the mode. Static members only.
class ParentalLock {
public:
    ParentalLock() = delete;

    // Opens the gate in a mode, with the link a right answer opens in the mode "DynamicMoreApps".
    static void show(const std::string& scene, std::optional<std::string> link = std::nullopt);
    // Closes the gate without opening anything: its close key, a wrong answer and the Back key.
    static void removeAllStuff();
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    static std::shared_ptr<orvane::Clip> m_parentalLock;
    static std::shared_ptr<orvane::DisplayObject> m_Cover;
    static double m_number1;
    static double m_number2;
    // The digits typed so far.
    static std::string m_answer;
    // True once the first digit has been typed.
    static bool m_ansBool;
    static std::string m_scene;
    static std::optional<std::string> m_link;

private:
    static void askQuestion();
    static void onKey(const std::string& key);
    static void setText(const char* field, const std::string& text);

    static orvane::Listener s_keyListener;
};
